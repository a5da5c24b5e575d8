#!/bin/bash
# A results file that cannot be written ends the program at once: the
# terminal is restored, "Runtime error N at P." is printed, and N is the
# exit status (101: disk write error). Here the file-size limit (ulimit -f 1:
# 512 bytes in sh's blocks) lets the name be created, and item B's couple
# fill the file until its agreement table, written at its close, does not fit.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/results_file_steps.sh"

# shellcheck disable=SC2016
start tmux-256color 80 25 'ulimit -f 1; exec "$BIN"'
item_b_to_name_question
type_name "$WORK/p.txt"
item_b_couple_dismissed

wait_for_exit
expect_status 101
expect_restored
wait_for "the report" screen_has "Runtime error 101 at "
screen_has "$BEFORE_LINE" || fail "the screen from before the program is not back"
report=$(screen_text | grep -F "Runtime error")
[ "$report" = "Runtime error 101 at ResultsFile.Close." ] || fail "report: $report"
# The couple's groups before the table stay: its first five lines, the last
# one (the woman's, with her sign) still without its line end.
cmp -s "$WORK/p.txt" <(head -n 5 "$COUPLE_AND_SEARCH_FILE" | head -c -2) ||
  fail "not the groups before the failed one: $(od -c "$WORK/p.txt" | tail -3)"
echo "ok: $report"
