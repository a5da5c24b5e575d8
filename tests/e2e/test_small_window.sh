#!/bin/bash
# A window smaller than 80 x 25 shows a notice with the size needed and the
# size it has; the menu comes once the window is large enough, and resizing
# at any moment repaints it. A key typed at the notice waits for the page.
source "$(dirname "$0")/lib.sh"

start tmux-256color 80 24
wait_for "the Slovak notice" screen_has "Okno terminálu je príliš malé: treba aspoň 80 × 25 znakov, má len 80 × 24."
screen_has "80 × 25 needed, it has 80 × 24." || fail "no English notice"
screen_lacks "V L N O S K O P" || fail "the menu shows in a small window"
t resize-window -t main -x 80 -y 25
wait_for_menu

t resize-window -t main -x 79 -y 30
wait_for "the notice for 79 columns" screen_has "má len 79 × 30."
# Narrower: wrapped between words, each line from the first column.
t resize-window -t main -x 40 -y 12
wait_for "the notice at 40 × 12" screen_has "má len 40 × 12."
[ "$(screen_text | head -8)" = "Okno terminálu je príliš malé: treba
aspoň 80 × 25 znakov, má len 40 × 12.
Stlačené klávesy počkajú, kým bude okno
dosť veľké; Ctrl+C program ukončí.
The terminal window is too small:
80 × 25 needed, it has 40 × 12.
Keys you press will wait until the
window is big enough; Ctrl+C quits." ] || fail "the notice at 40 × 12: $(screen_text | head -8)"
# Too few rows for both languages: the short form says it all the same.
t resize-window -t main -x 40 -y 3
wait_for "the short notice at 40 × 3" screen_has "40 × 3. Klávesy počkajú na väčšie okno;"
screen_has "Ctrl+C ukončí program." || fail "the short notice without Ctrl+C: $(screen_text)"
t resize-window -t main -x 120 -y 40
wait_for_menu
t resize-window -t main -x 80 -y 25
wait_for_menu
row_is 8 "*           ****      ***       V L N O S K O P       ***       ****          *" ||
  fail "row 8 after resizing: $(row 8)"

# A key typed at the notice is kept for the page: the menu's C quits as
# soon as the menu is back.
t resize-window -t main -x 40 -y 12
wait_for "the notice at 40 × 12 again" screen_has "má len 40 × 12."
settled_size 40 12
t send-keys -t main c
sleep 0.3
exited && fail "the key typed at the notice answered a page not shown"
t resize-window -t main -x 80 -y 25
wait_for_exit
expect_status 1
expect_restored
echo "ok"
