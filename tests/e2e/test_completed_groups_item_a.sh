#!/bin/bash
# Item A with a results file: page 1's summary is on disk as soon as it is
# complete. A signal at page 2's chart question (Ctrl+C, SIGTERM, SIGHUP,
# and SIGKILL, which the program cannot catch) leaves exactly the file of a
# whole run cut after page 2's summary; a signal at page 1's question, the
# file cut after page 1's.
# e2e-cases: INT-1 INT-2 TERM-1 TERM-2 HUP-1 HUP-2 KILL-1 KILL-2
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/results_file_steps.sh"
MARK_AFTER=1

for sig in INT TERM HUP KILL; do
  for page in 1 2; do
    wanted "$sig-$page" || continue
    start tmux-256color 80 25
    item_a_to_name_question 5.4.1995
    type_name "$WORK/v.txt"
    wait_for_chart_question
    if [ "$page" = 2 ]; then
      keys n
      wait_for "page 2" row_is 4 "             KRITICKÝ  deň v  INTELEKTUÁLNOM cykle :  3. 4.1995"
      wait_for_chart_question
    fi
    send_signal "$sig"
    if [ "$sig" = KILL ]; then expect_killed; else expect_ended_by "$sig"; fi
    # The empty line and page 1's summary: 16 lines; page 2's: 3 more.
    file_is_first_lines "$WORK/v.txt" "$EXAMPLE_FILE" $((page == 1 ? 16 : 19))
    echo "ok: $sig at page $page's chart question"
  done
done
echo "ok"
