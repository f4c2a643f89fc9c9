#!/usr/bin/env bash
# The year overview and the month report's printing come from the program's
# module, loaded on first use. Installed, the module lies in the library
# folder beside the program's own and the overview opens from there; with no
# module the program says so in Swedish, for the overview and for printing
# alike, changes nothing and goes on.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
built_program=$(realpath "$1")
module=$(realpath "$2")
bindir=$3
libdir=$4
data=$(realpath "$5")
close_window=$(realpath "$6")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

work=$(mktemp -d)
log="$work/program.log"
mkdir -p "$work/data" "$work/installed/$bindir" "$work/installed/$libdir/kronvakt" "$work/alone"
cp "$built_program" "$work/installed/$bindir/kronvakt"
cp "$module" "$work/installed/$libdir/kronvakt/"
cp "$built_program" "$work/alone/kronvakt"
trap 'stop_screen' EXIT
cd "$work/data"
cp "$data/overview_budget" kronbudg
cp "$data/overview_cash" kronkass
start_screen

open_overview() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers alt+v
  sleep 0.4
  xdotool key --clearmodifiers Return
}

# Installed: the overview opens from the module in the library folder.
program=$work/installed/$bindir/kronvakt
start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
open_overview
wait_window "Kronvakt Årsöversikt 2026" >/dev/null
grep -q "$work/installed/$libdir/kronvakt/$(basename "$module")" "/proc/$app_pid/maps" ||
  fail "the overview did not come from the installed module"
"$close_window" "$window"
wait_exit

# Without the module: a message box each time, and the program goes on.
program=$work/alone/kronvakt
start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
open_overview
answer_dialog "Kronvakt"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+p
answer_dialog "Kronvakt"
kill -0 "$app_pid" || fail "the program ended"
xdotool search --onlyvisible --name "^Kronvakt .rs" >/dev/null 2>&1 && fail "an overview opened without the module"
cmp -s kronbudg "$data/overview_budget" || fail "kronbudg changed"
cmp -s kronkass "$data/overview_cash" || fail "kronkass changed"
# Avsluta still asks its question and ends.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+q
answer_dialog "INFORMATION Spara till en data fil för ev. senare utskrift" "N"
wait_exit

echo "PASS: the report module, installed and missing"
