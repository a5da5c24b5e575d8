#!/bin/bash
# Ctrl+Z in an interactive shell stops the program with the terminal given
# back (the cursor shape reset too, which curses does not know of); fg sets
# everything up again: the underline cursor and the whole screen. A resize
# before the stop leaves the shell's screen as it was.
source "$(dirname "$0")/lib.sh"

last_shape() { grep -ao $'\e\\[[04] q' "$WORK/pane.log" | tail -n 1 | tr -d '\033'; }
shape_is() { [ "$(last_shape)" = "$1" ]; }

# A job-control shell of the user's kind, not the wrapper of start(): only a
# shell with job control can stop a program and bring it back.
t new-session -d -s main -x 80 -y 25 "env -i PATH=$PATH HOME=$WORK TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i"
t set-option -g status off
t pipe-pane -o -t main "cat >>$WORK/pane.log"
wait_for "the shell" screen_has '$'
literal "\"$BIN\""
keys Enter
wait_for_menu
[ "$(last_shape)" = "[4 q" ] || fail "no underline cursor at the menu"
# A window grown meanwhile: tmux keeps the top rows of an alternate screen
# left at a new size, but the shell's screen comes back as it was.
t resize-window -t main -x 90 -y 28
settled_size 90 28
wait_for_menu
settled_snapshot >/dev/null
keys C-z
wait_for "the shell to say the program stopped" screen_has "Stopped"
[[ $(screen_text | head -1) == '$ "'* ]] || fail "the shell's first line is gone: $(screen_text | head -1)"
screen_lacks "*" || fail "the program's rows are left on the shell's screen"
wait_for "the cursor shape reset while stopped" shape_is "[0 q"
[ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden while the program is stopped"
# fg's status is the program's once it ends.
literal "fg; echo \"status \$?\""
keys Enter
wait_for_menu
row_is 1 "* * * * * * * * * * * * *    Biorytmy pre každého     * * * * * * * * * * * * *" ||
  fail "not painted again in whole: row 1 $(row 1)"
wait_for "the underline cursor again" shape_is "[4 q"
keys c
wait_for "the program to end" screen_has "status 1"
shape_is "[0 q" || fail "the cursor shape is not reset at the end"
echo "ok"
