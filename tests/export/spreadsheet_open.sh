#!/usr/bin/env bash
# Opens the exported files in LibreOffice Calc, where it is installed, by
# converting them to flat OpenDocument: every column lands in its own cell,
# amounts as numbers, texts with semicolons, quotes and ö whole. The files
# are the fixtures whose exact bytes the export is tested against.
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

# convert NAME LANGUAGE COLUMNS: the file as Calc reads it with semicolons,
# double quotes, UTF-8 and the number format of that language (1053 Swedish,
# 1033 US English). The last column, the amount as it was typed, is taken as
# text, as its heading says and as a user picks it in Calc's import box:
# left to guess, Calc reads a stored "kr 300" as 300 kronor.
convert() {
  cp "$fixtures/$1" "$work/$1"
  (cd "$work" && "$soffice" --headless --norestore "--infilter=CSV:59,34,76,1,$3/2,$2" \
    --convert-to fods --outdir "$work" "$work/$1" >/dev/null 2>&1) ||
    fail "soffice could not convert $1"
  [ -s "$work/${1%.csv}.fods" ] || fail "no conversion of $1"
}

has() {  # has FILE TEXT...: one of the texts stands in the converted file
  local file=$1
  shift
  for text in "$@"; do grep -qF -- "$text" "$file" && return 0; done
  return 1
}

number_cell() { echo "office:value-type=\"float\" office:value=\"$1\""; }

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
# The comma file read as Swedish and the point file as English give one value.
has "$work/budget_comma.fods" "$(number_cell 19000.75)" || fail "19000,75 is no number under Swedish settings"
echo "PASS: LibreOffice Calc reads both files with their columns and numbers"
