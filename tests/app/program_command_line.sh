#!/usr/bin/env bash
# The real program's command line: --help, --version and a mistake answer
# without a display; with no display at all, or one that cannot be reached,
# the program says so in one line and ends with code 1, creating nothing.
set -euo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run EXPECTED_CODE ENV... -- ARGS...: runs the program without any display
# variable plus ENV; leaves its output in $work/out and $work/err.
run() {
  local expected=$1 code=0
  shift
  local env_args=()
  while [ "$1" != -- ]; do env_args+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${env_args[@]}" \
    "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || code=$?
  if [ "$code" != "$expected" ]; then
    echo "FAIL: kronvakt $* ended with $code, not $expected; it wrote:" >&2
    cat "$work/out" "$work/err" >&2
    failures=$((failures + 1))
    return 1
  fi
}

# check DESCRIPTION COMMAND...: counts a failed check.
check() {
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL: $what" >&2
    echo "--- stdout:" >&2; cat "$work/out" >&2
    echo "--- stderr:" >&2; cat "$work/err" >&2
    failures=$((failures + 1))
  fi
}
lines() { wc -l <"$1"; }

for flag in --help -h; do
  if run 0 LANG=C.UTF-8 -- "$flag"; then
    check "$flag: usage line" [ "$(head -n1 "$work/out")" = "Användning: kronvakt [FLAGGOR] [MAPP]" ]
    check "$flag: names --version" grep -q -- '--version' "$work/out"
    check "$flag: nothing on stderr" [ ! -s "$work/err" ]
  fi
done

for flag in --version -v; do
  if run 0 -- "$flag"; then
    check "$flag: the version" [ "$(cat "$work/out")" = "Kronvakt $version" ]
    check "$flag: nothing on stderr" [ ! -s "$work/err" ]
  fi
done

for args in "--okand" "-q" "data --okand" "en två"; do
  # shellcheck disable=SC2086
  if run 2 LANG=C.UTF-8 -- $args; then
    check "$args: one line on stderr" [ "$(lines "$work/err")" = 1 ]
    check "$args: nothing on stdout" [ ! -s "$work/out" ]
    check "$args: names the program" grep -q '^kronvakt: ' "$work/err"
  fi
done

# The export needs no display. A link at an export's name is replaced by the
# file and the data file it pointed to keeps its bytes; a missing output
# folder is made, and one that cannot be made is told in one line.
mkdir -p "$work/data" "$work/ut"
printf '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"SLUT"\r\n' >"$work/data/kronbudg"
printf '"ut03-02-2026Tovard N\xf6jen p"\r\n"250"\r\n"SLUT"\r\n' >"$work/data/kronkass"
cp "$work/data/kronkass" "$work/kronkass.before"
ln -s ../data/kronkass "$work/ut/kassabok.csv"
if run 0 LANG=C.UTF-8 -- --exportera "$work/ut" "$work/data"; then
  check "export over a link: kronkass unchanged" cmp -s "$work/data/kronkass" "$work/kronkass.before"
  check "export over a link: the link replaced by a file" [ -f "$work/ut/kassabok.csv" -a ! -L "$work/ut/kassabok.csv" ]
  check "export over a link: the cash book written" grep -q '^2026-03-02;' "$work/ut/kassabok.csv"
  check "export over a link: said on stdout" grep -q '^Kassaboken och budgeten har sparats' "$work/out"
fi
if run 0 LANG=C.UTF-8 -- --exportera "$work/ny/ut" "$work/data"; then
  check "missing folder: made, with both files" [ -f "$work/ny/ut/kassabok.csv" -a -f "$work/ny/ut/budget.csv" ]
fi
rm -rf "$work/ny"
# A failed export takes away the folder it made for it.
if run 1 LANG=C.UTF-8 -- --exportera "$work/ny/ut" "$work/tom"; then
  check "failed export: no folder left" [ ! -e "$work/ny" ]
  check "failed export: one line" [ "$(lines "$work/err")" = 1 ]
fi
touch "$work/fil"
if run 1 LANG=C.UTF-8 -- --exportera "$work/fil/ut" "$work/data"; then
  check "folder under a file: one line" [ "$(lines "$work/err")" = 1 ]
  check "folder under a file: says so" grep -q "^kronvakt: mappen $work/fil/ut kan inte skapas" "$work/err"
fi
rm -rf "$work/data" "$work/ut" "$work/fil" "$work/kronkass.before"

# No display: neither variable set, or an X11 platform without DISPLAY.
for platform in "" xcb; do
  settings=(LANG=C.UTF-8)
  [ -n "$platform" ] && settings+=(QT_QPA_PLATFORM="$platform")
  if run 1 "${settings[@]}" -- "$work/ny"; then
    check "no display ($platform): one line" [ "$(lines "$work/err")" = 1 ]
    check "no display ($platform): says so" grep -q '^kronvakt: ingen bildskärm' "$work/err"
    check "no display ($platform): no folder made" [ ! -e "$work/ny" ]
  fi
done

# A display that is named but not there: the toolkit fails to reach it.
unused=
for number in $(seq 7100 7199); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
    unused=$number
    break
  fi
done
if [ -n "$unused" ] && run 1 LANG=C.UTF-8 DISPLAY=":$unused" QT_QPA_PLATFORM=xcb -- "$work/ny"; then
  check "unreachable display: one line" [ "$(lines "$work/err")" = 1 ]
  check "unreachable display: names it" \
    grep -q "^kronvakt: bildskärmen \":$unused\" kan inte nås, fönstret kan inte visas (.*)$" "$work/err"
fi

# A data file that is no data file: the export says so at once, naming the
# file, and writes nothing. A FIFO opened the usual way would wait for a
# writer for ever: the time limit turns that into exit code 124.
for odd in fifo huge; do
  data="$work/odd-$odd"
  out="$work/odd-$odd-out"
  mkdir -p "$data" "$out"
  printf '"SLUT"\r\n' >"$data/kronbudg"
  case $odd in
    fifo) mkfifo "$data/kronkass"
      says="är ingen vanlig fil utan en FIFO, en enhet eller en socket, och kan inte läsas som datafil." ;;
    huge) truncate -s 2G "$data/kronkass"
      says="är för stor för att vara en datafil (över 16 MB) och har inte lästs." ;;
  esac
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8 \
    timeout 20 "$program" --exportera "$out" "$data" >"$work/out" 2>"$work/err" </dev/null || code=$?
  check "$odd kronkass: the export ends with 1 (not $code)" [ "$code" = 1 ]
  check "$odd kronkass: one line naming the file" [ "$(cat "$work/err")" = "Filen $data/kronkass $says" ]
  check "$odd kronkass: nothing exported" [ -z "$(ls -A "$out")" ]
done
check "the FIFO is still there" [ -p "$work/odd-fifo/kronkass" ]

[ "$failures" = 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "PASS: the program's command line"
