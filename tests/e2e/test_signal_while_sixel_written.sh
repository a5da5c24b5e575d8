#!/bin/bash
# Ctrl+C while a sixel image is being written straight to tmux (the program
# not told it runs in tmux, so nothing is wrapped; tmux takes the image for
# a string it does not show, and ends such a string only at ST, not at CAN):
# the restore after the cut image must still reach tmux, which then leaves
# the alternate screen and shows the cursor again. Where the signal cuts the
# image is a matter of microseconds, so the cut is made certain: the chart
# is up, the start of another image (as a cut one leaves tmux: inside its
# string) is written to the program's terminal, and then the signal comes.
# e2e-cases: INT TERM
source "$(dirname "$0")/lib.sh"
MARK_AFTER=1

for sig in INT TERM; do
  wanted "$sig" || continue
  start tmux-256color 200 60 'exec env -u TMUX VLNOSKOP_GRAPHICS=sixel "$BIN"'
  to_birth_date
  to_chart_question
  keys a
  image_written() { grep -aq $'\eP[0-9;]*q' "$WORK/pane.log"; }
  wait_for "the image" image_written
  sleep 0.3
  printf '\eP0;1;0q"1;1;640;480#0;2;0;0;0#1;2;100;100;0#1~~~~~~~~~~~~~~~~~~~~' \
    >"/proc/$(program_pid)/fd/1"
  kill -s "$sig" "$(program_pid)"
  expect_ended_by "$sig"
  echo "ok: $sig"
done
echo "ok"
