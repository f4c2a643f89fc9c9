#!/usr/bin/env bash
# kronvakt --importera FIL [MAPP] on the sample Swedbank statement with a
# rules file: the bytes it adds to kronkass, the lines it prints for the rows
# it leaves, and its exit status.
set -euo pipefail
program=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run EXPECTED_CODE ARGS...: output in $work/out and $work/err.
run() {
  local expected=$1 code=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || code=$?
  if [ "$code" != "$expected" ]; then
    fail "kronvakt $* ended with $code, not $expected"
    cat "$work/out" "$work/err" >&2
  fi
}

folder=$work/hushåll
mkdir -p "$folder"
cp "$data/import/kronbudg" "$data/import/kronregler" "$folder/"
printf '"ut01-02-2026Familj Mat"\r\n"100"\r\n"SLUT"\r\n' >"$folder/kronkass"
statement=$data/statements/swedbank.csv

# Every row has a rule and a post of 2026: all three registered, status 0.
run 0 --importera "$statement" "$folder"
printf '"ut01-02-2026Familj Mat"\r\n"100"\r\n"ut01-31-2026Familj Mat"\r\n"120.5"\r\n"ut01-30-2026Tovard Fika"\r\n"35"\r\n"in01-25-2026Tovard L\xf6n"\r\n"25000"\r\n"SLUT"\r\n' \
  >"$work/expected"
cmp -s "$folder/kronkass" "$work/expected" || fail "kronkass after the import: $(od -c "$folder/kronkass" | head -20)"
[ "$(cat "$work/out")" = "3 poster har registrerats i kronkass." ] || fail "what the import said: $(cat "$work/out")"
[ -s "$folder/kronimport" ] || fail "no ledger written"
ls "$folder/säkerhetskopior"/kronkass-* >/dev/null 2>&1 || fail "no backup of kronkass"

# The same statement again: nothing added, each row left as imported, status 1.
run 1 --importera "$statement" "$folder"
cmp -s "$folder/kronkass" "$work/expected" || fail "kronkass changed by the second import"
[ "$(grep -c ': redan importerad$' "$work/out")" = 3 ] || fail "second import: $(cat "$work/out")"
grep -qxF 'rad 5 (2026-01-25, 25000,00 kr, "Lön jan"): redan importerad' "$work/out" ||
  fail "the line of a row left: $(cat "$work/out")"

# Without the rule for "Kaffe": that row left with its reason, the others registered.
printf '"ut01-02-2026Familj Mat"\r\n"100"\r\n"SLUT"\r\n' >"$folder/kronkass"
rm "$folder/kronimport"
printf '"ICA"\r\n"utFamilj Mat"\r\n"l\xf6n"\r\n"inTovard L\xf6n"\r\n"SLUT"\r\n' >"$folder/kronregler"
run 1 --importera "$statement" "$folder"
grep -qxF "rad 4 (2026-01-30, -35,00 kr, \"Kaffe, 'stor'\"): ingen regel passar texten" "$work/out" ||
  fail "the row without a rule: $(cat "$work/out")"
grep -qxF "2 poster har registrerats i kronkass." "$work/out" || fail "two registered: $(cat "$work/out")"
[ "$(grep -c '^"' "$folder/kronkass")" = 7 ] || fail "kronkass should hold three posts: $(cat "$folder/kronkass")"

# A table of unknown layout: read by the columns remembered for its header line.
other=$data/statements/other_bank.csv
cp "$folder/kronkass" "$work/before"
run 2 --importera "$other" "$folder"
cmp -s "$folder/kronkass" "$work/before" || fail "kronkass changed by a table with no columns chosen"
grep -qF 'välj dess kolumner en gång i fönstret (Arkiv > Importera kontoutdrag…)' "$work/err" ||
  fail "unknown table: $(cat "$work/err")"
printf '"Datum;Beskrivning;Saldo;Belopp"\r\n"1;2;4;komma"\r\n"SLUT"\r\n' >"$folder/kronkolumner"
printf '"hyra"\r\n"utFamilj Boende"\r\n"SLUT"\r\n' >"$folder/kronregler"
run 1 --importera "$other" "$folder"
grep -qxF 'rad 4 (2026-01-06, -500,00 kr, "El"): ingen regel passar texten' "$work/out" ||
  fail "the row without a rule: $(cat "$work/out")"
tail -n 3 "$folder/kronkass" | cmp -s - <(printf '"ut01-05-2026Familj Boende"\r\n"6500"\r\n"SLUT"\r\n') ||
  fail "the rent not registered by the remembered columns: $(cat "$folder/kronkass")"

# A statement that cannot be read: status 2, nothing changed.
cp "$folder/kronkass" "$work/before"
run 2 --importera "$work/saknas.csv" "$folder"
cmp -s "$folder/kronkass" "$work/before" || fail "kronkass changed by an unreadable statement"
grep -q '^kronvakt: .*saknas.csv kan inte läsas' "$work/err" || fail "unreadable statement: $(cat "$work/err")"

# The folder held by a running program: status 2, nothing changed.
rm "$folder/kronimport"
exec 9<"$folder"
flock -n 9
run 2 --importera "$statement" "$folder"
exec 9<&-
cmp -s "$folder/kronkass" "$work/before" || fail "kronkass changed while the folder was held"
grep -q 'redan igång' "$work/err" || fail "held folder: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "the import's command line behaves"
exit "$failures"
