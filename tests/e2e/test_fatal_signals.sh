#!/bin/bash
# Every signal whose default action ends the program, sent while the menu
# waits: the program ends by that signal (status 128 + its number) and
# leaves the terminal as it found it (the normal screen, the cursor shown,
# echo and canonical input back, keypad off, colours reset). The crash
# signals too, on the chart page as well (the image written past curses).
# e2e-cases: HUP INT QUIT TERM ABRT SEGV BUS FPE ILL TRAP SYS PIPE USR1 USR2
# e2e-cases: ALRM VTALRM PROF XCPU IO PWR STKFLT RTMIN RTMIN+5 RTMAX
# e2e-cases: chart-SEGV chart-ABRT resize-menu resize-chart linux
source "$(dirname "$0")/lib.sh"
MARK_AFTER=1

# No core files from the crash signals.
run='ulimit -c 0; exec "$BIN"'

# The signal, and why it is in the table.
while read -r sig _; do
  wanted "$sig" || continue
  start tmux-256color 80 25 "$run"
  wait_for_menu
  kill -s "$sig" "$(program_pid)"
  expect_ended_by "$sig"
  screen_lacks "V L N O S K O P" || fail "$sig: the menu is left on the screen"
  echo "ok: $sig"
done <<'EOF'
HUP      the terminal closed
INT      Ctrl+C
QUIT     Ctrl+\
TERM     the usual kill
ABRT     a failed check, std::terminate
SEGV     a crash: a bad address or a stack overflow
BUS      a crash: a bad mapping
FPE      a crash: arithmetic
ILL      a crash: an illegal instruction
TRAP     a breakpoint or a trap instruction
SYS      a bad system call
PIPE     a write to a pipe nobody reads
USR1     a user's own signals
USR2
ALRM     timers
VTALRM
PROF
XCPU     the CPU time limit
IO       input and output possible
PWR      power failure
STKFLT
RTMIN    the real-time signals
RTMIN+5
RTMAX
EOF

# Crash signals while the chart page is being shown.
for sig in SEGV ABRT; do
  wanted "chart-$sig" || continue
  start tmux-256color 80 25 'ulimit -c 0; VLNOSKOP_GRAPHICS=cells exec "$BIN"'
  to_birth_date
  to_chart_question
  keys a
  wait_for "the chart" chart_cells_shown
  kill -s "$sig" "$(program_pid)"
  expect_ended_by "$sig"
  [[ $(screen_text) != *[⠁-⣿]* ]] || fail "$sig: chart dots left on the screen"
  echo "ok: $sig on the chart"
done
# After a resize: tmux, leaving an alternate screen that has grown since
# it was entered, keeps the program's top rows; the shell's screen must come
# back as it was all the same, at the menu and on the chart.
for where in menu chart; do
  wanted "resize-$where" || continue
  start tmux-256color 80 25 'VLNOSKOP_GRAPHICS=cells exec "$BIN"'
  if [ "$where" = chart ]; then
    to_birth_date
    to_chart_question
    keys a
    wait_for "the chart" chart_cells_shown
  else
    wait_for_menu
  fi
  t resize-window -t main -x 90 -y 28
  settled_size 90 28
  if [ "$where" = chart ]; then wait_for "the chart again" chart_cells_shown; else wait_for_menu; fi
  settled_snapshot >/dev/null
  kill -s TERM "$(program_pid)"
  expect_ended_by TERM
  # The shell's own word on the signal, then its line after the program.
  shell_screen_is "Terminated" "$AFTER_LINE" || fail "TERM after a resize, $where: the shell's screen was changed"
  echo "ok: TERM after a resize, $where"
done

# Without an alternate screen the program's screen is the terminal's own,
# and a signal leaves it as it stands.
if wanted linux; then
  start linux 80 25
  wait_for_menu
  kill -s TERM "$(program_pid)"
  wait_for_exit
  expect_status 143
  expect_restored
  screen_has "V L N O S K O P" || fail "TERM without an alternate screen: the program's screen was cleared"
  echo "ok: TERM without an alternate screen"
fi
echo "ok"
