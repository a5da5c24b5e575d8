#!/bin/bash
# A results file that cannot be created ends the program at once: the
# terminal is restored, "Runtime error N at P." is printed, and N is the
# exit status (3: path not found).
source "$(dirname "$0")/lib.sh"

start tmux-256color 80 25
wait_for_menu
t send-keys -t main a
wait_for "the section's title" screen_has "PROGRAM   VLNOSKOP"
t send-keys -t main n
wait_for "the birth date question" screen_has "Napíš dátum svojho narodenia"
t send-keys -t main 5.3.1990 Enter
wait_for "the start date question" screen_has "ENTER = dnešný dátum."
t send-keys -t main 5.3.1990 Enter
wait_for "the end date question" screen_has "ENTER =  o mesiac."
t send-keys -t main Enter
wait_for "the all-at-once question" screen_has "Chceš vyhľadať všetko naraz"
t send-keys -t main a
wait_for "the file question" screen_has "zaznačiť na disk"
t send-keys -t main a
wait_for "the file name question" screen_has "Napíš meno súboru :"
t send-keys -t main "$WORK/no-such-folder/vysledky.txt" Enter

wait_for_exit
expect_status 3
expect_restored
wait_for "the report" screen_has "Runtime error 3 at "
screen_has "$BEFORE_LINE" || fail "the screen from before the program is not back"
report=$(screen_text | grep -F "Runtime error")
[[ $report =~ ^Runtime\ error\ 3\ at\ .+\.$ ]] || fail "report: $report"
echo "ok: $report"
