#!/bin/bash
# The pixel chart inside tmux with passthrough on, in a window that is split,
# resized and left: tmux writes a passed image wherever its terminal's
# cursor is (in the active pane), so the program shows the chart only while
# its pane has the focus (focus reports, CSI ? 1004 h) and again when the
# focus comes back. Nothing of it starts outside its own pane; a kitty
# image is deleted when the focus goes. Where tmux sends no focus reports
# (focus-events off, its default) the program asks tmux whether its pane is
# the active one instead. The program runs in an inner tmux
# in the test's pane, as in the passthrough test; where each image starts
# is read from what reached the outer pane (the terminal tmux runs in).
# e2e-cases: sixel-on kitty-on sixel-off kitty-off
source "$(dirname "$0")/lib.sh"

COLS=100
ROWS=29
source "$(dirname "$0")/inner_tmux.sh"
# The program's pane: "LEFT TOP WIDTH HEIGHT".
program_pane() { inner display -p -t prog:0.0 '#{pane_left} #{pane_top} #{pane_width} #{pane_height}'; }

# The cell ("COL ROW" in the pane, from 0) where the page centred in the
# program's pane begins, as the pane's size in cells and pixels gives it: a
# sixel image at its own size (the terminal here tells no sixel limit),
# kitty enlarged by the largest whole factor that fits, either shrunk where
# less fits, the last row left free.
page_cell() {
  python3 - "$(inner display -p -t prog:0.0 '#{pane_tty}')" "$1" <<'PY'
import fcntl, struct, sys, termios
with open(sys.argv[1], 'rb') as tty:
    rows, cols, xpix, ypix = struct.unpack('HHHH', fcntl.ioctl(tty, termios.TIOCGWINSZ, b'\0' * 8))
known = xpix >= cols and ypix >= rows
cw, ch = (xpix // cols, ypix // rows) if known else (8, 16)
aw, ah = cols * cw, (rows - 1) * ch
whole = min(aw // 640, ah // 480)
if whole >= 1:
    f = min(whole if known else 1, 1 if sys.argv[2] == 'sixel' else 8)
    iw, ih = 640 * f, 480 * f
else:
    iw = max(min(aw, ah * 640 // 480), 1)
    ih = max(iw * 480 // 640, 1)
print((aw - iw) // 2 // cw, (ah - ih) // 2 // ch)
PY
}

# expect_in_own_pane OFFSET KIND WHAT: every image since OFFSET starts in
# the program's pane, at the cell where the page centred in it begins.
expect_in_own_pane() {
  local since=$1 kind=$2 what=$3 left top w h col row want_col want_row
  read -r left top w h <<<"$(program_pane)"
  read -r want_col want_row <<<"$(page_cell "$kind")"
  while read -r col row; do
    [ -n "$col" ] || continue
    [ "$col" = $((left + want_col)) ] && [ "$row" = $((top + want_row)) ] ||
      fail "$what: an image at $col,$row; the program's pane is $w × $h at $left,$top, the page's cell $((left + want_col)),$((top + want_row))"
  done <<<"$(images_since "$since" "$kind")"
}

for run in "sixel on" "kitty on" "sixel off" "kitty off"; do
  read -r graphics focus_events <<<"$run"
  wanted "$graphics-$focus_events" || continue
  run_inner $graphics $focus_events
  to_birth_date
  to_chart_question
  at=$(log_size)
  keys a
  wait_for "$graphics/$focus_events: the first image" image_since "$at" $graphics
  sleep 0.3
  expect_in_own_pane "$at" $graphics "$graphics/$focus_events: the first chart"

  # Ctrl+b %: the window split, the new pane active. The program's pane
  # lost the focus: nothing of the chart is written to the terminal, and a
  # kitty image is deleted.
  at=$(log_size)
  inner split-window -h -t prog:0.0
  sleep 1
  [ -z "$(images_since "$at" $graphics)" ] ||
    fail "$graphics/$focus_events: an image written after the split at $(images_since "$at" $graphics | head -1)"
  if [ $graphics = kitty ]; then
    [ -n "$(images_since "$at" delete)" ] || fail "kitty: the image not deleted when the focus went"
  fi

  # Back to the program's pane: the chart again, in its own (narrower) pane.
  at=$(log_size)
  inner select-pane -t prog:0.0
  wait_for "$graphics/$focus_events: the chart again with the focus" image_since "$at" $graphics
  sleep 0.3
  expect_in_own_pane "$at" $graphics "$graphics/$focus_events: back in its pane"

  # The pane resized while it has the focus: painted again to the new size.
  at=$(log_size)
  inner resize-pane -t prog:0.0 -x 70
  wait_for "$graphics/$focus_events: the chart after the resize" image_since "$at" $graphics
  sleep 0.3
  expect_in_own_pane "$at" $graphics "$graphics/$focus_events: after the resize"

  # Another window and back: the pane comes back with the chart, no key
  # needed.
  inner new-window -d -t prog:1
  inner select-window -t prog:1
  # (Without focus-events tmux is asked every second.)
  sleep 1.5
  at=$(log_size)
  inner select-window -t prog:0
  wait_for "$graphics/$focus_events: the chart after the window came back" image_since "$at" $graphics
  sleep 0.3
  expect_in_own_pane "$at" $graphics "$graphics/$focus_events: the window back"

  # The neighbour closed again (the page needs the whole width); a key
  # still ends the chart, and focus reports are turned off with it.
  inner kill-pane -t prog:0.1
  inner kill-window -t prog:1
  keys x
  wait_for "$graphics/$focus_events: the question again" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
  off() { grep -aq $'\e\\[?1004l' "$WORK/inner.log"; }
  wait_for "$graphics/$focus_events: focus reports off" off
  keys n
  wait_for "$graphics/$focus_events: the menu" screen_has "( C )  -  KONIEC."
  keys c
  wait_for "$graphics/$focus_events: the inner tmux to end" exited
  echo "ok: $graphics, focus-events $focus_events"
done
echo "ok"
