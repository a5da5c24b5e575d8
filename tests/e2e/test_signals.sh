#!/bin/bash
# Ctrl+C, SIGTERM and SIGHUP end the program at once, by that signal (so a
# shell reports 128 + its number), with the terminal restored and the
# screen as it was before the program.
source "$(dirname "$0")/lib.sh"

ends_by() {
  local how=$1 expected=$2
  start tmux-256color 80 25
  wait_for_menu
  case $how in
    ctrl-c) t send-keys -t main C-c ;;
    *) kill -s "$how" "$(program_pid)" ;;
  esac
  wait_for_exit
  [ "$(status)" = "$expected" ] || fail "$how: exit status $(status), expected $expected"
  expect_restored
  wait_for "$how: the screen from before the program" screen_has "$BEFORE_LINE"
  screen_lacks "V L N O S K O P" || fail "$how: the menu is left on the screen"
}

ends_by ctrl-c 130
ends_by TERM 143
ends_by HUP 129

# During a pause (the 300 ms after the menu's answer) as well.
start tmux-256color 80 25
wait_for_menu
t send-keys -t main c C-c
wait_for_exit
[ "$(status)" = 130 ] || [ "$(status)" = 1 ] || fail "C then Ctrl+C: exit status $(status)"
expect_restored
echo "ok"
