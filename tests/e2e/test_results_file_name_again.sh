#!/bin/bash
# A results-file name that cannot be created is said on the screen, two rows
# under the question, with a beep; the question is asked again and a good
# name goes on as if it had been the first. Item A: a name in a missing
# folder, then /dev/full (a disk that is always full); item B: a FIFO, which
# must not hold the program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/results_file_steps.sh"

QUESTION_ROW="                       Napíš meno súboru :"

# asked_again CAUSE: the cause on row 15, centred; the question on row 13
# empty again with the cursor after it.
asked_again() {
  local said="Súbor sa nedá vytvoriť: $1" blanks
  blanks=$(printf '%*s' $(((80 - ${#said}) / 2)) '')
  wait_for "the cause on row 15" row_is 15 "$blanks$said"
  wait_for "the question again" row_is 13 "$QUESTION_ROW"
  wait_for "the cursor after the question" cursor_is "44,12"
  row_is 14 "" || fail "row 14: '$(row 14)'"
}

start tmux-256color 80 25
item_a_to_name_question 5.4.1995
bells=$(bells_written)
type_name "$WORK/chýba/v.txt"
asked_again "priečinok neexistuje."
[ "$(bells_written)" -gt "$bells" ] || fail "no beep for the refused name"
[ ! -e "$WORK/chýba" ] || fail "the folder was made"
if [ -e /dev/full ]; then
  type_name /dev/full
  asked_again "disk je plný."
fi
type_name "$WORK/v.txt"
wait_for_chart_question
keys n
wait_for "page 2" row_is 4 "             KRITICKÝ  deň v  INTELEKTUÁLNOM cykle :  3. 4.1995"
wait_for_chart_question
keys n
wait_for_menu
quit_from_menu
cmp "$WORK/v.txt" "$EXAMPLE_FILE" || fail "the results file differs: $(od -c "$WORK/v.txt" | head)"
echo "ok: item A, a missing folder"

mkfifo "$WORK/fifo"
start tmux-256color 80 25
item_b_to_name_question
type_name "$WORK/fifo"
asked_again "nie je to obyčajný súbor."
type_name "$WORK/p.txt"
item_b_couple_to_child_question
file_is_first_lines "$WORK/p.txt" "$COUPLE_AND_SEARCH_FILE" 20
[ -p "$WORK/fifo" ] || fail "the FIFO was replaced"
echo "ok: item B, a FIFO"
