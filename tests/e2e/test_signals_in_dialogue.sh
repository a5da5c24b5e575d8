#!/bin/bash
# Ctrl+C, SIGTERM and SIGHUP at every kind of wait of the dialogue: the menu
# waiting for its letter, a date half typed, and the 300 ms pause after an
# answered yes/no question. Each time the program ends by that signal and
# the terminal is as it was before: modes, cursor and its shape, colours,
# keypad, the normal screen.
source "$(dirname "$0")/lib.sh"
MARK_AFTER=1

send_signal() {  # send_signal SIGNAL: Ctrl+C typed, or kill
  case $1 in
    INT) keys C-c ;;
    *) kill -s "$1" "$(program_pid)" ;;
  esac
}

for sig in INT TERM HUP; do
  # The menu waits.
  start tmux-256color 80 25
  wait_for_menu
  send_signal "$sig"
  expect_ended_by "$sig"
  screen_lacks "V L N O S K O P" || fail "$sig at the menu: the menu is left on the screen"

  # A date half typed.
  start tmux-256color 80 25
  to_birth_date
  literal "12.3."
  wait_for_date_prompt 6 "12.3."
  send_signal "$sig"
  expect_ended_by "$sig"

  # The pause after the information question's answer: its echo is painted
  # when the pause begins, the birth date question when it is over. The
  # signal is sent once the echo shows; should a slow machine let the pause
  # run out first, the run is tried again.
  hit=""
  for attempt in 1 2 3 4 5; do
    start tmux-256color 80 25
    answered_information_question
    send_signal "$sig"
    expect_ended_by "$sig"
    if ! birth_date_question_painted; then
      hit=yes
      break
    fi
    echo "note: $sig came after the pause (attempt $attempt), again"
  done
  [ -n "$hit" ] || fail "$sig: never sent within the 300 ms pause"
  echo "ok: $sig"
done
echo "ok"
