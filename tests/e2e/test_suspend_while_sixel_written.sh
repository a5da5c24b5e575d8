#!/bin/bash
# Ctrl+Z while a sixel image is being written straight to tmux (the program
# not told it runs in tmux, so nothing is wrapped; tmux takes the image for
# a string it does not show, and ends such a string only at ST): the stop's
# bytes must still reach tmux, which then leaves the alternate screen and
# shows the cursor, and the shell's "Stopped" line and its prompt show. The
# cut is made certain as for a signal that ends the program: the chart is
# up, the start of another image is written to the program's terminal, and
# then Ctrl+Z comes.
source "$(dirname "$0")/lib.sh"

# A job-control shell: only such a shell can stop a program and bring it
# back.
t new-session -d -s main -x 200 -y 60 "env -i PATH=$PATH HOME=$WORK TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i"
t set-option -g status off
t pipe-pane -o -t main "cat >>$WORK/pane.log"
wait_for "the shell" screen_has '$'
literal "VLNOSKOP_GRAPHICS=sixel \"$BIN\""
keys Enter
to_birth_date
to_chart_question
keys a
image_written() { grep -aq $'\eP[0-9;]*q' "$WORK/pane.log"; }
wait_for "the image" image_written
program=$(ps -o pid= --ppid "$(pane '#{pane_pid}')" | tr -d ' ')
[ -n "$program" ] || fail "no program under the shell"
sleep 0.3
printf '\eP0;1;0q"1;1;640;480#0;2;0;0;0#1;2;100;100;0#1~~~~~~~~~~~~~~~~~~~~' \
  >"/proc/$program/fd/1"
keys C-z
wait_for "the shell to say the program stopped" screen_has "Stopped"
prompt_after_stopped() { screen_text | grep -A1 -F "Stopped" | tail -n 1 | grep -qx '\$'; }
wait_for "the prompt after the Stopped line" prompt_after_stopped
[ "$(pane '#{alternate_on}')" = 0 ] || fail "the alternate screen is left on while stopped"
[ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden while the program is stopped"
# Going on with fg after a stop is test_suspend.sh's; this one stops here.
echo "ok"
