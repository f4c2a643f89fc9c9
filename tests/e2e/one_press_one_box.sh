#!/usr/bin/env bash
# One click on the year's scroll bar arrow while the budget file is missing:
# exactly one message box, however long the user keeps it open to read it,
# and once the file is back the next click steps the year by one.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

begin_session data aside
cd "$work/data"
# 2026 runs a deficit (kv_sum red), 2027 has no posts, 2028 a surplus (green):
# after one step from 2026 that could not load, the next step shows 2028.
printf '"ut2026Tovard Hyra"\r\n"600"\r\n"in2028Familj Lon"\r\n"900"\r\n"SLUT"\r\n' >kronbudg
printf '"SLUT"\r\n' >kronkass
start_screen

red=255,0,0
green=0,255,0

# count_boxes: how many of the program's message boxes are shown now.
count_boxes() {
  xdotool search --onlyvisible --name '^Kronvakt$' 2>/dev/null | wc -l
}

# expect_kv_sum COLOUR NAME: the balance field's background on a screenshot.
expect_kv_sum() {
  local x y w h seen
  read -r x y w h <<<"$(control_rect kv_sum)"
  seen=$(colour_at "$(shot "$2")" $((x + 3)) $((y + 3)))
  [ "$seen" = "$1" ] || fail "kv_sum is painted $seen, not $1, after $2"
}

start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top
click Command1
expect_kv_sum $red year-opened

for round in 1 2; do
  mv kronbudg "$work/aside/"
  step_right HScroll1
  box=$(wait_window "Kronvakt")
  # Read as a user does: far longer than the arrow's repeat delay.
  sleep 2
  [ "$(count_boxes)" -eq 1 ] || fail "round $round: $(count_boxes) message boxes after one click"
  import -window "$box" "$shots/box-$round.png"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key --clearmodifiers Return
  sleep 1.5
  [ "$(count_boxes)" -eq 0 ] || fail "round $round: another box came after the first was closed"
  mv "$work/aside/kronbudg" .
  # The failed step left the fields of 2026; back to it for the next round.
  if [ "$round" = 1 ]; then
    step_left HScroll1
    expect_kv_sum $red back-to-2026
  fi
done

# The file is back: one more step opens 2028.
step_right HScroll1
[ "$(count_boxes)" -eq 0 ] || fail "a box after the file was put back"
expect_kv_sum $green year-2028

echo "PASS: one press, one box; screenshots in $shots"
