#!/bin/bash
# The chart in a terminal without pixel graphics (tmux without passthrough:
# the probe gets no answer and times out): the curves in Unicode cells with
# the legend and the dates as text; any key brings back a cleared text
# screen, and a special key's second byte is the next key read. An unknown
# VLNOSKOP_GRAPHICS is warned about and the terminal asked all the same.
source "$(dirname "$0")/lib.sh"

start tmux-256color 80 25
# Born 5.3.1990; from that day to a month later; all kinds; no file.
to_birth_date
to_chart_question

chart_shown() {
  local s
  s=$(screen_text)
  for text in "FYZICKÝ" "CITOVÝ" "INTELEKTUÁLNY" "CYKLUS" "5.3." "15.3." "25.3." "4.4."; do
    [[ $s == *"$text"* ]] || return 1
  done
  # The curves and axes as braille dots.
  [[ $s == *[⠁-⣿]* ]]
}
t send-keys -t main a
wait_for "the chart" chart_shown
screen_lacks "Chceš si pozrieť" || fail "the text screen shows through the chart"

t send-keys -t main x
wait_for "the question again after the chart" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
[[ $(screen_text) != *[⠁-⣿]* ]] || fail "chart dots left on the text screen"
screen_lacks "FYZICKÝ" || fail "the legend left on the text screen"
[[ $(screen_colours | head -1 | cat -v) == *'^[[93m'*'^[[44m'* ]] || fail "the text screen is not yellow on blue again"

# Once more; Down ends the chart, and its scan code ('P') answers the
# question that follows: no, so the section ends.
t send-keys -t main a
wait_for "the chart once more" chart_shown
t send-keys -t main Down
wait_for_menu

t send-keys -t main c
wait_for_exit
expect_status 1
expect_restored

# A VLNOSKOP_GRAPHICS that names no presenter: one warning on stderr before
# the screen starts, and the terminal is asked as without it.
start tmux-256color 80 25 'VLNOSKOP_GRAPHICS=bogus exec "$BIN" 2>"$WORK/graphics.err"'
to_birth_date
[ "$(cat "$WORK/graphics.err")" = "vlnoskop: unknown VLNOSKOP_GRAPHICS value 'bogus' (not sixel, kitty or cells): the terminal is asked what it can show" ] ||
  fail "the warning: $(cat -v "$WORK/graphics.err")"
grep -q "Ptmux;" "$WORK/pane.log" && fail "the terminal was asked before the chart"
to_chart_question
t send-keys -t main a
wait_for "the chart after the probe" chart_shown
grep -q "Ptmux;" "$WORK/pane.log" || fail "the terminal was not asked"
t send-keys -t main n
wait_for "the question again after the chart" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
t send-keys -t main n
wait_for_menu
t send-keys -t main c
wait_for_exit
expect_status 1
[ "$(wc -l <"$WORK/graphics.err")" = 1 ] || fail "warned more than once: $(cat "$WORK/graphics.err")"
expect_restored
echo "ok"
