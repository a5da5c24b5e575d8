#!/bin/bash
# The chart in Unicode cells at window heights where its legend once broke
# (26 rows cut FYZICKÝ to one letter and lost CITOVÝ; 28 and 35 rows left a
# dot in it) and in a big window: each legend word whole, in its colour, no
# dot in the legend's rows, and the chart in the middle of the window.
# e2e-cases: 80x26 80x28 132x28 80x35 132x35
source "$(dirname "$0")/lib.sh"

# The words of a captured row, one per line, with their first column:
# "COL WORD". Braille cells and blanks part words.
words_of() {
  python3 -c '
import sys
row = sys.argv[1]
col, word = 0, ""
for i, ch in enumerate(row + " "):
    if ch == " " or 0x2800 <= ord(ch) <= 0x28FF:
        if word:
            print(col, word)
        word = ""
    else:
        if not word:
            col = i
        word += ch
' "$1"
}

legend_ok() {
  local cols=$1 rows=$2 s names cyklus n
  s=$(screen_text)
  names=$(grep -n 'FYZICK' <<<"$s" | head -1 | cut -d: -f1) || return 1
  [ -n "$names" ] || return 1
  [ "$(words_of "$(sed -n "${names}p" <<<"$s")" | cut -d' ' -f2 | tr '\n' ' ')" = "FYZICKÝ CITOVÝ INTELEKTUÁLNY " ] ||
    fail "$cols × $rows: the names: $(sed -n "${names}p" <<<"$s")"
  cyklus=$(grep -n 'CYKLUS' <<<"$s" | head -1 | cut -d: -f1)
  [ "$(words_of "$(sed -n "${cyklus}p" <<<"$s")" | cut -d' ' -f2 | tr '\n' ' ')" = "CYKLUS CYKLUS CYKLUS " ] ||
    fail "$cols × $rows: the cycles: $(sed -n "${cyklus}p" <<<"$s")"
  for n in "$names" "$cyklus"; do
    [[ $(sed -n "${n}p" <<<"$s") != *[⠁-⣿]* ]] || fail "$cols × $rows: a dot in the legend: $(sed -n "${n}p" <<<"$s")"
  done
  # The names in their colours: light green, light red, light blue.
  local coloured
  coloured=$(screen_colours | sed -n "${names}p")
  [[ $coloured == *$'\e[92m'FYZICKÝ* && $coloured == *$'\e[91m'CITOVÝ* && $coloured == *$'\e[94m'INTELEKTUÁLNY* ]] ||
    fail "$cols × $rows: the names' colours: $(cat -v <<<"$coloured")"
}

# The chart's cells, from its leftmost to its rightmost non-blank column,
# leave about as many columns free on either side (the axis starts 20 of
# the page's 640 pixels in: that much of the page's own margin is on the
# left).
centred() {
  local cols=$1 rows=$2
  screen_text | python3 -c '
import sys
cols = int(sys.argv[1])
lines = sys.stdin.read().split("\n")
used = [i for line in lines for i, ch in enumerate(line) if ch != " "]
left, right = min(used), max(used)
width = right - left + 1
margin = width * 20 // 620
free_right = cols - 1 - right
sys.exit(0 if abs((left - margin) - free_right) <= 2 else 1)
' "$cols" || fail "$cols × $rows: the chart is not centred: $(screen_text | head -12)"
}

for size in "80 26" "80 28" "132 28" "80 35" "132 35"; do
  read -r cols rows <<<"$size"
  wanted "${cols}x$rows" || continue
  start tmux-256color "$cols" "$rows" 'VLNOSKOP_GRAPHICS=cells exec "$BIN"'
  to_birth_date
  to_chart_question
  keys a
  wait_for "the chart at $cols × $rows" chart_cells_shown
  sleep 0.2
  legend_ok "$cols" "$rows"
  centred "$cols" "$rows"
  keys x
  wait_for "the question again after the chart" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
  keys n
  wait_for_menu
  quit_from_menu
done
echo "ok"
