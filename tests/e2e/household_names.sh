#!/usr/bin/env bash
# The household's own names in the real window: Redigera > Hushållets namn…
# renames Tovard, Nelma and Familj to Anna, Erik and Hemmet in both files
# and in the window; a name of twelve letters is refused; at scale 2 the
# longest names taken still fit their boxes.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND (screenshots in ${shots:-})" >&2' ERR
program=$(realpath "$1")
close_window=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

# open_names: the dialog from the menu, by its keys.
open_names() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers alt+r
  sleep 0.5
  xdotool key --clearmodifiers h
  names_dialog=$(wait_window "Hushållets namn")
  sleep 0.8
  xdotool windowfocus --sync "$names_dialog" 2>/dev/null || true
}

# fill_names A B C: types the three names, each field emptied first.
fill_names() {
  local name
  for name in "$@"; do
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 "$name"
    xdotool key --clearmodifiers Tab
  done
}

begin_session data
cd "$work/data"
printf '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"ut2026Nelma Gympa"\r\n"450"\r\n"ut2026Familj Hyra"\r\n"8000"\r\n"SLUT"\r\n' >kronbudg
printf '"ut06-02-2026Tovard N\xf6jen p"\r\n"250"\r\n"SLUT"\r\n' >kronkass
start_screen
start_program 2026-06-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top
click Command1
click Command2

# Twelve letters are more than the box beside the sum holds: refused, and
# the dialog stays open with nothing written.
open_names
fill_names Christoffers Nelma Familj
xdotool key --clearmodifiers Return
box=$(wait_window "Kronvakt")
sleep 0.5
import -window "$box" "$shots/too-long.png"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return
sleep 0.4
[ ! -e kronhush ] || fail "a refused name wrote kronhush"
xdotool search --onlyvisible --name "^Hushållets namn\$" >/dev/null || fail "the dialog closed on a refusal"

# Anna, Erik and Hemmet: both files and kronhush, byte for byte.
xdotool windowfocus --sync "$names_dialog" 2>/dev/null || true
xdotool key --clearmodifiers alt+f
fill_names Anna Erik Hemmet
import -window "$names_dialog" "$shots/names-dialog.png"
xdotool key --clearmodifiers Return
answer_dialog "Information"
expect_bytes kronbudg '"ut2026Anna N\xf6jen p"\r\n"600"\r\n"ut2026Erik Gympa"\r\n"450"\r\n"ut2026Hemmet Hyra"\r\n"8000"\r\n"SLUT"\r\n'
expect_bytes kronkass '"ut06-02-2026Anna N\xf6jen p"\r\n"250"\r\n"SLUT"\r\n'
expect_bytes kronhush '"Anna"\r\n"Erik"\r\n"Hemmet"\r\n"SLUT"\r\n'
shot renamed >/dev/null

# Ctrl+Z takes the whole rename back.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+z
expect_bytes kronbudg '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"ut2026Nelma Gympa"\r\n"450"\r\n"ut2026Familj Hyra"\r\n"8000"\r\n"SLUT"\r\n'
for _ in $(seq 30); do [ -e kronhush ] || break; sleep 0.1; done
[ ! -e kronhush ] || fail "undo left kronhush"
"$close_window" "$window"
wait_exit

# At scale 2, the longest names the window takes, from kronhush at start.
printf '"Christoff"\r\n"Wilhel"\r\n"Hushall"\r\n"SLUT"\r\n' >kronhush
printf '"ut2026Christoff N\xf6jen p"\r\n"600"\r\n"ut2026Wilhel Gympa"\r\n"450"\r\n"ut2026Hushall Hyra"\r\n"8000"\r\n"SLUT"\r\n' >kronbudg
for scale in 1 2; do
  if [ "$scale" = 2 ]; then
    # A screen that holds the window at twice its size.
    stop_screen
    xvfb_pid=
    start_screen 2200x1200
  fi
  start_program 2026-06-15 LANG=C.UTF-8 QT_SCALE_FACTOR=$scale
  window=$(wait_window "$(main_title)")
  sleep 0.8
  # kronhush is taken as it is: no box about it.
  if xdotool search --onlyvisible --name '^Kronvakt$' >/dev/null 2>&1; then
    fail "a message at start about names that fit (scale $scale)"
  fi
  # The menu bar's height in screen pixels, and each place at the scale.
  file=$(shot "client-top-$scale")
  client_top=$(convert "$file" -crop 1x160+2+0 +repage txt:- | awk -F'[,:]' 'tolower($0) ~ /#c0c0c0/ && !found { print $2; found = 1 }')
  [ -n "$client_top" ] || fail "no client area at scale $scale"
  for name in Command1 Command2; do
    read -r x y w h <<<"$(client_rect "$name")"
    xdotool mousemove --window "$window" $(((x + w / 2) * scale)) $(((y + h / 2) * scale + client_top)) click 1
    sleep 0.6
  done
  shot "long-names-scale-$scale" >/dev/null
  "$close_window" "$window"
  wait_exit
done
echo "screenshots in $shots"
