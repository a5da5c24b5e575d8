#!/bin/bash
# Menu item B as a user types it, with a results file: mode A for a woman
# born 1.1.2000 and a man born 24.1.2000 (23 days apart), no child sex
# table, then a search for a woman for a man born 1.1.2000, physical
# agreement of at least 100 %, candidates 1.1.2000 to 31.1.2000 (two
# matches: 1.1.2000 and 24.1.2000). The file on disk is complete after
# every group of lines, and at the end it is byte for byte the expected
# file (Kamenický bytes, CR LF). C at the menu quits with status 1.
source "$(dirname "$0")/lib.sh"

EXPECTED="$(cd "$(dirname "$0")/../data/partner" && pwd)/e2e_couple_and_search.txt"
RESULTS=$WORK/partneri.txt

# on_disk_lines N: the file on disk is exactly the expected file's first N
# lines.
on_disk_lines() {
  local n=$1
  cmp -s "$RESULTS" <(head -n "$n" "$EXPECTED") ||
    fail "the results file is not the expected first $n lines: $(od -c "$RESULTS" | tail -5)"
}
table_rows_are() {  # table_rows_are WHAT PHYSICAL EMOTIONAL INTELLECTUAL FACTOR
  local what=$1
  row_is 9 "                  ******************************************" || fail "$what, row 9: '$(row 9)'"
  row_is 10 "                   ***  VÝPOČET  VHODNOSTI  PARTNEROV  ***" || fail "$what, row 10: '$(row 10)'"
  row_is 14 "                *  Zhoda vo Fyzickom        cykle : $2 %  *" || fail "$what, row 14: '$(row 14)'"
  row_is 15 "                *  Zhoda v  Citovom         cykle : $3 %  *" || fail "$what, row 15: '$(row 15)'"
  row_is 16 "                *  Zhoda v  Intelektuálnom  cykle : $4 %  *" || fail "$what, row 16: '$(row 16)'"
  row_is 18 "                *  Faktor  Úplnej  zhody          : $5 %  *" || fail "$what, row 18: '$(row 18)'"
  row_is 19 "                ***********************************************" || fail "$what, row 19: '$(row 19)'"
}

start tmux-256color 80 25
wait_for_menu
t send-keys -t main b
wait_for "the section's title" screen_has "Chceš si prečítať úvodný text (A/N) ?"
row_is 6 "                *******  VÝPOČET  VHODNOSTI  PARTNEROV  *******" || fail "title, row 6: '$(row 6)'"
t send-keys -t main n
wait_for "the file question" screen_has "Chceš si zistené údaje zaznačiť na disk (A/N) ?"
t send-keys -t main a
wait_for "the file name question" screen_has "Napíš meno súboru :"
t send-keys -t main -l "$RESULTS"
t send-keys -t main Enter
wait_for "the mode menu" screen_has "Chceš tento program použiť na :"
[ -e "$RESULTS" ] || fail "no results file after naming it"
[ -s "$RESULTS" ] && fail "the results file is not empty before any result"

# Mode A: the woman first, then the man.
t send-keys -t main a
wait_for "the woman's date question" screen_has "Kedy sa narodila žena (dd.mm.rrrr) ?"
t send-keys -t main 1.1.2000 Enter
wait_for "the man's date question" screen_has "Kedy sa narodil muž (dd.mm.rrrr) ?"
t send-keys -t main 24.1.2000 Enter
wait_for "the couple's results" row_is 23 "                      < Ak si prečítal/a, stlač klávesu >"
# The man's line comes first; one-digit days and months get a blank.
row_is 4 "               Muž  sa  narodil : 24. 1.2000   Znamenie :  VODNÁR" || fail "row 4: '$(row 4)'"
row_is 6 "               Žena sa narodila :  1. 1.2000   Znamenie :  KOZOROŽEC" || fail "row 6: '$(row 6)'"
table_rows_are "the couple" 100.00 " 64.29" " 39.39" " 67.89"
t send-keys -t main x
wait_for "the child sex question" screen_has "Chceš vedieť, aké pohlavie bude mať Vaše dieťa (A/N) ?"
t send-keys -t main n
wait_for "the continue question" row_is 14 "           Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?"
on_disk_lines 20

# The search, in the same results file.
t send-keys -t main a
wait_for "the mode menu again" screen_has "Chceš tento program použiť na :"
t send-keys -t main b
wait_for "the sex question" screen_has "Chceš hľadať vhodnú Ženu alebo Muža (Z/M) ?"
t send-keys -t main z
wait_for "the known man's date question" row_is 20 "         Kedy sa narodil muž (dd.mm.rrrr) ?"
t send-keys -t main 1.1.2000 Enter
wait_for "the agreement kind question" screen_has "Akú zhodu chceš zistiť ?"
on_disk_lines 23
t send-keys -t main c
wait_for "the minimum question" screen_has "Akú minimálnu zhodu požaduješ (%) ?"
t send-keys -t main 100 Enter
wait_for "the start date question" screen_has "Napíš začiatočný dátum hľadania."
row_is 8 "                ??? - 100 %" || fail "the minimum, row 8: '$(row 8)'"
t send-keys -t main 1.1.2000 Enter
wait_for "the end date question" screen_has "Napíš  konečný  dátum  hľadania."
t send-keys -t main 31.1.2000 Enter

pause_text="                       < Ak si prečítal, stlač klávesu >"
wait_for "the first match" screen_has "$pause_text"
row_is 4 "                           Žena sa narodila : 1.1.2000" || fail "match 1, row 4: '$(row 4)'"
row_is 6 "                             Znamenie :  KOZOROŽEC" || fail "match 1, row 6: '$(row 6)'"
table_rows_are "match 1" 100.00 100.00 100.00 100.00
on_disk_lines 40
t send-keys -t main x
wait_for "the second match" row_is 4 "                           Žena sa narodila : 24.1.2000"
wait_for "the second match's pause" screen_has "$pause_text"
row_is 6 "                              Znamenie :  VODNÁR" || fail "match 2, row 6: '$(row 6)'"
table_rows_are "match 2" 100.00 " 64.29" " 39.39" " 67.89"
t send-keys -t main x
wait_for "the continue question after the search" \
  row_is 6 "           Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?"
t send-keys -t main n
wait_for_menu

t send-keys -t main c
wait_for_exit
expect_status 1
expect_restored
cmp "$RESULTS" "$EXPECTED" || fail "the results file differs: $(od -c "$RESULTS" | head -20)"
echo "ok"
