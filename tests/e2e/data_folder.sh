#!/usr/bin/env bash
# The data folder given on the command line: created when missing, with a
# leading ~ standing for the home folder, and the program's files written
# there and nowhere else.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

begin_session start home
cd "$work/start"
start_screen

# first_run FOLDER_ARGUMENT: a first start with that argument, answered to
# its end; the program must end by itself.
first_run() {
  start_program 2026-03-15 LANG=C.UTF-8 HOME="$work/home" -- "$1"
  answer_dialog "INFORMATION     (fil saknas)"
  for answer in in 2026 Nelma Lon 21000; do
    answer_dialog "INFORMATION skapa första Budget fil" "$answer"
  done
  answer_dialog "Information"
  wait_exit
}

for case in "djup/ny mapp:$work/start/djup/ny mapp" "~/Kronvakt:$work/home/Kronvakt" \
            "$work/absolut:$work/absolut"; do
  argument=${case%%:*}
  folder=${case#*:}
  first_run "$argument"
  expect_bytes "$folder/kronbudg" '"in2026Nelma Lon"\r\n"21000"\r\n"SLUT"\r\n'
done
[ -z "$(ls -A "$work/start" | grep -v '^djup$')" ] || fail "files were written into the current folder"
[ ! -e "$work/home/kronbudg" ] || fail "kronbudg was written into the home folder"

# A FIFO for kronkass: the program says why in a box of its own and ends by
# itself, rather than waiting for a writer with the folder locked, and
# leaves the FIFO as it was; the next start, below, opens the window.
mkfifo "$work/absolut/kronkass"
start_program 2026-03-15 LANG=C.UTF-8 HOME="$work/home" -- "$work/absolut"
answer_dialog "Kronvakt"
wait_exit
[ -p "$work/absolut/kronkass" ] || fail "the FIFO was replaced"
rm "$work/absolut/kronkass"

# A folder that already holds both files opens the window at once.
printf '"SLUT"\r\n' >"$work/absolut/kronkass"
start_program 2026-03-15 LANG=C.UTF-8 HOME="$work/home" -- "$work/absolut"
wait_window "$(main_title)" >/dev/null

echo "PASS: data folder from the command line"
