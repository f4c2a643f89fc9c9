#!/usr/bin/env bash
# Runs the built program in a virtual screen as a user would: the first start
# in an empty folder, the second start that creates the cash file, and a
# session in the window. Checks the files' exact bytes and what is painted.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
close_window=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

begin_session data
cd "$work/data"
start_screen

# --- First start: the budget file is created from five answers, then the program ends.
start_program 2026-03-15 LANG=C.UTF-8
create_first_budget
[ -e kronkass ] && fail "kronkass was created on the first start"

# --- Second start: the cash file is created and the window opens.
start_program 2026-03-15 LANG=C.UTF-8
answer_dialog "INFORMATION     (fil saknas)"
answer_dialog "Information"
window=$(wait_window "$(main_title)")
sleep 0.5
expect_bytes kronkass '"SLUT"\r\n'
find_client_top
start_shot=$(shot start)
grey=192,192,192
[ "$(client_colour_at "$start_shot" 60 100)" = $grey ] || fail "List1 is shown at start"
[ "$(client_colour_at "$start_shot" 600 200)" = 255,255,255 ] || fail "List2 is not shown at start"
[ "$(client_colour_at "$start_shot" 130 470)" = $grey ] || fail "kv_sum is shown at start"
[ "$(client_colour_at "$start_shot" 950 140)" = 255,255,255 ] || fail "checker1 is not shown at start"

# --- Avsluta asks its question and ends the program.
click Command9
answer_dialog "INFORMATION Spara till en data fil för ev. senare utskrift" "N"
wait_exit

# --- A later start opens the window at once; closing it ends the program.
start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
"$close_window" "$window"
wait_exit

source "$here/session.sh"

echo "PASS: first run and use; screenshots in $shots"
