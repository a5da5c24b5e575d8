#!/bin/bash
# A results file deleted while the program waits is not made again at the
# next group: reopening it is run-time error 2 (file not found), with the
# terminal given back and status 2. Item A at page 1's chart question, item
# B at the child sex question. Item A at page 2's (the last) chart question
# too, when the file is still open: the closing lines are not written into a
# file that has no name any more.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/results_file_steps.sh"

expect_file_not_found() {
  wait_for_exit
  expect_status 2
  expect_restored
  wait_for "the report" screen_has "Runtime error 2 at ResultsFile.Append."
  [ ! -e "$1" ] || fail "the deleted file was made again"
}

start tmux-256color 80 25
item_a_to_name_question 5.4.1995
type_name "$WORK/v.txt"
wait_for_chart_question
file_is_first_lines "$WORK/v.txt" "$EXAMPLE_FILE" 16
rm "$WORK/v.txt"
keys n
expect_file_not_found "$WORK/v.txt"
echo "ok: item A"

start tmux-256color 80 25
item_a_to_name_question 5.4.1995
type_name "$WORK/v.txt"
wait_for_chart_question
keys n
wait_for "page 2" row_is 4 "             KRITICKÝ  deň v  INTELEKTUÁLNOM cykle :  3. 4.1995"
wait_for_chart_question
file_is_first_lines "$WORK/v.txt" "$EXAMPLE_FILE" 19
rm "$WORK/v.txt"
keys n
wait_for_exit
expect_status 2
expect_restored
wait_for "the report" screen_has "Runtime error 2 at ResultsFile.Close."
[ ! -e "$WORK/v.txt" ] || fail "the deleted file was made again"
echo "ok: item A, the last chart question"

start tmux-256color 80 25
item_b_to_name_question
type_name "$WORK/p.txt"
item_b_couple_to_child_question
file_is_first_lines "$WORK/p.txt" "$COUPLE_AND_SEARCH_FILE" 20
rm "$WORK/p.txt"
keys a
wait_for "the conception year question" screen_has "Napíš predpokladaný rok počatia :"
keys 1995 Enter
expect_file_not_found "$WORK/p.txt"
echo "ok: item B"
