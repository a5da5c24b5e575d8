#!/bin/bash
# Another writer at the results file while the program waits at a chart
# question: a second run of the program in another terminal that creates
# the same name in the same folder and goes through the whole worked
# example, or a truncate, or an append. The program's next group, at the
# reopen for page 2 or, at the last page, through the file kept open, is
# run-time error 2 as for a file swapped for another: nothing of it is
# written, the terminal is given back, the status is 2, and the other
# writer's bytes are left as they were.
# e2e-cases: second truncate append second_at_end
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/results_file_steps.sh"

# The second run, in a session of its own on the same server.
on_second() { t capture-pane -p -t second | grep -qF -- "$1"; }
second_row_is() { [ "$(t capture-pane -p -t second | sed -n "$1p")" = "$2" ]; }
second_keys() { t send-keys -t second "$@"; }
second_waits_for() { wait_for "the second run: $1" on_second "$1"; }
second_run() {
  rm -f "$WORK/second.status"
  t new-session -d -s second -x 80 -y 25 \
    "sh -c '\"\$0\"; echo \$? >\"\$1/second.status.tmp\"; mv \"\$1/second.status.tmp\" \"\$1/second.status\"; exec sleep 600' '$BIN' '$WORK'"
  wait_for "the second run's menu" second_row_is 22 "$MENU_ROW_22"
  second_keys a
  second_waits_for "PROGRAM   VLNOSKOP"
  second_keys n
  second_waits_for "Napíš dátum svojho narodenia"
  second_keys 1.3.1995 Enter
  wait_for "the second run's start date question" second_row_is 10 "       ??? -"
  second_keys 1.3.1995 Enter
  wait_for "the second run's end date question" second_row_is 14 "       ??? -"
  second_keys 5.4.1995 Enter
  second_waits_for "Chceš vyhľadať všetko naraz"
  second_keys a
  second_waits_for "zaznačiť na disk"
  second_keys a
  second_waits_for "Napíš meno súboru :"
  t send-keys -t second -l -- "$WORK/v.txt"
  second_keys Enter
  wait_for "the second run's first chart question" second_row_is 24 "$CHART_QUESTION"
  second_keys n
  wait_for "the second run's page 2 filed" test "$(wc -l <"$WORK/v.txt")" -ge 19
  wait_for "the second run's last chart question" second_row_is 24 "$CHART_QUESTION"
  second_keys n
  wait_for "the second run's menu again" second_row_is 22 "$MENU_ROW_22"
  second_keys c
  wait_for "the second run to end" test -e "$WORK/second.status"
  [ "$(cat "$WORK/second.status")" = 1 ] || fail "the second run ended with $(cat "$WORK/second.status")"
  cmp -s "$WORK/v.txt" "$EXAMPLE_FILE" || fail "the second run's file is not the worked example"
}

for how in second truncate append second_at_end; do
  wanted "$how" || continue
  start tmux-256color 80 25
  item_a_to_name_question 5.4.1995
  type_name "$WORK/v.txt"
  wait_for_chart_question
  file_is_first_lines "$WORK/v.txt" "$EXAMPLE_FILE" 16
  place=ResultsFile.Append
  case $how in
    second) second_run ;;
    truncate) truncate -s 0 "$WORK/v.txt" ;;
    append) echo X >>"$WORK/v.txt" ;;
    second_at_end)
      # Page 2's summary is filed and the file stays open for the closing
      # lines that come after the last chart question.
      keys n
      wait_for "page 2 filed" test "$(wc -l <"$WORK/v.txt")" -ge 19
      wait_for_chart_question
      second_run
      place=ResultsFile.Close
      ;;
  esac
  cp "$WORK/v.txt" "$WORK/theirs"
  keys n
  wait_for_exit
  expect_status 2
  expect_restored
  wait_for "the report" screen_has "Runtime error 2 at $place."
  cmp "$WORK/v.txt" "$WORK/theirs" || fail "$how: the other writer's bytes were changed"
  t kill-session -t second 2>/dev/null || true
  rm -f "$WORK/v.txt"
  echo "ok: $how"
done
