# The program in an inner tmux that runs in the test's pane, with
# passthrough on: what reached the terminal that tmux runs in is the outer
# pane's log, read for where each image started. Sourced after lib.sh by the
# scripts that set COLS and ROWS.

INNER="vlnoskop-inner-$$"
inner() { tmux -L "$INNER" "$@"; }
trap 'inner kill-server 2>/dev/null || true; cleanup' EXIT
IMAGE_CELLS="$(dirname "$0")/image_cells.py"

# run_inner GRAPHICS FOCUS_EVENTS: the program with that presenter asked
# for, tmux's focus-events on or off; what the program writes to its pane
# goes to inner.log too.
run_inner() {
  local graphics=$1 focus_events=$2
  inner kill-server 2>/dev/null || true
  rm -f "$WORK/inner.log"
  {
    echo "set -g allow-passthrough on"
    echo "set -g focus-events $focus_events"
    echo "set -g status off"
    echo "set -g default-terminal tmux-256color"
  } >"$WORK/inner.conf"
  inner -f "$WORK/inner.conf" new-session -d -s prog -x $COLS -y $ROWS \
    "cd '$WORK'; LANG=C.UTF-8 VLNOSKOP_GRAPHICS=$graphics exec '$BIN'"
  inner pipe-pane -o -t prog "cat >>'$WORK/inner.log'"
  start tmux-256color $COLS $ROWS "exec tmux -L '$INNER' attach -t prog"
}

log_size() { stat -c %s "$WORK/pane.log"; }
# images_since OFFSET KIND: the cells ("COL ROW") where images of that kind
# (or kitty deletes) started in the outer pane since that byte.
images_since() { python3 "$IMAGE_CELLS" "$WORK/pane.log" "$1" $COLS $ROWS | awk -v k="$2" '$1 == k { print $2, $3 }'; }
image_since() { [ -n "$(images_since "$1" "$2")" ]; }
