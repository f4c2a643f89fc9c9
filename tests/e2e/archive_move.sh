#!/usr/bin/env bash
# Arkiv > Flytta till arkivet… in the real window: the dialog opens as a
# window of its own, says what moves, and "Flytta" moves the closed year's
# posts out of kronkass into kassaarkiv/kronkass-2025; the program then
# starts again on the files as they are.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
close_window=$(realpath "$2")
data=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

begin_session data
cd "$work/data"
cp "$data/overview_budget" kronbudg
cp "$data/overview_cash" kronkass
start_screen

start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "Kronvakt v2.1 Registrera")
sleep 0.5

# The Arkiv menu from the keyboard, then the item's mnemonic.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+a
sleep 0.4
xdotool key --clearmodifiers r
dialog=$(wait_window "Flytta till arkivet")
sleep 0.8
import -window "$dialog" "$shots/archive_dialog.png"
[ ! -e kassaarkiv/kronkass-2025 ] || fail "the dialog moved something before Flytta"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers alt+f
answer_dialog "Kronvakt"

[ -f kassaarkiv/kronkass-2025 ] || fail "no archive file for 2025"
# Its three posts and the end marker, and none of them left in kronkass.
[ "$(wc -l <kassaarkiv/kronkass-2025)" -eq 7 ] || fail "kronkass-2025 does not hold the year's three posts"
grep -q -- '-2025' kronkass && fail "a post of 2025 is still in kronkass"
[ ! -e kassaarkiv/flyttning ] || fail "the move's journal was left behind"
grep -c . kronkass | grep -qx 29 || fail "kronkass lost more than the year's posts"

"$close_window" "$window"
wait_exit

# A start on the moved files opens the window without a word.
start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "Kronvakt v2.1 Registrera")
"$close_window" "$window"
wait_exit
echo "PASS: archive move through the menu; screenshots in $shots"
