#!/usr/bin/env bash
# The import in the real window: "Arkiv > Importera kontoutdrag…" from the
# keyboard, the statement chosen in the file dialog, its preview in a window
# of its own, "Registrera", and the preview opened again with the rows
# marked as imported.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
program=$(realpath "$1")
close_window=$(realpath "$2")
data=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/driver.sh"

begin_session data bank
cd "$work/data"
cp "$data/import/kronbudg" "$data/import/kronregler" .
printf '"SLUT"\r\n' >kronkass
cp "$data/statements/swedbank.csv" "$data/statements/other_bank.csv" "$work/bank/"
start_screen

# count_colour FILE R,G,B: how many pixels of the picture have exactly this colour.
count_colour() {
  convert "$1" -alpha off -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# open_preview [FILE [COLUMNS]]: Arkiv, Importera kontoutdrag…, the file named
# in the dialog; with COLUMNS the choice of columns is expected and accepted.
open_preview() {
  local file=${1:-swedbank.csv}
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers alt+a
  sleep 0.4
  xdotool key --clearmodifiers i
  local dialog
  dialog=$(wait_window "Importera kontoutdrag")
  sleep 0.8
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  LC_ALL=C.UTF-8 xdotool type --delay 20 "$work/bank/$file"
  xdotool key --clearmodifiers Return
  if [ -n "${2:-}" ]; then
    local columns
    columns=$(wait_window "Välj kolumner")
    sleep 0.8
    import -window "$columns" "$shots/columns.png"
    xdotool windowfocus --sync "$columns" 2>/dev/null || true
    xdotool key --clearmodifiers alt+l
  fi
  preview=$(wait_window "Importera kontoutdrag: $file")
  sleep 1
}

start_program 2026-02-03 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
find_client_top

open_preview
[ "$preview" != "$window" ] || fail "the preview is not a window of its own"
first="$shots/preview-first.png"
import -window "$preview" "$first"
# Nothing imported yet: no row is greyed.
[ "$(count_colour "$first" 224,224,224)" -lt 200 ] || fail "rows marked as imported before any import; see $first"

# Registrera (Alt+R) and the box that tells how it went.
xdotool windowfocus --sync "$preview" 2>/dev/null || true
xdotool key --clearmodifiers alt+r
answer_dialog "Kronvakt"
expect_bytes kronkass '"ut01-31-2026Familj Mat"\r\n"120.5"\r\n"ut01-30-2026Tovard Fika"\r\n"35"\r\n"in01-25-2026Tovard L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'
[ -s kronimport ] || fail "no ledger written"
[ -f "säkerhetskopior/kronkass-2026-02-03" ] || fail "no backup of kronkass"
registered="$shots/preview-registered.png"
import -window "$preview" "$registered"
"$close_window" "$preview"
sleep 0.5

# The same statement again: every row marked and unticked, nothing to register.
open_preview
again="$shots/preview-again.png"
import -window "$preview" "$again"
[ "$(count_colour "$again" 224,224,224)" -ge 2000 ] || fail "the rows imported are not marked; see $again"
xdotool windowfocus --sync "$preview" 2>/dev/null || true
xdotool key --clearmodifiers alt+r
sleep 0.5
expect_bytes kronkass '"ut01-31-2026Familj Mat"\r\n"120.5"\r\n"ut01-30-2026Tovard Fika"\r\n"35"\r\n"in01-25-2026Tovard L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'
"$close_window" "$preview"
sleep 0.3

# A table of unknown layout: its columns chosen once (the guess accepted with
# Läs in), remembered by its header line, and not asked for again.
open_preview other_bank.csv columns
expect_bytes kronkolumner '"Datum;Beskrivning;Saldo;Belopp"\r\n"1;2;4;ok\xe4nt"\r\n"SLUT"\r\n'
import -window "$preview" "$shots/preview-other.png"
# The rent's post chosen in its list (a double click on the cell, the first
# post, Return): the row is registered with it and its text becomes a rule.
xdotool mousemove --window "$preview" 600 59 click --repeat 2 --delay 120 1
sleep 0.6
xdotool key --clearmodifiers Down
sleep 0.2
xdotool key --clearmodifiers Return
sleep 0.4
import -window "$preview" "$shots/preview-chosen.png"
xdotool key --clearmodifiers alt+r
answer_dialog "Kronvakt"
expect_bytes kronkass '"ut01-31-2026Familj Mat"\r\n"120.5"\r\n"ut01-30-2026Tovard Fika"\r\n"35"\r\n"in01-25-2026Tovard L\xf6n"\r\n"25000"\r\n"ut01-05-2026Familj Mat"\r\n"6500"\r\n"SLUT"\r\n'
grep -q '^"Hyra"' kronregler || fail "no rule for the rent's text"
"$close_window" "$preview"
sleep 0.5
open_preview other_bank.csv
import -window "$preview" "$shots/preview-other-again.png"
"$close_window" "$preview"
sleep 0.3

"$close_window" "$window"
wait_exit
echo "PASS: a statement imported from the menu; screenshots in $shots"
