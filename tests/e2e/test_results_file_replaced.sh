#!/bin/bash
# A results file replaced while the program waits (by a link to another
# file, or by another file moved onto its name) takes no more groups: the
# reopen for page 2 finds that the name no longer means the file that was
# created, and that is run-time error 2 as for a deleted file, with the
# terminal given back and status 2. The other file is left untouched.
# e2e-cases: link file
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/results_file_steps.sh"

for how in link file; do
  wanted "$how" || continue
  start tmux-256color 80 25
  item_a_to_name_question 5.4.1995
  type_name "$WORK/v.txt"
  wait_for_chart_question
  file_is_first_lines "$WORK/v.txt" "$EXAMPLE_FILE" 16
  printf 'someone else\r\n' >"$WORK/other.txt"
  cp "$WORK/other.txt" "$WORK/other.expected"
  if [ "$how" = link ]; then
    rm "$WORK/v.txt"
    ln -s "$WORK/other.txt" "$WORK/v.txt"
  else
    cp "$WORK/other.txt" "$WORK/moved.txt"
    mv "$WORK/moved.txt" "$WORK/v.txt"
    cp "$WORK/v.txt" "$WORK/other.txt"
  fi
  keys n
  wait_for_exit
  expect_status 2
  expect_restored
  wait_for "the report" screen_has "Runtime error 2 at ResultsFile.Append."
  cmp "$WORK/other.txt" "$WORK/other.expected" || fail "$how: the other file was written to"
  cmp "$WORK/v.txt" "$WORK/other.expected" || fail "$how: the file now under the name was written to"
  rm -f "$WORK/v.txt" "$WORK/other.txt"
  echo "ok: replaced by a $how"
done
