#!/bin/bash
# A results file that cannot be created ends the program at once: the
# terminal is restored, "Runtime error N at P." is printed, and N is the
# exit status (3: path not found).
source "$(dirname "$0")/lib.sh"

start tmux-256color 80 25
to_birth_date
to_file_question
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
