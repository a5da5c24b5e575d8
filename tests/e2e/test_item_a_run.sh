#!/bin/bash
# One whole run of menu item A with a results file, as a user types it:
# born 1.3.1995, days 1.3.1995 to 5.4.1995, all kinds, a file. Page 1 shows
# its findings with the Slovak letters intact, the chart is seen once in
# cells and gives back the page summary, the file on disk holds exactly
# the two page summaries in Kamenický bytes with CR LF, and C at the menu
# quits with status 1.
source "$(dirname "$0")/lib.sh"

EXPECTED="$(cd "$(dirname "$0")/../data/biorhythm" && pwd)/example_1995.txt"
RESULTS=$WORK/výsledky.txt
CHART_QUESTION="              <  Chceš si pozrieť grafické zobrazenie (A/N) ? >"

# The chart in cells whatever the terminal answers; $BIN is the wrapper's.
# shellcheck disable=SC2016
start tmux-256color 80 25 'VLNOSKOP_GRAPHICS=cells exec "$BIN"'
wait_for_menu
t send-keys -t main a
wait_for "the section's title" screen_has "PROGRAM   VLNOSKOP"
t send-keys -t main n
wait_for "the birth date question" screen_has "Napíš dátum svojho narodenia"
t send-keys -t main 1.3.1995 Enter
wait_for "the start date question" screen_has "ENTER = dnešný dátum."
t send-keys -t main 1.3.1995 Enter
wait_for "the end date question" screen_has "ENTER =  o mesiac."
t send-keys -t main 5.4.1995 Enter
wait_for "the all-at-once question" screen_has "Chceš vyhľadať všetko naraz"
row_is 14 "       ??? - 5.4.1995" || fail "row 14: $(row 14)"
t send-keys -t main a
wait_for "the file question" screen_has "zaznačiť na disk"
t send-keys -t main a
wait_for "the file name question" screen_has "Napíš meno súboru :"
# The name is typed as UTF-8 and reaches the file system as typed.
t send-keys -t main -l "$RESULTS"
t send-keys -t main Enter

wait_for "page 1's chart question" row_is 24 "$CHART_QUESTION"
# Page 1 as the terminal shows it: the triple critical day, the single
# days with their labels (accents and the ň of "deň" as UTF-8), the last
# finding on row 18 and nothing below it until the question.
page1=(
  ""
  " 3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle: 1. 3.1995"
  ""
  "             POZITÍVNY deň vo FYZICKOM       cykle :  7. 3.1995"
  "             POZITÍVNY deň v  CITOVOM        cykle :  8. 3.1995"
  "             POZITÍVNY deň v  INTELEKTUÁLNOM cykle :  9. 3.1995"
  "             KRITICKÝ  deň vo FYZICKOM       cykle : 13. 3.1995"
)
for i in "${!page1[@]}"; do
  row_is $((4 + i)) "${page1[$i]}" || fail "page 1, row $((4 + i)): '$(row $((4 + i)))'"
done
row_is 16 "             NEGATÍVNY deň v  INTELEKTUÁLNOM cykle : 26. 3.1995" ||
  fail "page 1, row 16: '$(row 16)'"
row_is 18 "             POZITÍVNY deň vo FYZICKOM       cykle : 30. 3.1995" ||
  fail "page 1, row 18: '$(row 18)'"
for r in 1 2 3 19 20 21 22 23 25; do
  row_is $r "" || fail "page 1, row $r is not empty: '$(row $r)'"
done
# What is on disk at any moment is the expected file's beginning. The file
# is created before the scan; a page summary is written when its page's
# question is first shown and reaches the disk at the next reopen, so page
# 1's summary is there by the time page 2's question is shown.
on_disk_so_far() {
  cmp -s -n "$(stat -c %s "$RESULTS")" "$RESULTS" "$EXPECTED" ||
    fail "the results file so far is not the expected beginning: $(od -c "$RESULTS" | head)"
}
[ -s "$RESULTS" ] || fail "no results file at page 1's question"
on_disk_so_far

# Yes: the chart in cells; any key brings the page summary back (its own
# spelling "FYZYCKOM") with the question below it.
t send-keys -t main a
wait_for "the chart" screen_has "INTELEKTUÁLNY"
screen_lacks "Chceš si pozrieť" || fail "the text screen shows through the chart"
t send-keys -t main x
wait_for "page 1's summary after the chart" row_is 24 "$CHART_QUESTION"
row_is 5 "${page1[1]}" || fail "summary, row 5: '$(row 5)'"
row_is 10 "             KRITICKÝ  deň vo FYZYCKOM       cykle : 13. 3.1995" ||
  fail "summary, row 10: '$(row 10)'"
screen_lacks "INTELEKTUÁLNY" || fail "the chart's legend left on the text screen"

t send-keys -t main n
wait_for "page 2" row_is 4 "             KRITICKÝ  deň v  INTELEKTUÁLNOM cykle :  3. 4.1995"
wait_for "page 2's chart question" row_is 24 "$CHART_QUESTION"
wait_for "page 1's summary on disk" grep -q '30\. 3\.1995' "$RESULTS"
on_disk_so_far
row_is 6 "             POZITÍVNY deň v  CITOVOM        cykle :  5. 4.1995" ||
  fail "page 2, row 6: '$(row 6)'"
t send-keys -t main n
wait_for_menu

t send-keys -t main c
wait_for_exit
expect_status 1
expect_restored
cmp "$RESULTS" "$EXPECTED" || fail "the results file differs: $(od -c "$RESULTS" | head -20)"
echo "ok"
