#!/bin/bash
# Odd input in menu item B through the real binary: birth dates that are no
# dates and those of the smallest and largest years, conception years far
# beyond any calendar (255 digits of a 300-digit line, -32768, the largest
# 32-bit number in hexadecimal), minimum percentages out of range and in
# hexadecimal. Wrong entries are wiped and asked again, every other entry
# gives its screen; nothing hangs or crashes.
source "$(dirname "$0")/lib.sh"

SEPARATOR="  I---------I------------I------------I------------I------------I------------I"

# The child sex table on the screen: its frame and twelve month rows of 78
# columns, each cell one of the four verdicts.
sex_table_shown() {
  row_is 8 "$SEPARATOR" && row_is 10 "$SEPARATOR" && row_is 23 "$SEPARATOR" || return 1
  local month text
  for month in 1 2 3 4 5 6 7 8 9 10 11 12; do
    text=$(row $((10 + month)))
    [ ${#text} = 78 ] || return 1
    [[ $text =~ ^\ \ I\ +$month\.\ \ \ (I\ \ (Chlapec\ \ \ |Dievča\ \ \ \ |Dvojičky\ \ |Neurčité\ \ )){5}I$ ]] ||
      return 1
  done
}
# conception_year TEXT: the table for that year, then back to the question.
conception_year() {
  keys a
  wait_for "the year question" row_is 15 "                   Napíš predpokladaný rok počatia :"
  literal "$1"
  keys Enter
  wait_for "the table for the year '$1'" sex_table_shown
  keys x
  wait_for "the child sex question again" screen_has "Chceš vedieť, aké pohlavie bude mať Vaše dieťa (A/N) ?"
}

start tmux-256color 80 25 'cd "$WORK"; exec "$BIN"'
wait_for_menu
keys b
wait_for "the section's title" screen_has "Chceš si prečítať úvodný text (A/N) ?"
keys n
wait_for "the file question" screen_has "Chceš si zistené údaje zaznačiť na disk (A/N) ?"
keys n
wait_for "the mode menu" screen_has "Chceš tento program použiť na :"

# Mode A: the woman's date on row 9, the answer from column 35.
keys a
wait_for "the woman's date question" screen_has "Kedy sa narodila žena (dd.mm.rrrr) ?"
for text in 0.0.0 256.256.65536; do
  literal "$text"
  wait_for "$text typed" row_is 9 "                            ??? - $text"
  keys Enter
  wait_for "$text wiped" row_is 9 "                            ??? -"
  wait_for "the cursor back" cursor_is "34,8"
done
screen_lacks "Kedy sa narodil muž" || fail "a wrong date was taken"
keys 1.1.-32768 Enter
wait_for "the man's date question" row_is 15 "                            ??? -"
keys 31.12.32767 Enter
wait_for "the couple's results" row_is 23 "                      < Ak si prečítal/a, stlač klávesu >"
row_is 4 "               Muž  sa  narodil : 31.12.32767   Znamenie :  KOZOROŽEC" || fail "row 4: $(row 4)"
row_is 6 "               Žena sa narodila :  1. 1.-32768   Znamenie :  KOZOROŽEC" || fail "row 6: $(row 6)"
row_is 9 "                  ******************************************" || fail "row 9: $(row 9)"
row_is 19 "                ***********************************************" || fail "row 19: $(row 19)"
[[ $(row 14) =~ ^\ +\*\ \ Zhoda\ vo\ Fyzickom\ +cykle\ :\ +[0-9]+\.[0-9][0-9]\ %\ \ \*$ ]] ||
  fail "row 14: $(row 14)"
keys x
wait_for "the child sex question" screen_has "Chceš vedieť, aké pohlavie bude mať Vaše dieťa (A/N) ?"

# 300 digits: the line holds 255 (from column 54 of row 15 to column 68 of
# row 18); their number is beyond 32 bits, so the year is 0.
keys a
wait_for "the year question" row_is 15 "                   Napíš predpokladaný rok počatia :"
digits=$(printf '9%.0s' $(seq 300))
literal "$digits"
wait_for "the year's last row" row_is 18 "${digits:0:68}"
row_is 15 "                   Napíš predpokladaný rok počatia : ${digits:0:27}" || fail "row 15: $(row 15)"
cursor_is "68,17" || fail "the cursor after 255 digits: $(cursor)"
keys Enter
wait_for "the table for 255 digits" sex_table_shown
keys x
wait_for "the child sex question again" screen_has "Chceš vedieť, aké pohlavie bude mať Vaše dieťa (A/N) ?"
conception_year "-32768"
conception_year '$7FFFFFFF'
conception_year "rok"
keys n
wait_for "the continue question" row_is 14 "           Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?"
echo "ok: mode A"

# The search: a minimum out of range is wiped, one in hexadecimal is taken.
keys a
wait_for "the mode menu again" screen_has "Chceš tento program použiť na :"
from_mode_menu_to_search_minimum
for text in 300 -5 101 '$65'; do
  literal "$text"
  wait_for "$text typed" row_is 8 "                ??? - $text"
  keys Enter
  wait_for "$text wiped" row_is 8 "                ??? -"
done
literal '$64'
keys Enter
wait_for "the start date question" screen_has "Napíš začiatočný dátum hľadania."
row_is 8 "                ??? - 100 %" || fail "the minimum \$64: $(row 8)"
keys 1.1.2000 Enter
wait_for "the end date question" screen_has "Napíš  konečný  dátum  hľadania."
keys 31.1.2000 Enter
wait_for "the first match" row_is 4 "                           Žena sa narodila : 1.1.2000"
keys x
wait_for "the second match" row_is 4 "                           Žena sa narodila : 24.1.2000"
keys x
wait_for "the continue question after the search" \
  row_is 6 "           Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?"
keys n
wait_for_menu
quit_from_menu
echo "ok"
