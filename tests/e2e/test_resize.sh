#!/bin/bash
# Resizing the window below 80 x 25 and back, and many resizes in a burst,
# at the menu, in line input (a date and the file name) and on the chart
# page: nothing crashes, the screen comes back exactly as it was (text,
# colours, cursor), and a half-typed line is kept.
source "$(dirname "$0")/lib.sh"

# The sizes of one burst: below, at and above 80 x 25, ending on 80 x 25.
burst() {
  local i
  for i in $(seq 1 49); do
    t resize-window -t main -x $((30 + (i * 7) % 70)) -y $((8 + (i * 5) % 30))
  done
  t resize-window -t main -x 80 -y 25
  settled_size 80 25
}

# too_small_and_back BASELINE WHAT: below 80 x 25 in each direction and back;
# then the burst. Each time the screen comes back as BASELINE.
too_small_and_back() {
  local baseline=$1 what=$2 size cols rows
  for size in "79 25" "80 24" "40 12"; do
    read -r cols rows <<<"$size"
    t resize-window -t main -x "$cols" -y "$rows"
    if [ "$what" != "the chart" ]; then
      wait_for "$what: the notice at $cols × $rows" screen_has "má len $cols × $rows."
    else
      wait_for "$what: at $cols × $rows" chart_fits "$cols" "$rows"
    fi
    t resize-window -t main -x 80 -y 25
    wait_for "$what: the screen back after $cols × $rows" is_snapshot "$baseline"
  done
  burst
  wait_for "$what: the screen back after the burst" is_snapshot "$baseline"
  exited && fail "$what: the program ended"
  return 0
}
is_snapshot() { [ "$(snapshot)" = "$1" ]; }
# The chart page at that size: the chart is drawn for any size (there is no
# notice), so all that shows is the pane's size and the dots still there.
chart_fits() {
  [ "$(pane '#{pane_width}x#{pane_height}')" = "$1x$2" ] && [[ $(screen_text) == *[⠁-⣿]* ]]
}

start tmux-256color 80 25 'cd "$WORK"; VLNOSKOP_GRAPHICS=cells exec "$BIN"'
wait_for_menu
too_small_and_back "$(settled_snapshot)" "the menu"
# The menu still answers.
keys a
wait_for "the section's title" screen_has "PROGRAM   VLNOSKOP"
# Resized in the pause after the information question: the pause ends as
# usual and the birth date question comes.
keys n
burst
wait_for_date_prompt 6
screen_has "Napíš dátum svojho narodenia" || fail "not the birth date question"

# A half-typed date is kept and completed.
literal "5.3."
wait_for_date_prompt 6 "5.3."
too_small_and_back "$(settled_snapshot)" "a date"
literal "1990"
wait_for_date_prompt 6 "5.3.1990"
keys Enter
wait_for_date_prompt 10
keys 5.3.1990 Enter
wait_for_date_prompt 14
keys Enter
wait_for "the all-at-once question" screen_has "Chceš vyhľadať všetko naraz"
keys a
wait_for "the file question" screen_has "zaznačiť na disk"
keys a
wait_for "the file name question" row_is 13 "                       Napíš meno súboru :"

# A half-typed file name is kept: the file gets the whole name.
literal "vysledky"
wait_for "the typed name" row_is 13 "                       Napíš meno súboru :  vysledky"
too_small_and_back "$(settled_snapshot)" "the file name"
literal ".txt"
wait_for "the typed name" row_is 13 "                       Napíš meno súboru :  vysledky.txt"
keys Enter
wait_for "the chart question" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
[ -f "$WORK/vysledky.txt" ] || fail "no file vysledky.txt: $(ls "$WORK")"

# The chart page, drawn again for each size.
keys a
wait_for "the chart" chart_cells_shown
too_small_and_back "$(settled_snapshot)" "the chart"
keys x
wait_for "the question again after the chart" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
keys n
wait_for_menu
quit_from_menu
echo "ok"
