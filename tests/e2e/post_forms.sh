#!/usr/bin/env bash
# The post forms in the real window under a point separator: a click on a
# line of List1 moves the post browser there; Redigera > Registrera
# kassapost… registers against that post on a date of its own, after
# refusing a date of another year; Redigera > Ny budgetpost… adds a post
# from its fields. Checks the files' exact bytes.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
close_window=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"
export LC_ALL=C.UTF-8  # xdotool and the window titles with Ä under UTF-8

begin_session data
cd "$work/data"
printf '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"ut2026Familj Hyra"\r\n"8000"\r\n"SLUT"\r\n' >kronbudg
printf '"SLUT"\r\n' >kronkass
start_screen
start_program 2026-03-15 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top

# expect_painted NAME COLOUR: the background of a field as painted now.
expect_painted() {
  local x y w h seen file
  read -r x y w h <<<"$(control_rect "$1")"
  file=$(shot "painted-$1-$RANDOM")
  seen=$(colour_at "$file" $((x + 3)) $((y + 3)))
  [ "$seen" = "$2" ] || fail "$1 is painted $seen, not $2"
}

# click_list1_line K: a click on line K (from 0) of List1.
click_list1_line() {
  xdotool mousemove --window "$window" 60 $((14 + 12 * $1 + client_top)) click 1
  sleep 0.4
}

# form_window TITLE: waits for a form, focuses it and prints its id.
form_window() {
  local id
  id=$(wait_window "$1")
  sleep 0.8
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  echo "$id"
}

click Command1
click Command2
# The browser opens on the first post, yellow, as it is in the binder; a
# click on the third line of List1 moves it to Hyra, white, and one on the
# first line back to Nöjen.
expect_painted v_post 255,255,0
click_list1_line 2
expect_painted v_post 255,255,255
click_list1_line 0
expect_painted v_post 255,255,0
shot list1-first-line >/dev/null
click_list1_line 2
shot list1-third-line >/dev/null

# --- Redigera > Registrera kassapost…, on the Hyra post the browser shows.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+r
sleep 0.4
xdotool key --clearmodifiers r
form=$(form_window "Registrera kassapost")
import -window "$form" "$shots/cash-form-opened.png"
# The amount has the focus; typed the Swedish way under a point separator.
xdotool type --delay 20 "799,50"
# A date in 2025 is refused and the form stays open. The date field is
# entered with Tab, which puts it on its year; each full part moves on.
enter_date() {
  xdotool key --clearmodifiers alt+b
  sleep 0.2
  xdotool key --clearmodifiers Tab
  sleep 0.2
  xdotool type --delay 40 "$1"
}
enter_date 20251230
sleep 0.3
import -window "$form" "$shots/cash-form-other-year.png"
xdotool key --clearmodifiers Return
refusal=$(wait_window "Kronvakt")
sleep 0.5
import -window root "$shots/cash-form-refusal.png"
xdotool windowfocus --sync "$refusal" 2>/dev/null || true
xdotool key --clearmodifiers Return
sleep 0.4
expect_bytes kronkass '"SLUT"\r\n'
xdotool windowfocus --sync "$form" 2>/dev/null || true
enter_date 20260305
sleep 0.3
import -window "$form" "$shots/cash-form-filled.png"
xdotool key --clearmodifiers Return
expect_bytes kronkass '"ut03-05-2026Familj Hyra"\r\n"799.50"\r\n"SLUT"\r\n'
sleep 0.5
shot cash-post-registered >/dev/null

# --- Redigera > Ny budgetpost…: Familj's food, 1 250,50, in the binder.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+r
sleep 0.4
xdotool key --clearmodifiers n
form=$(form_window "Ny budgetpost")
# The designation has the focus.
xdotool type --delay 20 "Mat"
xdotool key --clearmodifiers alt+h
sleep 0.2
xdotool key --clearmodifiers F
xdotool key --clearmodifiers alt+p
xdotool key --clearmodifiers alt+s
sleep 0.2
xdotool type --delay 20 "1 250,50"
sleep 0.3
import -window "$form" "$shots/budget-form-filled.png"
xdotool key --clearmodifiers Return
expect_bytes kronbudg '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"ut2026Familj Hyra"\r\n"8000"\r\n"ut2026Familj Mat p"\r\n"1250.50"\r\n"SLUT"\r\n'
shot budget-post-added >/dev/null

# --- Redigera > Ändra budgetposten… opens on the post the browser shows
# (Hyra); Avbryt changes nothing.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers alt+r
sleep 0.4
import -window root "$shots/edit-menu.png"
xdotool key --clearmodifiers b
form=$(form_window "Ändra budgetposten")
import -window "$form" "$shots/change-form-opened.png"
xdotool key --clearmodifiers Escape
sleep 0.4
expect_bytes kronbudg '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"ut2026Familj Hyra"\r\n"8000"\r\n"ut2026Familj Mat p"\r\n"1250.50"\r\n"SLUT"\r\n'

"$close_window" "$window"
wait_exit
echo "PASS: the post forms; screenshots in $shots"
