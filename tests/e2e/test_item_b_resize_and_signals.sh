#!/bin/bash
# Menu item B under resizing and signals: the window made smaller than
# 80 x 25 and back, and a burst of resizes, in the line input of the minimum
# percentage and at the pause after a search match (the half-typed number is
# kept, the screen comes back as it was); then SIGTERM at that pause and
# Ctrl+C in a half-typed birth date end the program by that signal with the
# terminal restored.
source "$(dirname "$0")/lib.sh"
MARK_AFTER=1

is_snapshot() { [ "$(snapshot)" = "$1" ]; }
# too_small_and_back WHAT: the screen comes back after 40 x 12, 79 x 25 and
# a burst of 50 sizes.
too_small_and_back() {
  local what=$1 baseline i
  baseline=$(settled_snapshot)
  t resize-window -t main -x 40 -y 12
  wait_for "$what: the notice" screen_has "má len 40 × 12."
  t resize-window -t main -x 80 -y 25
  wait_for "$what: the screen back" is_snapshot "$baseline"
  t resize-window -t main -x 79 -y 25
  wait_for "$what: the notice" screen_has "má len 79 × 25."
  for i in $(seq 1 49); do
    t resize-window -t main -x $((30 + (i * 7) % 70)) -y $((8 + (i * 5) % 30))
  done
  t resize-window -t main -x 80 -y 25
  settled_size 80 25
  wait_for "$what: the screen back after the burst" is_snapshot "$baseline"
}

# To the search's minimum question: a woman sought for a man born 1.1.2000,
# by the physical agreement.
to_minimum_question() {
  wait_for_menu
  keys b
  wait_for "the section's title" screen_has "Chceš si prečítať úvodný text (A/N) ?"
  keys n
  wait_for "the file question" screen_has "Chceš si zistené údaje zaznačiť na disk (A/N) ?"
  keys n
  wait_for "the mode menu" screen_has "Chceš tento program použiť na :"
  from_mode_menu_to_search_minimum
}

start tmux-256color 80 25
to_minimum_question
literal "5"
wait_for "5 typed" row_is 8 "                ??? - 5"
too_small_and_back "the minimum"
literal "0"
keys Enter
wait_for "the start date question" screen_has "Napíš začiatočný dátum hľadania."
row_is 8 "                ??? - 50 %" || fail "the minimum after resizing: $(row 8)"
# One candidate, the known man's own birth day: a match.
keys 1.1.2000 Enter
wait_for "the end date question" screen_has "Napíš  konečný  dátum  hľadania."
keys 1.1.2000 Enter
wait_for "the match" screen_has "< Ak si prečítal, stlač klávesu >"
row_is 4 "                           Žena sa narodila : 1.1.2000" || fail "the match: $(row 4)"
too_small_and_back "the match"
kill -s TERM "$(program_pid)"
expect_ended_by TERM
echo "ok: resizing, SIGTERM at a match"

start tmux-256color 80 25
wait_for_menu
keys b
wait_for "the section's title" screen_has "Chceš si prečítať úvodný text (A/N) ?"
keys n
wait_for "the file question" screen_has "Chceš si zistené údaje zaznačiť na disk (A/N) ?"
keys n
wait_for "the mode menu" screen_has "Chceš tento program použiť na :"
keys a
wait_for "the woman's date question" row_is 9 "                            ??? -"
literal "24.12."
wait_for "the half-typed date" row_is 9 "                            ??? - 24.12."
keys C-c
expect_ended_by INT
echo "ok"
