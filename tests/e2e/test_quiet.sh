#!/bin/bash
# Without the beep: --quiet and VLNOSKOP_BELL=off send no BEL byte at all
# through a whole run of item A (menu letters, answers, dates, the chart
# question); the same run without them beeps, and an unknown
# VLNOSKOP_BELL value is warned about and keeps the beep.
source "$(dirname "$0")/lib.sh"

# run_item_a SNIPPET: item A up to the chart question, declined, and quit.
run_item_a() {
  start tmux-256color 80 25 "$1"
  to_birth_date
  to_chart_question
  keys n
  wait_for_menu
  quit_from_menu
}

run_item_a 'exec "$BIN" --quiet'
[ "$(bells_written)" = 0 ] || fail "--quiet: $(bells_written) BEL bytes written"

run_item_a 'VLNOSKOP_BELL=off exec "$BIN"'
[ "$(bells_written)" = 0 ] || fail "VLNOSKOP_BELL=off: $(bells_written) BEL bytes written"

run_item_a 'VLNOSKOP_BELL=on exec "$BIN"'
beeps=$(bells_written)
[ "$beeps" -ge 5 ] || fail "VLNOSKOP_BELL=on: only $beeps BEL bytes written"

run_item_a 'VLNOSKOP_BELL=silent exec "$BIN" 2>"$WORK/bell.err"'
[ "$(cat "$WORK/bell.err")" = "vlnoskop: unknown VLNOSKOP_BELL value 'silent' (not on or off): the beep stays on" ] ||
  fail "the warning: $(cat -v "$WORK/bell.err")"
[ "$(bells_written)" = "$beeps" ] || fail "an unknown value: $(bells_written) BEL bytes, not $beeps"
echo "ok"
