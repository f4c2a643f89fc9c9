#!/usr/bin/env bash
# Kronvakt on Qt's own Wayland platform under a Wayland compositor (weston,
# headless, drawing into memory): in a data folder with both files the window
# comes up and holds the folder's lock, the Visa menu opens, the year overview
# opens from it and paints its bars, "Om Kronvakt" opens and closes, and
# Arkiv > Avsluta ends the program with status 0, its files untouched and the
# lock let go. With no X server there is no xdotool: the program is driven
# through its accessibility tree (accessible.py), and weston's screenshooter
# takes the pictures.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
data=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)

for tool in weston weston-screenshooter dbus-run-session gdbus /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is missing (scripts/common.sh lists the test packages)" >&2; exit 1; }
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "FAIL: Qt's Wayland platform is missing (qt6-wayland)" >&2; exit 1; }

# The accessibility bus is reached through the session's message bus: the
# test brings one of its own, and it ends with the test.
if [ -z "${KRONVAKT_TEST_SESSION_BUS:-}" ]; then
  exec env KRONVAKT_TEST_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

source "$here/driver.sh"
begin_session data runtime
accessible=(/usr/bin/python3 "$here/accessible.py")
main_title=$(main_title)

weston_pid=
stop_wayland() {
  if [ -n "${app_pid:-}" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
}
trap stop_wayland EXIT

# A private runtime folder (0700, as Wayland wants it) holds the socket.
export XDG_RUNTIME_DIR=$work/runtime
chmod 700 "$XDG_RUNTIME_DIR"
socket=kronvakt-test
unset DISPLAY
# --debug lets the screenshooter read the screen; no idle lock.
weston --backend=headless-backend.so --use-pixman --debug --idle-time=0 --socket="$socket" \
  --width=1280 --height=1024 </dev/null >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; fail "weston ended"; }
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston made no socket"
export WAYLAND_DISPLAY=$socket

# screenshot NAME: the whole screen, as $shots/NAME.png.
screenshot() {
  local folder
  folder=$(mktemp -d "$work/shot.XXXX")
  (cd "$folder" && timeout 20 weston-screenshooter) || fail "weston-screenshooter failed"
  mv "$folder"/*.png "$shots/$1.png"
  rmdir "$folder"
  echo "$shots/$1.png"
}
# count_colour FILE R,G,B: how many pixels of the picture have exactly this colour.
count_colour() {
  convert "$1" -alpha off -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# lock_held: true while some process holds the data folder's lock.
lock_held() { ! flock -n -E 99 "$work/data" true 2>/dev/null; }

# The accessibility bus is started before the program, which looks for it
# once, as it starts.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.a11y.Bus.GetAddress >/dev/null

cd "$work/data"
cp "$data/overview_budget" kronbudg
cp "$data/overview_cash" kronkass
program_status=
# Headless weston has no seat (no keyboard, no pointer), and Qt 6.4's Wayland
# text input then crashes drawing the cursor of a focused line edit: the
# compose input method, as on X11, keeps it out of the way.
start_program 2026-03-15 LANG=C.UTF-8 QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  QT_IM_MODULE=compose QT_LOGGING_RULES=kronvakt.startup.debug=true
"${accessible[@]}" wait "$main_title" || fail "no main window"
grep -q ' load$' "$log" || fail "the program did not reach its last start-up mark"
# On Qt's Wayland platform, not on XWayland's X server (there is none).
grep -q 'libqwayland' "/proc/$app_pid/maps" || fail "the program did not load Qt's Wayland platform"
lock_held || fail "the data folder is not locked while the program runs"
sleep 1
main_shot=$(screenshot main)
# The client area's grey fills most of the 982 x 480 client area.
grey=$(count_colour "$main_shot" 192,192,192)
[ "$grey" -ge 300000 ] || fail "the main window is not painted ($grey grey pixels); see $main_shot"

# The Visa menu opens over the window.
"${accessible[@]}" do ShowMenu "$main_title" Visa
"${accessible[@]}" showing "$main_title" Visa || fail "the Visa menu did not open"
sleep 0.5
screenshot menu >/dev/null

# Visa > Årsöversikt… opens the overview, which paints its bars and coloured differences.
"${accessible[@]}" do Press "$main_title" Visa "Årsöversikt…"
"${accessible[@]}" wait "Kronvakt Årsöversikt 2026" || fail "no year overview"
sleep 1
overview_shot=$(screenshot overview)
for colour in 20,80,160 190,90,20 120,170,220 240,180,110 255,0,0 0,255,0; do
  seen=$(count_colour "$overview_shot" $colour)
  [ "$seen" -ge 50 ] || fail "the overview shows no $colour ($seen pixels); see $overview_shot"
done

# Hjälp > Om Kronvakt: its box opens and its button closes it.
"${accessible[@]}" do Press "$main_title" "Hjälp" "Om Kronvakt"
"${accessible[@]}" wait "Om Kronvakt" || fail "no box Om Kronvakt"
sleep 0.5
screenshot about >/dev/null
"${accessible[@]}" press-default "Om Kronvakt"
"${accessible[@]}" gone "Om Kronvakt" || fail "Om Kronvakt did not close"

# Arkiv > Avsluta asks whether to save the data for printing; N ends the program.
question="INFORMATION Spara till en data fil för ev. senare utskrift"
"${accessible[@]}" do Press "$main_title" Arkiv Avsluta
"${accessible[@]}" wait "$question" || fail "Avsluta asked nothing"
sleep 0.5
screenshot question >/dev/null
"${accessible[@]}" answer "$question" N
wait_exit_status() {
  for _ in $(seq 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      program_status=0
      wait "$app_pid" || program_status=$?
      app_pid=
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end after Avsluta"
}
wait_exit_status
[ "$program_status" = 0 ] || fail "the program ended with status $program_status"
cmp -s kronbudg "$data/overview_budget" || fail "kronbudg changed"
cmp -s kronkass "$data/overview_cash" || fail "kronkass changed"
! lock_held || fail "the data folder is still locked after the program ended"
! grep -qi 'protocol error\|wl_display.*error' "$log" || fail "a Wayland protocol error: $(grep -i error "$log")"

echo "PASS: Kronvakt on Wayland under weston; screenshots in $shots"
