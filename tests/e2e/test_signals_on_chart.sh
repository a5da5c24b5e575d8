#!/bin/bash
# Ctrl+C, SIGTERM and SIGHUP while the chart page is shown (in Unicode cells,
# written past curses): the program ends by that signal and the terminal is
# as it was before, with no dots, colours or hidden cursor left behind.
source "$(dirname "$0")/lib.sh"
MARK_AFTER=1

for sig in INT TERM HUP; do
  start tmux-256color 80 25 'VLNOSKOP_GRAPHICS=cells exec "$BIN"'
  to_birth_date
  to_chart_question
  keys a
  wait_for "the chart" chart_cells_shown
  case $sig in
    INT) keys C-c ;;
    *) kill -s "$sig" "$(program_pid)" ;;
  esac
  expect_ended_by "$sig"
  [[ $(screen_text) != *[⠁-⣿]* ]] || fail "$sig: chart dots left on the screen"
  screen_lacks "FYZICKÝ" || fail "$sig: the legend left on the screen"
  echo "ok: $sig"
done
echo "ok"
