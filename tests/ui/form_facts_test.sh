#!/usr/bin/env bash
# The tool the window-driving scripts ask for the form's facts: pixel places
# as laid out (written out here as the check) and the window's caption.
set -euo pipefail
tool=$1
failed=0
expect() {  # expect EXPECTED ARGUMENT...
  local got
  got=$("$tool" "${@:2}") || { echo "FAIL: $tool ${*:2} failed"; failed=1; return; }
  [ "$got" = "$1" ] || { echo "FAIL: $tool ${*:2} gives '$got', not '$1'"; failed=1; }
}
expect "Kronvakt v2.1 Registrera" title
while read -r name rect; do
  expect "$rect" rect "$name"
done <<'PLACES'
Command1 200 424 337 25
Command2 200 456 337 33
Command3 280 256 257 25
Command4 280 224 257 25
Command5 280 288 257 25
Command6 280 184 257 33
Command7 552 56 121 25
Command8 680 56 121 25
Command9 832 464 89 25
Check1 560 32 17 17
Text1 280 336 209 19
Text2 488 336 49 19
HScroll2 280 8 273 17
kv_sum 120 464 57 17
v_post 280 32 273 17
Label15 936 280 49 17
Label18 936 232 49 17
visa_totalen 832 432 73 17
PLACES
for wrong in "rect Command10" "rect command1" "rect" "place Command1" ""; do
  # shellcheck disable=SC2086
  if "$tool" $wrong >/dev/null 2>&1; then
    echo "FAIL: '$wrong' was not refused"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "PASS: the form's facts"
exit "$failed"
