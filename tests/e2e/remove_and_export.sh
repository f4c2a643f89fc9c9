#!/usr/bin/env bash
# Taking back cash posts in the real window, with the Delete key and from the
# Redigera menu; the month report saved as PDF from the Arkiv menu; and the
# spreadsheet export from the command line under both decimal separators.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
fixtures=$(realpath "$2")
close_window=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

begin_session data export/data export/out

# --- The export without a window: the bytes of both files, comma and point.
cp "$fixtures/export_kronkass" "$work/export/data/kronkass"
cp "$fixtures/export_kronbudg" "$work/export/data/kronbudg"
cd "$work/export"
for setting in "sv_SE.UTF-8 comma" "C.UTF-8 point"; do
  read -r lang name <<<"$setting"
  env LANG="$lang" LC_ALL="$lang" "$program" --exportera out data >>"$log" 2>&1 ||
    fail "the export under $lang failed"
  cmp -s out/kassabok.csv "$fixtures/kassabok_$name.csv" || fail "kassabok.csv under $lang differs"
  cmp -s out/budget.csv "$fixtures/budget_$name.csv" || fail "budget.csv under $lang differs"
done
# From the current folder, and a wrong command line.
(cd data && env LANG=C.UTF-8 "$program" --exportera ../out >>"$log" 2>&1) || fail "export from the current folder failed"
status=0
env LANG=C.UTF-8 "$program" --exportera >>"$log" 2>&1 || status=$?
[ "$status" = 2 ] || fail "a missing folder argument gave status $status"
# A missing output folder is made; one that cannot be made gives status 1.
env LANG=C.UTF-8 "$program" --exportera nowhere data >>"$log" 2>&1 || fail "the export into a new folder failed"
cmp -s nowhere/kassabok.csv "$fixtures/kassabok_point.csv" || fail "kassabok.csv in the new folder differs"
touch afile
status=0
env LANG=C.UTF-8 "$program" --exportera afile/ut data >>"$log" 2>&1 || status=$?
[ "$status" = 1 ] || fail "an output folder that cannot be made gave status $status"

# --- The window: two posts of March read alike in the month report; the
# second of them is taken back with the Delete key.
cd "$work/data"
printf '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n' >kronbudg
printf '"ut03-02-2026Tovard N\xf6jen p"\r\n"250"\r\n"ut03-09-2026Tovard N\xf6jen p"\r\n"250"\r\n"in03-10-2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n' >kronkass
start_screen
start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top
click Command7

# answer_question KEY: the Ja/Nej box, answered by its key.
answer_question() {
  local id
  id=$(wait_window "Kronvakt")
  sleep 0.3
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
  sleep 0.4
}

# The first line, then one down: the second post.
xdotool mousemove --window "$window" 600 $((96 + client_top)) click 1
sleep 0.3
xdotool key --clearmodifiers Down
sleep 0.3
shot post-selected >/dev/null

# Nej leaves everything as it was.
xdotool key --clearmodifiers Delete
answer_question n
expect_bytes kronkass '"ut03-02-2026Tovard N\xf6jen p"\r\n"250"\r\n"ut03-09-2026Tovard N\xf6jen p"\r\n"250"\r\n"in03-10-2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'

# Ja takes the selected post back, the one of the 9th. Without a window
# manager the closed box hands the focus back to no one: give it to the window.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers Delete
answer_question j
expect_bytes kronkass '"ut03-02-2026Tovard N\xf6jen p"\r\n"250"\r\n"in03-10-2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'
shot post-removed >/dev/null

# Redigera > Ta bort vald kassapost… does the same: the income post goes.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 600 $((96 + client_top)) click 1
sleep 0.3
xdotool key --clearmodifiers Down
sleep 0.3
xdotool key --clearmodifiers alt+r
sleep 0.4
xdotool key --clearmodifiers t
answer_question j
expect_bytes kronkass '"ut03-02-2026Tovard N\xf6jen p"\r\n"250"\r\n"SLUT"\r\n'

# Arkiv > Spara månadsrapport som PDF…, into the data folder under the name
# offered: the heading names the month and the day of printing.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+a
sleep 0.4
xdotool key --clearmodifiers p
answer_dialog "Spara månadsrapport som PDF"
pdf="$work/data/månadsrapport-2026-03.pdf"
for _ in $(seq 50); do [ -s "$pdf" ] && break; sleep 0.1; done
[ -s "$pdf" ] || fail "no PDF was written"
if command -v pdftotext >/dev/null; then
  text=$(pdftotext "$pdf" -)
  grep -q "Månadsrapport mars 2026" <<<"$text" || fail "the PDF has no heading"
  grep -q "Utskriven 2026-03-15" <<<"$text" || fail "the PDF has no date of printing"
  grep -q "Tovard Nöjen p" <<<"$text" || fail "the PDF does not list the post"
fi
# The box that tells it is saved.
wait_window "Kronvakt" >/dev/null
sleep 0.8
import -window root "$shots/pdf-saved.png"  # the box lies over the window
answer_dialog "Kronvakt"

# Again under the same name, now a link to kronbudg: the program asks Ja/Nej
# itself, and on Ja the link gives way to the PDF; kronbudg keeps its bytes.
budget_before=$(od -An -tx1 kronbudg)
rm "$pdf"
ln -s kronbudg "$pdf"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+a
sleep 0.4
xdotool key --clearmodifiers p
answer_dialog "Spara månadsrapport som PDF"
wait_window "Kronvakt" >/dev/null
sleep 0.8
import -window root "$shots/pdf-replace-question.png"  # the box lies over the window
answer_question j
for _ in $(seq 50); do [ -L "$pdf" ] || break; sleep 0.1; done
[ -f "$pdf" ] && [ ! -L "$pdf" ] || fail "the link was not replaced by the PDF"
[ "$(od -An -tx1 kronbudg)" = "$budget_before" ] || fail "kronbudg changed"
head -c 4 "$pdf" | grep -q '%PDF' || fail "the replaced file is no PDF"
wait_window "Kronvakt" >/dev/null
sleep 0.8
import -window root "$shots/pdf-replaced.png"  # the box lies over the window
answer_dialog "Kronvakt"

"$close_window" "$window"
wait_exit
echo "PASS: removal, month report PDF and export; screenshots in $shots"
