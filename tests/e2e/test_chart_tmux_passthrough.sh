#!/bin/bash
# The pixel chart inside tmux: the image travels the way the probe did,
# wrapped in tmux's passthrough with every ESC doubled, and reaches the
# terminal tmux runs in; without passthrough the chart is drawn in cells.
# The program runs in an inner tmux inside the test's pane: what the program
# writes is the inner pane's log, what reaches the terminal is the outer
# pane's log (the test's pane.log). Passthrough allowed only later is taken
# at the next chart.
source "$(dirname "$0")/lib.sh"

INNER="vlnoskop-inner-$$"
inner() { tmux -L "$INNER" "$@"; }
trap 'inner kill-server 2>/dev/null || true; cleanup' EXIT

# run_inner PASSTHROUGH: the program, with the sixel presenter asked for, in
# an inner tmux with passthrough on or off, its output logged.
run_inner() {
  inner kill-server 2>/dev/null || true
  rm -f "$WORK/inner.log"
  {
    echo "set -g allow-passthrough $1"
    echo "set -g status off"
    echo "set -g default-terminal tmux-256color"
  } >"$WORK/inner.conf"
  # The inner session starts detached; the outer pane attaches to it once
  # its output is logged, so that the log holds the program's first byte.
  inner -f "$WORK/inner.conf" new-session -d -s prog -x 80 -y 25 \
    "cd '$WORK'; LANG=C.UTF-8 VLNOSKOP_GRAPHICS=sixel exec '$BIN'"
  inner pipe-pane -o -t prog "cat >>'$WORK/inner.log'"
  start tmux-256color 80 25 "exec tmux -L '$INNER' attach -t prog"
}

# The bytes of a log file in one line of text (ESC as \e), for matching.
log_text() { LC_ALL=C sed -e 's/\x1b/\\e/g' "$1" | tr -d '\n'; }

run_inner on
to_birth_date
to_chart_question
keys a
# The program wraps the sixel; the inner tmux takes it out of the wrapping
# and hands it to its terminal, the outer pane.
wrapped_written() { [[ $(log_text "$WORK/inner.log") == *'\ePtmux;\e\eP'*'q"1;1;'*'\e\e\\e\'* ]]; }
wait_for "the wrapped sixel in the program's output" wrapped_written
image_arrived() { [[ $(log_text "$WORK/pane.log") == *'\eP'*'q"1;1;640;480#'* ]]; }
wait_for "the sixel at the terminal tmux runs in" image_arrived
written=$(log_text "$WORK/inner.log")
written=${written//'\e\eP'/}  # the wrapped ones
[[ $written != *'\ePq"'* ]] || fail "a sixel written unwrapped"
keys x
wait_for "the question again after the chart" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
keys n
wait_for_menu
keys c
wait_for "the inner tmux to end" exited

# Without passthrough nothing answers the wrapped probe: the chart in cells,
# and no image written at all.
run_inner off
to_birth_date
to_chart_question
keys a
wait_for "the chart in cells" chart_cells_shown
[[ $(log_text "$WORK/inner.log") != *'q"1;1;'* ]] || fail "a sixel written although passthrough is off"
keys x
wait_for "the question again after the chart" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
# Passthrough allowed while the program runs: the next chart asks again and
# comes in pixels.
inner set -g allow-passthrough on
keys a
wait_for "the sixel once passthrough is allowed" image_arrived
keys x
wait_for "the question again after the pixel chart" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
echo "ok"
