#!/bin/bash
# A window larger than 80 x 25: the page centred in it (an odd cell left
# over goes below and to the right), the cells around it blank in the
# terminal's own colours; the dialogue works there as at 80 x 25, and after
# a resize the page is centred again.
source "$(dirname "$0")/lib.sh"

# centred_at ROW COL: the menu's rows, as the pane shows them, from pane
# row ROW and column COL (from 0), with nothing but blanks in the default
# colours around them.
centred_at() {
  local r=$1 c=$2 text colours n margin
  text=$(screen_text)
  # tmux sets the default colours again where a row follows a coloured one.
  colours=$(screen_colours | cat -v | sed 's/\^\[\[39m//g; s/\^\[\[49m//g')
  margin=$(printf "%${c}s" '')
  [ "$(sed -n "$((r + 1))p" <<<"$text")" = "$margin* * * * * * * * * * * * *    Biorytmy pre každého     * * * * * * * * * * * * *" ] ||
    fail "row 1 not at $r,$c: $(sed -n "$((r + 1))p" <<<"$text")"
  [ "$(sed -n "$((r + 8))p" <<<"$text")" = "$margin*           ****      ***       V L N O S K O P       ***       ****          *" ] ||
    fail "row 8 not at $((r + 7)),$c"
  [ "$(sed -n "$((r + 25))p" <<<"$text")" = "$margin* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *" ] ||
    fail "row 25 not at $((r + 24)),$c"
  for n in $(seq 1 "$r") $(seq $((r + 26)) "$(pane '#{pane_height}')"); do
    [ -z "$(sed -n "${n}p" <<<"$text" | tr -d ' ')" ] || fail "pane row $n is not blank"
    [[ $(sed -n "${n}p" <<<"$colours") != *'^[[44m'* ]] || fail "pane row $n is blue"
  done
  [ "$c" -gt 0 ] || return 0
  for n in $(seq $((r + 1)) $((r + 25))); do
    [[ $(sed -n "${n}p" <<<"$colours") == "$margin^[[93m^[[44m"* ]] ||
      [[ $(sed -n "${n}p" <<<"$colours") == "$margin^[[44m^[[93m"* ]] ||
      fail "pane row $n: the margin is not blank in the default colours: $(sed -n "${n}p" <<<"$colours")"
  done
  # Right of the page: blanks, nothing in the page's colours.
  [ "$(sed -n "$((r + 8))p" <<<"$text" | cut -c "$((c + 81))"-)" = "" ] || fail "written right of the page"
}

start tmux-256color 100 30
wait_for_menu
# 10 columns on either side, 2 rows above and 3 below.
centred_at 2 10
[ "$(pane '#{cursor_x},#{cursor_y}')" = "47,23" ] || fail "the cursor is not at the page's row 22 column 38"

# The dialogue, page-relative, as at 80 x 25.
to_birth_date
t resize-window -t main -x 200 -y 60
wait_for_date_prompt 6
[ "$(page_origin)" = "17 60" ] || fail "origin at 200 x 60: $(page_origin)"
t resize-window -t main -x 81 -y 26
wait_for_date_prompt 6
[ "$(pane '#{cursor_x},#{cursor_y}')" = "13,5" ] || fail "at 81 x 26 the page is not at the top-left"
t resize-window -t main -x 100 -y 30
wait_for_date_prompt 6
to_chart_question
keys n
wait_for_menu
centred_at 2 10

t resize-window -t main -x 80 -y 25
wait_for_menu
centred_at 0 0
quit_from_menu
echo "ok"
