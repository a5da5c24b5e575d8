#!/bin/bash
# A paste as tmux gives it to a program that asked for bracketed paste: at a
# date question only the first line is typed (no line end with it, so the
# question still waits for Enter); at the menu (a question of one key) it
# answers nothing. Bracketed paste is asked for at the start and turned off
# again at the end.
source "$(dirname "$0")/lib.sh"

paste() {
  t set-buffer -b clip -- "$1"
  t paste-buffer -p -d -b clip -t main
}
paste_modes() { grep -ao $'\e\\[?2004[hl]' "$WORK/pane.log" | tr -d '\033' | tr '\n' ' '; }

start tmux-256color 80 25
wait_for_menu
[[ $(paste_modes) == '[?2004h ' ]] || fail "bracketed paste not asked for: $(paste_modes)"

# At the menu a paste of "c" (KONIEC) answers nothing.
baseline=$(snapshot)
paste c
stays_as "$baseline"

to_birth_date
paste $'5.3.1990\n6.3.1991\n7.3.1992'
wait_for_date_prompt 6 "5.3.1990"
sleep 0.3
wait_for_date_prompt 6 "5.3.1990"
screen_lacks "6.3.1991" || fail "the second line was typed"
screen_lacks "Napíš dátum, od ktorého" || fail "the paste's line end answered the question"
# The paste is typed like keys: Backspace and more keys edit it.
keys BSpace 1 Enter
wait_for_date_prompt 10
screen_has "5.3.1991" || fail "the edited date is not on the screen"

# A paste longer than the line: only what fits (100 characters) is typed.
ones() { screen_text | tr -cd 1 | wc -c; }
before=$(ones)
paste "$(printf '1%.0s' $(seq 1 5000))"
typed_all_that_fits() { [ $(($(ones) - before)) = 100 ]; }
wait_for "the long paste typed" typed_all_that_fits
sleep 0.3
typed_all_that_fits || fail "more than the line's room typed: $(($(ones) - before))"

keys C-c
wait_for_exit
expect_restored
[[ $(paste_modes) == '[?2004h [?2004l ' ]] || fail "bracketed paste not turned off: $(paste_modes)"
echo "ok"
