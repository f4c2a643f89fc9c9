#!/usr/bin/env bash
# Undo and redo in the real window: a budget post deleted with its button,
# brought back byte for byte with Ctrl+Z and deleted again with
# Ctrl+Shift+Z; Ctrl+Z in a text box undoes the typing only; and next year's
# budget from Arkiv > Nytt budgetår… with a change of +3 %.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
close_window=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

# type_into NAME TEXT: clicks a text box and types into it.
type_into() {
  click "$1"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool type --delay 20 "$2"
  sleep 0.2
}

begin_session data
cd "$work/data"
budget='"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"ut2026Familj Mat"\r\n"999"\r\n"SLUT"\r\n'
without_first='"in2026Familj L\xf6n"\r\n"25000"\r\n"ut2026Familj Mat"\r\n"999"\r\n"SLUT"\r\n'
printf "$budget" >kronbudg
printf '"ut06-02-2026Tovard N\xf6jen p"\r\n"250"\r\n"SLUT"\r\n' >kronkass
start_screen
start_program 2026-06-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top
click Command1
click Command2

# Command4 deletes the post the browser shows: the first.
click Command4
expect_bytes kronbudg "$without_first"
shot deleted >/dev/null

# Ctrl+Z brings it back, byte for byte.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+z
expect_bytes kronbudg "$budget"
# The menu now offers to make the deletion again.
xdotool key --clearmodifiers alt+r
sleep 0.6
import -window root "$shots/edit-menu-after-undo.png"
xdotool key --clearmodifiers Escape
sleep 0.3

# Ctrl+Shift+Z deletes it again.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+shift+z
expect_bytes kronbudg "$without_first"

# In Text1, Ctrl+Z takes back the typing and leaves the files alone.
type_into Text1 "abc"
xdotool key --clearmodifiers ctrl+z
sleep 0.4
expect_bytes kronbudg "$without_first"
shot typing-undone >/dev/null

# Arkiv > Nytt budgetår…: 2026 into 2027, +3 %, after the list of what is added.
click Command1  # the focus out of the text box
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+a
sleep 0.4
xdotool key --clearmodifiers n
id=$(wait_window "Nytt budgetår")
sleep 0.8
xdotool windowfocus --sync "$id" 2>/dev/null || true
xdotool key --clearmodifiers alt+s
sleep 0.2
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "3"
sleep 0.3
import -window root "$shots/new-year-choice.png"
xdotool key --clearmodifiers Return
id=$(wait_window "Nytt budgetår: poster som läggs till")
sleep 0.8
import -window root "$shots/new-year-list.png"
answer_dialog "Nytt budgetår: poster som läggs till"
answer_dialog "Kronvakt"
expect_bytes kronbudg "${without_first%\"SLUT\"\\r\\n}"'"in2027Familj L\xf6n"\r\n"25750"\r\n"ut2027Familj Mat"\r\n"1029"\r\n"SLUT"\r\n'

# One step: Ctrl+Z takes the whole new year back.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+z
expect_bytes kronbudg "$without_first"
shot new-year-undone >/dev/null

"$close_window" "$window"
wait_exit
echo "PASS: undo, redo and a new budget year; screenshots in $shots"
