#!/usr/bin/env bash
# The real program in a virtual screen: a first start cancelled at the third
# question creates no file and ends; the next start asks again and creates
# the budget; a session then opens the month report, checked on a screenshot.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

begin_session data
cd "$work/data"
start_screen
export LC_ALL=C.UTF-8  # xdotool types å, ä, ö only under UTF-8

# cancel_dialog TITLE: focuses the dialog and presses Escape, as Avbryt does.
cancel_dialog() {
  local id
  id=$(wait_window "$1")
  sleep 0.8
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key --clearmodifiers Escape
  sleep 0.3
}

# ink_in FILE X Y W H: how many pixels of the area are dark, as text is.
ink_in() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 40% -negate \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# --- First start, cancelled at the third question: nothing is written.
start_program 2026-03-15 LANG=C.UTF-8
answer_dialog "INFORMATION     (fil saknas)"
answer_dialog "INFORMATION skapa första Budget fil" ut
answer_dialog "INFORMATION skapa första Budget fil" 2026
cancel_dialog "INFORMATION skapa första Budget fil"
answer_dialog "Kronvakt"  # no file was created; start again
wait_exit
[ -z "$(ls -A .)" ] || fail "the cancelled first start left files: $(ls -A .)"

# --- The next start asks again and creates the budget file.
start_program 2026-03-15 LANG=C.UTF-8
create_first_budget

# A cash book with one expense this month, below its budget.
printf '"ut03-02-2026Tovard N\xf6jen p"\r\n"450"\r\n"SLUT"\r\n' >kronkass

# --- A session: the budget year, then the month report.
start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top
click Command1
click Command7
report=$(shot month-report)
expect_colour_at() {  # expect_colour_at NAME COLOUR
  local x y w h seen
  read -r x y w h <<<"$(control_rect "$1")"
  seen=$(colour_at "$report" $((x + 3)) $((y + 3)))
  [ "$seen" = "$2" ] || fail "$1 is painted $seen, not $2 (see $report)"
}
# Expenses 150 below budget and no income against none: both green; the
# overall result shown on white.
expect_colour_at Label15 0,255,0
expect_colour_at Label18 0,255,0
expect_colour_at visa_totalen 255,255,255
# The month's one post is listed in List2 (its first line holds text).
[ "$(ink_in "$report" 548 $((90 + client_top)) 200 12)" -gt 20 ] || fail "List2 lists no post (see $report)"
# "Registrerade inkomster" reads whole on one line: centred in its box, its
# text then reaches the box's left end (cut to "Registrerade" it would not).
[ "$(ink_in "$report" 826 $((216 + client_top)) 12 14)" -gt 5 ] || fail "Label17's caption is cut (see $report)"
# The year's sums stand on the budget side: kv_sum in red (600 out, none in).
[ "$(client_colour_at "$report" 123 467)" = 255,0,0 ] || fail "kv_sum is not red (see $report)"

click Command9
answer_dialog "INFORMATION Spara till en data fil för ev. senare utskrift" "N"
wait_exit
echo "PASS: cancelled first start and month report; screenshots in $shots"
