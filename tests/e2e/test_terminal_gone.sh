#!/bin/bash
# The terminal goes away (its tmux server is killed, so the pty closes)
# while the program waits: at the menu, in a half-typed date, in the pause
# after an answer, on the chart page and at the small-window notice. The
# program must end at once, not spin on a dead terminal. Twice over: as the
# terminal's own program, which the hangup signal ends, and in a session of
# its own (setsid), which gets no signal and sees only its input end.
source "$(dirname "$0")/lib.sh"

# gone_ends WHAT: kills the terminal; the program ends within the timeout.
# Should it not, the report says how much CPU it burns meanwhile, and it
# is killed.
gone_ends() {
  local what=$1 pid before
  pid=$(program_pid)
  process_gone "$pid" && fail "$what: the program ended before the terminal went away"
  t kill-server
  local deadline=$((SECONDS + TIMEOUT_S))
  until process_gone "$pid"; do
    if [ $SECONDS -ge $deadline ]; then
      before=$(cpu_ticks "$pid")
      sleep 1
      local used=$(($(cpu_ticks "$pid") - before))
      kill -KILL "$pid" 2>/dev/null || true
      fail "$what: still running after the terminal went away, $used CPU ticks in the last second"
    fi
    sleep 0.05
  done
}

for how in hangup end-of-input; do
  case $how in
    hangup) run='VLNOSKOP_GRAPHICS=cells exec "$BIN"' ;;
    end-of-input) run='VLNOSKOP_GRAPHICS=cells exec setsid "$BIN"' ;;
  esac

  start tmux-256color 80 25 "$run"
  wait_for_menu
  gone_ends "$how at the menu"

  start tmux-256color 80 25 "$run"
  to_birth_date
  literal "12.3."
  wait_for_date_prompt 6 "12.3."
  gone_ends "$how in a date"

  start tmux-256color 80 25 "$run"
  to_birth_date
  to_chart_question
  keys a
  wait_for "the chart" chart_cells_shown
  gone_ends "$how on the chart page"

  # Small from the start: a program in a session of its own is not told
  # when its window changes size.
  start tmux-256color 60 20 "$run"
  wait_for "the small-window notice" screen_has "má len 60 × 20."
  gone_ends "$how at the small-window notice"

  # In the pause after the information question's answer (see
  # test_signals_in_dialogue.sh for why it may take more than one try).
  hit=""
  for attempt in 1 2 3 4 5; do
    start tmux-256color 80 25 "$run"
    answered_information_question
    # Looked at just before the kill: the log may lack the last output then.
    late=""
    screen_has "narodenia" && late=yes
    gone_ends "$how in a pause"
    if [ -z "$late" ] && ! birth_date_question_painted; then
      hit=yes
      break
    fi
  done
  [ -n "$hit" ] || fail "$how: the terminal never went away within the 300 ms pause"
  echo "ok: $how"
done
echo "ok"
