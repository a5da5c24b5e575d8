#!/bin/bash
# Item B with a results file: each group is on disk as soon as it is
# complete. A signal (Ctrl+C, SIGTERM, SIGHUP, and SIGKILL, which the
# program cannot catch) at the child sex question after the couple's
# results leaves exactly the whole run's file cut after the couple (20
# lines); at the first match of a search, cut after that match (40 lines).
# e2e-cases: INT-child INT-match TERM-child TERM-match HUP-child HUP-match
# e2e-cases: KILL-child KILL-match
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/results_file_steps.sh"
MARK_AFTER=1

finish() {  # finish SIGNAL: the signal sent, the end checked
  send_signal "$1"
  if [ "$1" = KILL ]; then expect_killed; else expect_ended_by "$1"; fi
}

for sig in INT TERM HUP KILL; do
  if wanted "$sig-child"; then
    start tmux-256color 80 25
    item_b_to_name_question
    type_name "$WORK/p.txt"
    item_b_couple_to_child_question
    finish "$sig"
    file_is_first_lines "$WORK/p.txt" "$COUPLE_AND_SEARCH_FILE" 20
    echo "ok: $sig at the child sex question"
  fi

  wanted "$sig-match" || continue
  start tmux-256color 80 25
  item_b_to_name_question
  type_name "$WORK/p.txt"
  item_b_couple_to_child_question
  keys n
  wait_for "the continue question" screen_has "Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?"
  keys a
  from_mode_menu_to_search_minimum
  keys 100 Enter
  wait_for "the start date question" screen_has "Napíš začiatočný dátum hľadania."
  keys 1.1.2000 Enter
  wait_for "the end date question" screen_has "Napíš  konečný  dátum  hľadania."
  keys 31.1.2000 Enter
  wait_for "the first match's pause" screen_has "< Ak si prečítal, stlač klávesu >"
  finish "$sig"
  file_is_first_lines "$WORK/p.txt" "$COUPLE_AND_SEARCH_FILE" 40
  echo "ok: $sig at the first match"
done
echo "ok"
