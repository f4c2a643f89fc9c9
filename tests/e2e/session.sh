# A budget and cash session in the real window, after the first-run part of
# first_run_and_use.sh: kronbudg holds "ut2026Tovard Nöjen p" 600 and
# kronkass is empty. Sourced by it.

# type_into NAME TEXT: clicks a text box and types into it.
type_into() {
  click "$1"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool type --delay 20 "$2"
  sleep 0.2
}

# expect_colour NAME COLOUR SHOT: the background of a field as painted.
expect_colour() {
  local x y w h
  read -r x y w h <<<"$(control_rect "$1")"
  local seen
  seen=$(colour_at "$3" $((x + 3)) $((y + 3)))
  [ "$seen" = "$2" ] || fail "$1 is painted $seen, not $2"
}

red=255,0,0
green=0,255,0
yellow=255,255,0
grey=192,192,192

# Swedish number settings: a comma is the decimal separator.
start_program 2026-03-15 LANG=sv_SE.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5

# Open this year's budget: one expense of 600 and no income, a deficit in red.
click Command1
expect_colour kv_sum $red "$(shot year-opened)"

# Open the post editor: the post carries the binder mark, so it shows yellow.
click Command2
expect_colour v_post $yellow "$(shot editor-opened)"

# Add an income and a second expense.
type_into Text1 "in2026Familj Lön"
type_into Text2 "25000"
click Command5
type_into Text1 "ut2026Nelma Bio"
type_into Text2 "150,50"
click Command5
expect_bytes kronbudg '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"ut2026Nelma Bio"\r\n"150,50"\r\n"SLUT"\r\n'
expect_colour kv_sum $green "$(shot posts-added)"

# Replace the third post: it gets the binder mark and a new amount.
step_right HScroll2
step_right HScroll2
type_into Text1 "ut2026Nelma Bio p"
type_into Text2 "200"
click Command3
expect_bytes kronbudg '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"ut2026Nelma Bio p"\r\n"200"\r\n"SLUT"\r\n'
expect_colour v_post $yellow "$(shot post-replaced)"

# Delete it again: the selection falls back to the income post, shown white.
click Command4
expect_bytes kronbudg '"ut2026Tovard N\xf6jen p"\r\n"600"\r\n"in2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'
expect_colour v_post 255,255,255 "$(shot post-deleted)"

# Register this month's income against the selected income post.
click Command6
answer_dialog "Budget=25000" "25000"
expect_bytes kronkass '"in03-15-2026Familj L\xf6n"\r\n"25000"\r\n"SLUT"\r\n'

# And an expense against the first post, below its budget.
step_left HScroll2
click Command6
answer_dialog "Budget=600" "450,50"
expect_bytes kronkass '"in03-15-2026Familj L\xf6n"\r\n"25000"\r\n"ut03-15-2026Tovard N\xf6jen p"\r\n"450,50"\r\n"SLUT"\r\n'

# The month's report: both differences in green (150,5 left and 0), and the
# overall result shown at once.
click Command7
report=$(shot month-report)
expect_colour Label15 $green "$report"
expect_colour Label18 $green "$report"
expect_colour visa_totalen 255,255,255 "$report"

# All cash posts: the comparison and the overall result are hidden.
click Command8
all=$(shot all-posts)
expect_colour Label15 $grey "$all"
expect_colour visa_totalen $grey "$all"

click Command9
answer_dialog "INFORMATION Spara till en data fil för ev. senare utskrift" ""
wait_exit

# A month later, under a point separator: an expense on the 1st of April. The
# April report holds only it; no income yet, so income is red against budget.
start_program 2026-04-01 LANG=C.UTF-8
window=$(wait_window "$(main_title)")
sleep 0.5
click Command1
click Command2
click Command6
answer_dialog "Budget=600" "100"
expect_bytes kronkass '"in03-15-2026Familj L\xf6n"\r\n"25000"\r\n"ut03-15-2026Tovard N\xf6jen p"\r\n"450,50"\r\n"ut04-01-2026Tovard N\xf6jen p"\r\n"100"\r\n"SLUT"\r\n'
click Command7
april=$(shot april-report)
expect_colour Label15 $green "$april"
expect_colour Label18 $red "$april"
click Command9
answer_dialog "INFORMATION Spara till en data fil för ev. senare utskrift" "J"
wait_exit
