#!/bin/bash
# The pixel chart inside tmux with passthrough on, and a mode of tmux's own
# over its pane: copy mode (prefix [ ... q) or the tree to choose a window
# from (prefix w). tmux draws the mode over the image and, leaving it, draws
# the pane again from its own grid, which holds no image; it sends no focus
# report for either. The program sees the mode in tmux's answer for its pane
# (asked every second while the chart shows) and draws the chart again when
# the pane is back, with focus-events on or off. No image reaches the
# terminal while the mode shows (it would lie over the mode). The program
# runs in an inner tmux in the test's pane; what reached the terminal tmux
# runs in is the outer pane's log.
# e2e-cases: sixel-copy-on sixel-copy-off kitty-copy-on sixel-tree-off
source "$(dirname "$0")/lib.sh"

COLS=100
ROWS=29
source "$(dirname "$0")/inner_tmux.sh"
in_mode() { [ "$(inner display -p -t prog:0.0 '#{pane_in_mode}')" = 1 ]; }
out_of_mode() { [ "$(inner display -p -t prog:0.0 '#{pane_in_mode}')" = 0 ]; }

for run in "sixel copy on" "sixel copy off" "kitty copy on" "sixel tree off"; do
  read -r graphics mode focus_events <<<"$run"
  wanted "$graphics-$mode-$focus_events" || continue
  what="$graphics/$mode/focus-events $focus_events"
  run_inner "$graphics" "$focus_events"
  to_birth_date
  to_chart_question
  at=$(log_size)
  keys a
  wait_for "$what: the first image" image_since "$at" "$graphics"

  for round in 1 2; do
    at=$(log_size)
    case $mode in
      copy) inner copy-mode -t prog:0.0 ;;
      tree) inner choose-tree -t prog:0.0 ;;
    esac
    wait_for "$what: the pane in the mode ($round)" in_mode
    # Longer than the program's second between two questions to tmux.
    sleep 1.5
    [ -z "$(images_since "$at" "$graphics")" ] ||
      fail "$what: an image written over the mode ($round)"
    at=$(log_size)
    case $mode in
      copy) inner send-keys -t prog:0.0 -X cancel ;;
      tree) inner send-keys -t prog:0.0 q ;;
    esac
    wait_for "$what: the pane out of the mode ($round)" out_of_mode
    wait_for "$what: the chart again after the mode ($round)" image_since "$at" "$graphics"
  done

  # The chart still takes its key, and the dialogue goes on.
  keys x
  wait_for "$what: the question again" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
  keys n
  wait_for "$what: the menu" screen_has "( C )  -  KONIEC."
  keys c
  wait_for "$what: the inner tmux to end" exited
  echo "ok: $what"
done
echo "ok"
