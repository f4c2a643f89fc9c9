# Helpers for driving the real window under Xvfb with xdotool. Sourced.
# Every wait is bounded; a failed check ends the test with a message.

fail() {
  echo "FAIL: $*" >&2
  [ -n "${shots:-}" ] && echo "screenshots in $shots" >&2
  if [ -n "${log:-}" ] && [ -s "$log" ]; then
    echo "the program's last words:" >&2
    tail -n 5 "$log" >&2
  fi
  exit 1
}

# begin_session FOLDER...: a fresh work folder ($work) with the given
# subfolders, screenshots in $shots, the program's output in $log, and the
# screen stopped however the test ends.
begin_session() {
  work=$(mktemp -d)
  shots="$work/shots"
  log="$work/program.log"
  mkdir -p "$shots"
  local folder
  for folder in "$@"; do mkdir -p "$work/$folder"; done
  trap 'stop_screen' EXIT
}

# start_screen [WIDTHxHEIGHT]: a virtual screen, 1280x1024 unless given.
start_screen() {
  local fd_file size=${1:-1280x1024}
  fd_file=$(mktemp)
  # Its output goes nowhere, so that it can never hold the test runner's pipes.
  # -noreset: by default the server starts over when its last client leaves,
  # so a program started just after the previous one ended could find no
  # screen to open, and the keys given below would be lost.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fd_file" </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.1
  done
  [ -s "$fd_file" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  # Å, ä and ö get keys of their own, as on a Swedish keyboard. Without them
  # xdotool lends a spare key to each such letter and takes it back at once,
  # and a program that reads the key late (a loaded machine) loses the letter.
  xmodmap -e "keycode 97 = odiaeresis Odiaeresis" -e "keycode 103 = aring Aring" \
    -e "keycode 248 = adiaeresis Adiaeresis" || fail "xmodmap could not give å, ä and ö keys"
}

stop_screen() {
  if [ -n "${app_pid:-}" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
}

# The clock is set through libfaketime itself, not its faketime wrapper: the
# wrapper makes a named semaphore per process id and leaves it behind when it
# is killed, so that a later wrapper given the same id refuses to start.
faketime_library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)

# start_program DATE [ENV...] [-- ARGUMENT...]: starts Kronvakt in the current
# folder with the clock at DATE (yyyy-mm-dd), given the arguments after --.
start_program() {
  local date=$1
  shift
  local settings=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  [ -n "$faketime_library" ] || fail "libfaketime is not installed"
  env "${settings[@]}" LD_PRELOAD="$faketime_library" FAKETIME="@$date 12:00:00" \
    "$program" "$@" >>"$log" 2>&1 &
  app_pid=$!
}

# wait_window TITLE: waits for a visible window with exactly this title and
# prints its id.
wait_window() {
  local id pattern
  # The title as a regular expression. A letter outside ASCII stands in the
  # window's name in the program's encoding, which xdotool's "." does not
  # match, so any run of such letters matches any run of non-blanks.
  pattern=$(printf '%s' "$1" | sed 's/[][().*+?^$|\\{}]/\\&/g' |
    LC_ALL=C sed "s/[\x80-\xff][\x80-\xff]*/[^ ]*/g")
  for _ in $(seq 150); do
    # A window that goes away during the search makes xdotool fail: try again.
    id=$(xdotool search --onlyvisible --name "^$pattern\$" 2>/dev/null | tail -n1) || id=
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended while waiting for '$1'"
    sleep 0.1
  done
  fail "no window '$1'"
}

# answer_dialog TITLE [TEXT]: focuses the dialog, replaces its field's text by
# TEXT when given, and presses Return.
answer_dialog() {
  local id
  id=$(wait_window "$1")
  # A box that has just been mapped may still be laying out its first text
  # (its font is read on first use): let it settle before typing.
  sleep 0.8
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  if [ $# -ge 2 ]; then
    xdotool key --clearmodifiers ctrl+a BackSpace
    [ -n "$2" ] && xdotool type --delay 20 "$2"
  fi
  xdotool key --clearmodifiers Return
  sleep 0.3
}

# create_first_budget: answers a first start's questions with the post
# ut2026Tovard Nöjen p, 600, and waits for the program to end as it does then.
create_first_budget() {
  answer_dialog "INFORMATION     (fil saknas)"
  local answer
  for answer in ut 2026 Tovard "Nöjen p" 600; do
    answer_dialog "INFORMATION skapa första Budget fil" "$answer"
  done
  answer_dialog "Information"
  wait_exit
  expect_bytes kronbudg '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"SLUT"\r\n'
}

wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || {
      wait "$app_pid" 2>/dev/null
      app_pid=
      return 0
    }
    sleep 0.1
  done
  fail "the program did not end"
}

# click NAME: clicks the middle of a control of the main window.
click() {
  local geometry x y w h
  geometry=$(control_rect "$1")
  read -r x y w h <<<"$geometry"
  xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
  sleep 0.4
}

# step_right NAME / step_left NAME: a click on a scroll bar's arrow.
step_right() {
  local x y w h
  read -r x y w h <<<"$(control_rect "$1")"
  xdotool mousemove --window "$window" $((x + w - 6)) $((y + h / 2)) click 1
  sleep 0.4
}
step_left() {
  local x y w h
  read -r x y w h <<<"$(control_rect "$1")"
  xdotool mousemove --window "$window" $((x + 6)) $((y + h / 2)) click 1
  sleep 0.4
}

# shot NAME: a screenshot of the main window; prints the file.
shot() {
  local file="$shots/$1.png"
  import -window "$window" "$file"
  echo "$file"
}

# colour_at FILE X Y: the colour of a pixel as "r,g,b".
colour_at() {
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

expect_bytes() {  # expect_bytes FILE EXPECTED (printf format)
  local expected
  expected=$(mktemp)
  printf "$2" >"$expected"
  # A save flushes to disk and may first take the day's backup: on a busy
  # machine that can outlast the pause after a click, so wait a little.
  for _ in $(seq 50); do
    cmp -s "$1" "$expected" && break
    sleep 0.1
  done
  cmp -s "$1" "$expected" || {
    echo "--- $1 holds:" >&2
    od -An -c "$1" >&2
    echo "--- expected:" >&2
    od -An -c "$expected" >&2
    fail "$1 differs"
  }
  rm -f "$expected"
}

# find_client_top: sets client_top, the height of the menu bar above the
# client area, from a screenshot of the main window: the first row that is
# painted in the client area's grey at the window's left edge.
find_client_top() {
  local file
  file=$(shot client-top)
  client_top=$(convert "$file" -crop 1x80+2+0 +repage txt:- | grep -m1 -i '#C0C0C0' | cut -d: -f1 | cut -d, -f2)
  [ -n "$client_top" ] || fail "no client area below the menu bar"
  [ "$client_top" -ge 10 ] && [ "$client_top" -le 60 ] || fail "the menu bar is $client_top pixels high"
}

# client_colour_at FILE X Y: colour_at a place given in the client area.
client_colour_at() {
  colour_at "$1" "$2" $(($3 + ${client_top:?}))
}

# control_rect NAME: place and size of a control in the window (pixels),
# below the menu bar.
control_rect() {
  local x y w h
  read -r x y w h <<<"$(client_rect "$1")"
  echo "$x $((y + ${client_top:?})) $w $h"
}

# form_facts ARGUMENT...: what the form's inventory says (see
# ui/form_facts.cpp): "form_facts title", "form_facts rect NAME". The tool is
# $KRONVAKT_FORM_FACTS, or the one built beside the program.
form_facts() {
  local tool=${KRONVAKT_FORM_FACTS:-}
  [ -n "$tool" ] || tool=$(dirname "${program:?}")/../ui/kronvakt_form_facts
  [ -x "$tool" ] || fail "no kronvakt_form_facts at $tool (set KRONVAKT_FORM_FACTS)"
  "$tool" "$@"
}

# The main window's caption.
main_title() {
  form_facts title || fail "kronvakt_form_facts gives no title"
}

# client_rect NAME: place and size of a control in the client area (pixels),
# as laid out.
client_rect() {
  form_facts rect "$1" || fail "no place known for $1"
}
