#!/usr/bin/env bash
# Arkiv > Flytta till arkivet… in the real window: the dialog opens as a
# window of its own, says what moves, and "Flytta" moves the closed year's
# posts out of kronkass into kassaarkiv/kronkass-2025; the program then
# starts again on the files as they are. Then a year whose archive file is
# nearly full: the dialog names both files, and the move fills the first and
# starts kassaarkiv/kronkass-2025-2.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
close_window=$(realpath "$2")
data=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

# The Arkiv menu from the keyboard, then the item's mnemonic: sets dialog.
open_archive_dialog() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers alt+a
  sleep 0.4
  xdotool key --clearmodifiers r
  dialog=$(wait_window "Flytta till arkivet")
  sleep 0.8
}

begin_session data
cd "$work/data"
cp "$data/overview_budget" kronbudg
cp "$data/overview_cash" kronkass
start_screen

start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5

open_archive_dialog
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
window=$(wait_window "$(main_title)")
"$close_window" "$window"
wait_exit

# kronkass-2025 with 498 posts, and three more of 2025 in kronkass: two
# fill the file, the third starts the year's second file.
{
  head -n -1 kassaarkiv/kronkass-2025
  for k in $(seq 1 495); do printf '"ut06-01-2025Tovard Kaffe"\r\n"%d"\r\n' "$k"; done
  printf '"SLUT"\r\n'
} >kassaarkiv/kronkass-2025.new
mv kassaarkiv/kronkass-2025.new kassaarkiv/kronkass-2025
{
  head -n -1 kronkass
  printf '"ut12-29-2025Tovard Kaffe"\r\n"11"\r\n"ut12-30-2025Tovard Kaffe"\r\n"12"\r\n'
  printf '"ut12-31-2025Tovard Kaffe"\r\n"13"\r\n"SLUT"\r\n'
} >kronkass.new
mv kronkass.new kronkass
start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
open_archive_dialog
import -window "$dialog" "$shots/archive_dialog_two_files.png"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers alt+f
answer_dialog "Kronvakt"
[ "$(wc -l <kassaarkiv/kronkass-2025)" -eq 1001 ] || fail "kronkass-2025 was not filled to 500 posts"
expect_bytes kassaarkiv/kronkass-2025-2 '"ut12-31-2025Tovard Kaffe"\r\n"13"\r\n"SLUT"\r\n'
grep -q -- '-2025' kronkass && fail "a post of 2025 is still in kronkass"
[ ! -e kassaarkiv/flyttning ] || fail "the move's journal was left behind"
"$close_window" "$window"
wait_exit
echo "PASS: archive move through the menu, also into a year's second file; screenshots in $shots"
