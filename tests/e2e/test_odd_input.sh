#!/bin/bash
# Odd input through the real binary: dates at and beyond the limits of their
# fields, a file name longer than the 255 characters it may hold, letters the
# code page lacks, broken UTF-8, a thousand keys pasted at once and escape
# sequences cut in half. Wrong dates are wiped and asked again, nothing hangs or crashes, and
# the screen shows what the dialogue says it shows.
source "$(dirname "$0")/lib.sh"

# type_date ROW TEXT: TEXT typed at the date question on ROW (and echoed).
type_date() {
  literal "$2"
  wait_for_date_prompt "$1" "$2"
}
# refused ROW TEXT: TEXT and Enter are wiped and the same question waits.
refused() {
  type_date "$1" "$2"
  keys Enter
  wait_for_date_prompt "$1"
}
# accepted ROW TEXT NEXT_ROW: TEXT is taken; the next question waits on NEXT_ROW.
accepted() {
  type_date "$1" "$2"
  keys Enter
  wait_for_date_prompt "$3"
  row_is "$1" "       ??? - $2" || fail "row $1 after $2: $(row "$1")"
}

# The chart page in Unicode cells in place of the text screen.
chart_page_up() {
  [[ $(screen_text) == *[⠁-⣿]* ]] && screen_lacks "Chceš si pozrieť"
}

start tmux-256color 80 25 'cd "$WORK"; VLNOSKOP_GRAPHICS=cells exec "$BIN"'
to_birth_date
# 0.0.0 and 256.256.65536 (day and month 0 after their 8 bits, year 0 after
# its 16) are no dates; the largest year is a birth year like any other.
refused 6 "0.0.0"
refused 6 "256.256.65536"
accepted 6 "1.1.32767" 10
# Today and the smallest year lie before that birth date: refused.
keys Enter
wait_for_date_prompt 10
refused 10 "1.1.-32768"
accepted 10 "31.12.32767" 14
# A month after 31.12.32767 has no year: Enter is refused like a date
# before the start, and the end date is asked again.
keys Enter
wait_for_date_prompt 14
screen_lacks "Chceš vyhľadať" || fail "Enter after 31.12.32767 was taken"
type_date 14 "31.12.32767"
keys Enter
wait_for "the all-at-once question" screen_has "Chceš vyhľadať všetko naraz"
row_is 14 "       ??? - 31.12.32767" || fail "row 14: $(row 14)"
keys a
wait_for "the file question" screen_has "zaznačiť na disk"
keys a
wait_for "the file name question" row_is 13 "                       Napíš meno súboru :"
# 300 characters typed: the first 255 are the name, the rest are not taken.
name300=$(printf 'n%.0s' $(seq 300))
name255=${name300:0:255}
literal "$name300"
# 44 columns of question, then the name over four rows (36 + 80 + 80 + 59).
wait_for "the name's last row" row_is 16 "${name255:0:59}"
row_is 13 "                       Napíš meno súboru :  ${name255:0:36}" || fail "row 13: $(row 13)"
cursor_is "59,15" || fail "the cursor after 255 characters: $(cursor)"
keys Enter
# The one day, 364 days after the birth date, is a critical emotional day.
wait_for "the chart question" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
row_is 4 "             KRITICKÝ  deň v  CITOVOM        cykle : 31.12.32767" || fail "row 4: $(row 4)"
# The chart of the 33 days from 31.12.32767 on.
keys a
wait_for "the chart from 31.12.32767" chart_page_up
# Its dates run on past the last day of the largest year.
for text in "31.12." "10.1." "20.1." "30.1."; do
  screen_has "$text" || fail "the chart from 31.12.32767 lacks $text"
done
keys n
wait_for "the question after the chart" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
keys n
wait_for_menu
[ -f "$WORK/$name255" ] || fail "no file with the 255-character name: $(ls "$WORK")"
printf '\r\n             KRITICK\x9d  de\xa4 v  CITOVOM        cykle : 31.12.32767\r\n\r\n\r\n\r\n' \
  >"$WORK/expected"
cmp "$WORK/expected" "$WORK/$name255" || fail "the results file: $(od -c "$WORK/$name255" | head)"
echo "ok: the largest year, a 300-character file name"

# The smallest year as birth and start date: the listing begins with the
# triple critical birth day; the end date defaults to a month later.
keys a
wait_for "the section's title" screen_has "PROGRAM   VLNOSKOP"
keys n
wait_for_date_prompt 6
accepted 6 "1.1.-32768" 10
accepted 10 "1.1.-32768" 14
keys Enter
wait_for "the all-at-once question" screen_has "Chceš vyhľadať všetko naraz"
row_is 14 "       ??? - 1.2.-32768" || fail "the default end date: $(row 14)"
keys a
wait_for "the file question" screen_has "zaznačiť na disk"
keys n
wait_for "the chart question" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
row_is 5 " 3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle: 1. 1.-32768" ||
  fail "row 5: $(row 5)"
