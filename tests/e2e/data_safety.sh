#!/usr/bin/env bash
# The real program guarding its files: a second program in the folder is
# refused, a file changed outside is not overwritten, a link into a synced
# folder is saved through and stays a link, the day's backup is taken, a
# dangling link is reported at start, and a killed program never blocks the
# next start.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
close_window=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

begin_session data
trap 'stop_screen; [ -n "${first_pid:-}" ] && kill "$first_pid" 2>/dev/null; true' EXIT
cd "$work/data"
start_screen

budget='"ut2026Tovard N\xf6jen p"\r\n"750"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'
printf "$budget" >kronbudg
printf '"SLUT"\r\n' >kronkass

# --- The first program opens the window.
start_program 2026-03-15 LANG=C.UTF-8
first_pid=$app_pid
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top

# --- A second one in the same folder is refused and ends, touching nothing.
cp -a . "$work/before"
start_program 2026-03-15 LANG=C.UTF-8
answer_dialog "Kronvakt"
wait_exit
diff -r "$work/before" . >/dev/null || fail "the second program changed the folder"
kill -0 "$first_pid" || fail "the first program ended"

# --- A hand edit 750 -> 800 while the window is open; a delete is refused.
app_pid=$first_pid
click Command1
click Command2
printf '"ut2026Tovard N\xf6jen p"\r\n"800"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n' >kronbudg
click Command4
answer_dialog "Kronvakt"
expect_bytes kronbudg '"ut2026Tovard N\xf6jen p"\r\n"800"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'
shot outside-change >/dev/null
# Made again on the file as it is now, the delete goes through.
click Command4
expect_bytes kronbudg '"in2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'
# The day's backup holds the file as it was before the day's first change.
expect_bytes "säkerhetskopior/kronbudg-2026-03-15" '"ut2026Tovard N\xf6jen p"\r\n"800"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'

# --- Killed with -9, the program leaves no lock that blocks the next start.
# Kill the program itself, also where a wrapper runs it as its child.
program_pid=$(pgrep -P "$first_pid" || echo "$first_pid")
kill -9 $program_pid
wait "$first_pid" 2>/dev/null || true
first_pid=

# --- kronbudg as a link into a synced folder, with its group's mode.
mkdir synced
mv kronbudg synced/kronbudg
chmod 0660 synced/kronbudg
ln -s synced/kronbudg kronbudg
start_program 2026-03-16 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top
click Command1
click Command2
click Text1
xdotool type --delay 20 "ut2026Nelma Bio"
click Text2
xdotool type --delay 20 "150"
click Command5
[ -L kronbudg ] || fail "the link was replaced by a file"
expect_bytes synced/kronbudg '"in2026Familj L\xf6n"\r\n"25000"\r\n"ut2026Nelma Bio"\r\n"150"\r\n"SLUT"\r\n'
[ "$(stat -c %a synced/kronbudg)" = 660 ] || fail "the mode was not kept"
expect_bytes "säkerhetskopior/kronbudg-2026-03-16" '"in2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'
"$close_window" "$window"
wait_exit

# --- The synced folder is not there: the link is reported, nothing created.
mv synced synced-away
start_program 2026-03-16 LANG=C.UTF-8
answer_dialog "Kronvakt"
wait_exit
[ -L kronbudg ] || fail "the dangling link was replaced"
[ -e synced ] && fail "the synced folder was created"
mv synced-away synced

echo "PASS: data safety; screenshots in $shots"
