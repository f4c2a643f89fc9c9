#!/usr/bin/env bash
# Makes docs/kronvakt.png, the README's picture of the real window: Kronvakt
# under Xvfb on a household's sample budget and cash book, with a budget year,
# the post editor and a month's report open.
# Usage: scripts/make_screenshot.sh [PROGRAM]  (default: build/app/kronvakt)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$repo/build/app/kronvakt}")
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }
source "$repo/tests/e2e/driver.sh"
export LC_ALL=C.UTF-8

begin_session data
cd "$work/data"
# item FILE TEXT...: appends items in the file format (Windows-1252, CR LF).
item() {
  local file=$1 text
  shift
  for text in "$@"; do printf '"%s"\r\n' "$text" | iconv -f UTF-8 -t WINDOWS-1252 >>"$file"; done
}
item kronbudg "in2026Familj Lön" 32000 "in2026Nelma Barnbidrag" 1250 "ut2026Familj Hyra" 9800 \
  "ut2026Familj Mat p" 6500 "ut2026Familj El" 900 "ut2026Tovard Busskort" 970 \
  "ut2026Nelma Gympa" 450 "ut2026Tovard Nöjen p" 600 "ut2026Familj Sparande" 3000 SLUT
item kronkass "in03-01-2026Familj Lön" 32000 "ut03-01-2026Familj Hyra" 9800 \
  "ut03-04-2026Familj Mat p" 1423 "ut03-07-2026Tovard Busskort" 970 \
  "ut03-11-2026Familj Mat p" 1876 "ut03-12-2026Nelma Gympa" 450 \
  "in03-13-2026Nelma Barnbidrag" 1250 "ut03-14-2026Tovard Nöjen p" 245 SLUT

start_screen
start_program 2026-03-15 LANG=sv_SE.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top
click Command1
click Command2
click Command7
click Command7
sleep 0.5
import -window "$window" "$repo/docs/kronvakt.png"
echo "wrote docs/kronvakt.png"
