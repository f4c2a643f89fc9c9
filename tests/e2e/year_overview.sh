#!/usr/bin/env bash
# The menu bar of the real window: the year overview opened through "Visa",
# its bars painted, the guide on F1, and Avsluta on its shortcut. The data are the fixture
# year of the overview's tests.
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

# count_colour FILE R,G,B: how many pixels of the picture have exactly this colour.
count_colour() {
  convert "$1" -alpha off -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top

# Visa > Årsöversikt… from the keyboard: the menu's mnemonic, then its first item.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+v
sleep 0.4
xdotool key --clearmodifiers Return
overview=$(wait_window "Kronvakt Årsöversikt 2026")
sleep 1
# Small enough, frame included, for a 1366 x 768 laptop screen.
eval "$(LC_ALL=C.UTF-8 xdotool getwindowgeometry --shell "$overview")"
[ "$WIDTH" -le 1264 ] && [ "$HEIGHT" -le 660 ] || fail "the overview is ${WIDTH} x ${HEIGHT}, too large for a laptop screen"
overview_shot="$shots/overview.png"
import -window "$overview" "$overview_shot"
# The bars of registered income and expenses, and the budget's, are painted.
for colour in 20,80,160 190,90,20 120,170,220 240,180,110; do
  seen=$(count_colour "$overview_shot" $colour)
  [ "$seen" -ge 50 ] || fail "no bar painted in $colour ($seen pixels); see $overview_shot"
done
# December ran over its budget: a red difference in the table.
[ "$(count_colour "$overview_shot" 255,0,0)" -ge 50 ] || fail "no red difference in the table"
[ "$(count_colour "$overview_shot" 0,255,0)" -ge 50 ] || fail "no green difference in the table"
# The overview writes nothing.
cmp -s kronbudg "$data/overview_budget" || fail "kronbudg changed"
cmp -s kronkass "$data/overview_cash" || fail "kronkass changed"

# F1 in the main window opens the guide.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers F1
help=$(wait_window "Hjälp om Kronvakt")
sleep 0.5
import -window "$help" "$shots/help.png"

# Closing the main window ends the program, the overview and the guide with it.
"$close_window" "$window"
wait_exit

# Avsluta on its shortcut asks the Avsluta button's question and ends.
start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+q
answer_dialog "INFORMATION Spara till en data fil för ev. senare utskrift" "N"
wait_exit

echo "PASS: year overview through the menu; screenshots in $shots"
