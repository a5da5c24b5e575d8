#!/bin/bash
# A results file that cannot be written ends the program at once: the
# terminal is restored, "Runtime error N at P." is printed, and N is the
# exit status (101: disk write error, on a full disk).
source "$(dirname "$0")/lib.sh"

start tmux-256color 80 25
to_birth_date
to_file_question
t send-keys -t main a
wait_for "the file name question" screen_has "Napíš meno súboru :"
t send-keys -t main /dev/full Enter

wait_for_exit
expect_status 101
expect_restored
wait_for "the report" screen_has "Runtime error 101 at "
screen_has "$BEFORE_LINE" || fail "the screen from before the program is not back"
report=$(screen_text | grep -F "Runtime error")
[ "$report" = "Runtime error 101 at ResultsFile.Close." ] || fail "report: $report"
echo "ok: $report"
