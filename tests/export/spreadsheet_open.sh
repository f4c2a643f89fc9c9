#!/usr/bin/env bash
# Opens the exported files in LibreOffice Calc, where it is installed, by
# converting them to flat OpenDocument: every column lands in its own cell,
# amounts as numbers, texts with semicolons, quotes and ö whole, and a text
# that would run as a formula shown as text. The files are the fixtures
# whose exact bytes the export is tested against.
# Skipped (status 77) without soffice.
set -euo pipefail
fixtures=$(realpath "$1")
soffice=$(command -v soffice || command -v libreoffice || true)
if [ -z "$soffice" ]; then
  echo "SKIP: LibreOffice (soffice) is not installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"  # a profile of its own, never the user's

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# convert NAME LANGUAGE COLUMNS [AS]: the file as Calc reads it with
# semicolons, double quotes, UTF-8 and the number format of that language
# (1053 Swedish, 1033 US English). The last column, the amount as it was
# typed, is taken as text, as its heading says and as a user picks it in
# Calc's import box: left to guess, Calc reads a stored "kr 300" as 300
# kronor. COLUMNS empty leaves every column to Calc's guess. The result is
# AS.fods, NAME.fods when AS is not given.
convert() {
  local as=${4:-${1%.csv}}
  local columns=${3:+$3/2}
  cp "$fixtures/$1" "$work/$as.csv"
  (cd "$work" && "$soffice" --headless --norestore "--infilter=CSV:59,34,76,1,$columns,$2" \
    --convert-to fods --outdir "$work" "$work/$as.csv" >/dev/null 2>&1) ||
    fail "soffice could not convert $1"
  [ -s "$work/$as.fods" ] || fail "no conversion of $1"
}

has() {  # has FILE TEXT...: one of the texts stands in the converted file
  local file=$1
  shift
  for text in "$@"; do grep -qF -- "$text" "$file" && return 0; done
  return 1
}

number_cell() { echo "office:value-type=\"float\" office:value=\"$1\""; }

# A text cell's paragraph, with its apostrophes and quotes written either way.
text_cell() {
  local plain="<text:p>$1</text:p>"
  local apostrophes=${plain//\'/\&apos;}
  echo "$plain"
  echo "$apostrophes"
  echo "${apostrophes//\"/\&quot;}"
}

has_text() {  # has_text FILE TEXT
  local alternatives
  mapfile -t alternatives < <(text_cell "$2")
  has "$1" "${alternatives[@]}"
}

# Texts a spreadsheet would run (=, +, -, @ first) show as texts, with the
# apostrophe the export puts ahead; signed amounts are numbers; nothing
# becomes a formula, whether the last column is read as text or left to
# Calc's guess.
check_formulas() {  # check_formulas NAME LANGUAGE
  local file=kassabok_formulas_$1
  convert "$file.csv" "$2" 6
  convert "$file.csv" "$2" "" "${file}_guessed"
  local texts="$work/$file.fods" guessed="$work/${file}_guessed.fods"
  for converted in "$texts" "$guessed"; do
    if grep -q "table:formula=" "$converted"; then
      fail "a text became a formula in $(basename "$converted"): $(grep -o 'table:formula="[^"]*"' "$converted" | head -1)"
    fi
    for text in "'=2+5" "'@SUM(1)" "'=cmd|' /C calc'!A0" "'=HYPERLINK(\"http://x\")" "'=1" "'-5 kr" \
      "'+1-2-1999 "; do
      has_text "$converted" "$text" || fail "$text is not shown as text in $(basename "$converted")"
    done
    has "$converted" "$(number_cell -75)" || fail "-75 is no number in $(basename "$converted")"
    has "$converted" "$(number_cell 4)" || fail "4 is no number in $(basename "$converted")"
    has "$converted" "$(number_cell -40)" || fail "-40 is no number in $(basename "$converted")"
  done
  has_text "$texts" "'=1+1" || fail "a stored =1+1 is not shown as text in $file"
  has_text "$texts" "+4" || fail "a stored +4 is not kept as text in $file"
  # Left to Calc, the stored -75 is a number too: two cells of -75 side by
  # side, which Calc may write as one repeated cell.
  has "$guessed" "table:number-columns-repeated=\"2\" $(number_cell -75)" ||
    [ "$(grep -cF -- "$(number_cell -75)" "$guessed")" -ge 2 ] ||
    fail "the stored -75, left to Calc, is no number in $file"
}

for setting in "comma 1053" "point 1033"; do
  read -r name language <<<"$setting"
  convert "kassabok_$name.csv" "$language" 6
  cash="$work/kassabok_$name.fods"
  has "$cash" "$(number_cell 612.5)" || fail "612.5 is no number in kassabok_$name"
  has "$cash" "$(number_cell -40)" || fail "-40 is no number in kassabok_$name"
  has "$cash" "$(number_cell 1000)" || fail "1 000 is no number in kassabok_$name"
  has "$cash" "<text:p>612.5 kr</text:p>" || fail "the stored amount is not kept as text in kassabok_$name"
  has "$cash" "<text:p>Lön; mars</text:p>" || fail "a semicolon split a designation in kassabok_$name"
  has "$cash" '<text:p>Mat "Ost" &amp; bröd</text:p>' '<text:p>Mat &quot;Ost&quot; &amp; bröd</text:p>' ||
    fail "quotes were lost in kassabok_$name"
  has "$cash" "<text:p>Benämning</text:p>" || fail "the heading row of kassabok_$name is not read"

  convert "budget_$name.csv" "$language" 7
  budget="$work/budget_$name.fods"
  has "$budget" "$(number_cell 600)" || fail "600 is no number in budget_$name"
  has "$budget" "$(number_cell 12.5)" || fail "12.5 is no number in budget_$name"
  has "$budget" "<text:p>Skor; kängor p</text:p>" || fail "a semicolon split a designation in budget_$name"
  has "$budget" "<text:p>kr 300</text:p>" || fail "an amount without a number was lost in budget_$name"
done
check_formulas comma 1053
check_formulas point 1033
has "$work/kassabok_formulas_comma.fods" "$(number_cell 12.5)" || fail "12,5 is no number under Swedish settings"
has "$work/kassabok_formulas_comma.fods" "$(number_cell -1.5E+25)" "$(number_cell -1.5E+025)" ||
  fail "-1,5E+25 is no number under Swedish settings"
has "$work/kassabok_formulas_point.fods" "$(number_cell 12)" || fail "12 is no number in kassabok_formulas_point"
# The comma file read as Swedish and the point file as English give one value.
has "$work/budget_comma.fods" "$(number_cell 19000.75)" || fail "19000,75 is no number under Swedish settings"
echo "PASS: LibreOffice Calc reads both files with their columns and numbers, and runs no text as a formula"
