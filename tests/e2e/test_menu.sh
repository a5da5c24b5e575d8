#!/bin/bash
# The main menu on a 16-colour terminal: yellow on blue, the cursor waiting
# at row 22 column 38; keys it does not offer change nothing; C quits with
# status 1: the program's screen cleared, then the terminal as it was, the
# shell's lines from before the program still on it (after a resize too).
source "$(dirname "$0")/lib.sh"

start tmux-256color 80 25
wait_for_menu

row_is 1 "* * * * * * * * * * * * *    Biorytmy pre každého     * * * * * * * * * * * * *" ||
  fail "row 1: $(row 1)"
row_is 8 "*           ****      ***       V L N O S K O P       ***       ****          *" ||
  fail "row 8: $(row 8)"
row_is 17 "*                          ( B )  -  ZISŤOVANIE PARTNEROV.                    *" ||
  fail "row 17: $(row 17)"
row_is 25 "* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *" ||
  fail "row 25: $(row 25)"
[ "$(screen_text | wc -l)" = 25 ] || fail "not 25 rows"
# Bright yellow (93) on blue (44) from the first cell, and no other colour
# anywhere (tmux writes a colour where it changes).
sgr=$(screen_colours | cat -v | grep -o '\^\[\[[0-9;]*m' | sort | tr '\n' ' ')
[ "$sgr" = "^[[44m ^[[93m " ] || fail "colours: $sgr"
[[ $(screen_colours | head -1 | cat -v) == '^[[93m^[[44m*'* ]] || fail "row 1 not yellow on blue"

baseline=$(settled_snapshot)
t send-keys -t main x
t send-keys -t main 5
t send-keys -t main Enter
t send-keys -t main F1
t send-keys -t main S-F3 Up
stays_as "$baseline"

t send-keys -t main c
wait_for_exit
expect_status 1
expect_restored
# The program's own screen cleared (white on black) before it gave the
# terminal back ...
log=$(cat -v "$WORK/pane.log")
before_leaving=${log%'^[[?1049l'*}
[ "$before_leaving" != "$log" ] || fail "the alternate screen was never left"
quit=${before_leaving##*C}
blank_row=$(printf '%80s' '')
[[ $quit == *'^[[97m'* && $quit == *'^[[40m'* && ($quit == *'^[[2J'* || $quit == *"$blank_row"*) ]] ||
  fail "not cleared before leaving: $quit"
# ... and the terminal's own screen as it was: the shell's line from before
# the program still there, nothing cleared or written after leaving.
screen_has "$BEFORE_LINE" || fail "the shell's screen from before the program is gone"
screen_lacks "V L N O S K O P" || fail "the menu is left on the screen"
[[ $(screen_colours | cat -v) != *'^[[44m'* ]] || fail "blue left on the screen"
after_leaving=${log##*'^[[?1049l'}
[[ $after_leaving != *'^[[2J'* && $after_leaving != *'^[[H'* ]] ||
  fail "the normal screen was written over: $after_leaving"
# One beep in all: the one for C; the other keys were taken silently.
[ "$(bells_written)" = 1 ] || fail "$(bells_written) beeps, expected 1"
grep -q x "$WORK/pane.log" && fail "x was echoed"

# Quitting after the window has grown: tmux keeps the top rows of an
# alternate screen that is left at a new size; the shell's screen comes
# back as it was all the same.
start tmux-256color 80 25
wait_for_menu
t resize-window -t main -x 90 -y 28
settled_size 90 28
wait_for_menu
settled_snapshot >/dev/null
quit_from_menu
shell_screen_is || fail "quit after a resize: the shell's screen was changed"
echo "ok"