keys a
wait_for "the chart from 1.1.-32768" chart_page_up
screen_has "1.1." || fail "the chart's first date"
keys n
wait_for "the question after the chart" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
keys n
wait_for_menu
echo "ok: the smallest year"

# A thousand keys pasted at the menu, none of them a menu letter, letters
# the code page lacks among them: all are taken and ignored.
baseline=$(settled_snapshot)
paste=""
for i in $(seq 100); do paste+="xyz0123€ő\\"; done
literal "$paste"
stays_as "$baseline"
# Escape sequences cut in half are the Escape key and characters, which the
# menu ignores; the letter typed after them is the menu's answer again.
keys Escape
literal "["
stays_as "$baseline"
keys Escape
literal "O"
stays_as "$baseline"
keys A
wait_for "the section's title" screen_has "PROGRAM   VLNOSKOP"
keys n
wait_for_date_prompt 6

# In a date: letters the code page lacks are ignored, one it has is echoed.
type_date 6 "5"
literal "€ő"
literal "ž"
wait_for_date_prompt 6 "5ž"
# The halves of escape sequences are echoed as what they are: the Escape
# key (the PC's arrow glyph) and characters.
keys Escape
literal "["
wait_for_date_prompt 6 "5ž←["
literal "A"
wait_for_date_prompt 6 "5ž←[A"
keys Escape
literal "O"
wait_for_date_prompt 6 "5ž←[A←O"
# Broken UTF-8 costs no other key: a byte that starts no character is
# dropped and the key after it kept; a character cut between two reads (a
# moment apart) is put together; a lead byte that the next byte cannot
# continue is dropped and that byte kept.
t send-keys -t main -H ff 31
wait_for_date_prompt 6 "5ž←[A←O1"
t send-keys -t main -H c3
sleep 0.2
t send-keys -t main -H a1 32
wait_for_date_prompt 6 "5ž←[A←O1á2"
t send-keys -t main -H c3 33
wait_for_date_prompt 6 "5ž←[A←O1á23"
keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
wait_for_date_prompt 6
# A thousand keys pasted into the date: the first 100 are the line (the
# date and 92 letters, from column 14 over the end of row 6 onto row 7),
# the rest are not taken. The date is valid; Enter leaves the cursor on the
# row it is on, so the next question follows one row lower than usual.
paste="5.3.1990"
for i in $(seq 992); do paste+="x"; done
printf '%s' "$paste" | t load-buffer -
t paste-buffer -t main
line=${paste:0:100}
wait_for "the pasted date's end" row_is 7 "${line:67}"
row_is 6 "       ??? - ${line:0:67}" || fail "row 6: $(row 6)"
cursor_is "33,6" || fail "the cursor after 100 characters: $(cursor)"
keys Enter
wait_for_date_prompt 10
row_is 9 "       Napíš začiatočný dátum výpočtu ( dd.mm.rrrr ), ENTER = dnešný dátum." ||
  fail "row 9: $(row 9)"
row_is 7 "${line:67}" || fail "row 7: $(row 7)"
echo "ok: pasted keys, foreign letters, broken UTF-8, cut escapes"

# The start date question still takes a date, and the program ends as usual.
accepted 10 "5.3.1990" 14
keys Enter
wait_for "the all-at-once question" screen_has "Chceš vyhľadať všetko naraz"
keys a
wait_for "the file question" screen_has "zaznačiť na disk"
keys n
wait_for "the chart question" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
keys n
wait_for_menu
# A thousand keys again, the last one C: it is the one that quits.
paste=""
for i in $(seq 999); do paste+="x"; done
literal "${paste}c"
wait_for_exit
expect_status 1
expect_restored

# 300 letters of two UTF-8 bytes each as the file name: 255 are kept, and
# their name on disk (510 bytes) is longer than a file name may be: the
# program says so under the question, asks again, and goes on with a
# shorter name.
start tmux-256color 80 25 'cd "$WORK"; exec "$BIN"'
to_birth_date
accepted 6 "5.3.1990" 10
accepted 10 "5.3.1990" 14
keys Enter
wait_for "the all-at-once question" screen_has "Chceš vyhľadať všetko naraz"
keys a
wait_for "the file question" screen_has "zaznačiť na disk"
keys a
wait_for "the file name question" row_is 13 "                       Napíš meno súboru :"
letters=$(printf 'ž%.0s' $(seq 300))
literal "$letters"
wait_for "the name's last row" row_is 16 "${letters:0:59}"
keys Enter
wait_for "the cause" row_is 15 "                  Súbor sa nedá vytvoriť: meno je príliš dlhé."
wait_for "the question again" row_is 13 "                       Napíš meno súboru :"
for r in 14 16; do row_is $r "" || fail "row $r not wiped: '$(row $r)'"; done
literal "kratke.txt"
keys Enter
wait_for "the chart question" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
keys n
wait_for_menu
quit_from_menu
[ -s "$WORK/kratke.txt" ] || fail "no results file under the shorter name"
echo "ok: a name too long for the disk, then a shorter one"
