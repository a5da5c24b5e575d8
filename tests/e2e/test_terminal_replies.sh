#!/bin/bash
# What a terminal sends of itself reaches no question: replies cut at every
# byte with their rest late, mouse and position reports, colour replies, and
# paste marks in every wrong place. At the menu (where c would end the
# program and b start a section) and at a date question (which writes every
# key it gets), nothing is typed, the program stays at its question, and a
# key typed while a reply waits for its rest is the key it was.
# e2e-cases: menu_replies menu_key_meanwhile date_replies date_cut_reports paste_marks
source "$(dirname "$0")/lib.sh"

# send TEXT: TEXT's bytes as the terminal would write them ($'...' escapes).
send() { t send-keys -t main -H $(printf '%s' "$1" | od -An -tx1); }
# in_pieces TEXT CUT: TEXT in two writes, the second 0.3 s after the first
# (0.1 s after a lone ESC, so that on an idle machine it is no Escape key;
# the menu ignores an Escape key, and date_answer_after_lone_esc takes
# either).
in_pieces() {
  send "${1:0:$2}"
  if [ "$2" = 1 ]; then sleep 0.1; else sleep 0.3; fi
  send "${1:$2}"
}
# At a date question on row 6 after in_pieces with a lone ESC first: the
# line holds TYPED, and an "←" before it when the ESC was the Escape key.
# Which it was the clock decides (its rest later than a lone ESC waits, as
# on a loaded machine it may be, however short the sleep), and either is
# right; nothing of the rest is typed. The "←" is erased again.
date_answer_after_lone_esc() {
  local typed=$1
  wait_for "the answer line with ${typed:-nothing} typed" \
    eval "row_is 6 '       ??? - $typed' || row_is 6 '       ??? - ←$typed'"
  if row_is 6 "       ??? - ←$typed"; then
    local i
    for ((i = 0; i <= ${#typed}; i++)); do keys BSpace; done
    wait_for_date_prompt 6
    literal "$typed"
  fi
  wait_for_date_prompt 6 "$typed"
}
# Still at the menu, as it was: nothing typed, nothing answered.
still_at_menu() {
  sleep 0.3
  stays_as "$1"
  exited && fail "the program ended: $2"
  screen_has "PROGRAM   VLNOSKOP" && fail "a section began: $2"
  return 0
}

DA1=$'\e[?62;22c'
REPORTS=(
  $'\e[<0;10;5M\e[<0;10;5m'           # a click, as the newer mouse reports say it
  $'\e[M !"'                          # and as the old ones do
  $'\e[12;40R'                        # the cursor's position
  $'\e]11;rgb:bbbb/cccc/aaaa\e\\'      # the background colour, with b and c in it
  $'\e]11;rgb:bbbb/cccc/aaaa\a'
  $'\eP>|XTerm(388)\e\\'
  $'\e[>41;388;0c'
  "$DA1"
)

start tmux-256color 80 25

if wanted menu_replies; then
  wait_for_menu
  baseline=$(settled_snapshot)
  for r in "${REPORTS[@]}"; do
    send "$r"
    still_at_menu "$baseline" "$(cat -v <<<"$r")"
  done
  # The device attributes cut at every byte, the rest a moment later.
  for ((cut = 1; cut < ${#DA1}; cut++)); do
    in_pieces "$DA1" "$cut"
    still_at_menu "$baseline" "cut at $cut"
  done
  # Long after any question to the terminal, its rest seconds late.
  send $'\e[?6'
  sleep 2.5
  send "2c"
  still_at_menu "$baseline" "the rest 2.5 s late"
  quit_from_menu
fi

if wanted menu_key_meanwhile; then
  wait_for_menu
  # A reply cut short, the menu's A typed while it waits, then its rest:
  # the section begins, and the reply's c does not end it.
  send $'\e[?6'
  sleep 0.2
  keys a
  wait_for "the section's title" screen_has "PROGRAM   VLNOSKOP"
  send "2c"
  keys n
  wait_for_date_prompt 6
  exited && fail "the reply's rest ended the program"
  keys C-c
  wait_for_exit
fi

if wanted date_replies; then
  to_birth_date
  for r in "${REPORTS[@]}"; do
    send "$r"
    sleep 0.2
    wait_for_date_prompt 6
  done
  # The first cut, with a letter after it that shows when the rest has
  # been taken.
  in_pieces "$DA1" 1
  keys x
  date_answer_after_lone_esc x
  keys BSpace
  wait_for_date_prompt 6
  for ((cut = 2; cut < ${#DA1}; cut++)); do
    in_pieces "$DA1" "$cut"
    sleep 0.2
    wait_for_date_prompt 6
  done
  # A letter typed while a reply waits for its rest is written; the rest
  # is not.
  send $'\e[<0;10'
  sleep 0.2
  keys x
  sleep 0.2
  send $';5M'
  wait_for_date_prompt 6 "x"
  sleep 0.3
  wait_for_date_prompt 6 "x"
  keys Enter
  wait_for_date_prompt 6
  keys C-c
  wait_for_exit
fi

if wanted date_cut_reports; then
  to_birth_date
  # Reports without a private marker and the old mouse report (whose bytes
  # hold the menu's letters), cut at every byte, their rest late: nothing
  # is written. The x typed after each shows that all before it is read.
  for r in $'\e[12;40R' $'\e[4;325;480t' $'\e[M #%' $'\e[Mabc'; do
    for ((cut = 1; cut < ${#r}; cut++)); do
      in_pieces "$r" "$cut"
      keys x
      wait_for_date_prompt 6 "x"
      keys Enter
      wait_for_date_prompt 6
    done
  done
  # The rest a second late; a key typed while the start waits is written,
  # the rest is not.
  send $'\e[4;325;'
  sleep 1
  send '480t'
  send $'\e[12;'
  sleep 0.2
  keys x
  sleep 0.2
  send '40R'
  keys y
  wait_for_date_prompt 6 "xy"
  # The Enter typed while a mouse report waits for its bytes takes the
  # line; the bytes are no key.
  send $'\e[M'
  sleep 0.2
  keys Enter
  sleep 0.2
  send ' #%'
  keys z
  wait_for_date_prompt 6 "z"
  keys C-c
  wait_for_exit
fi

if wanted paste_marks; then
  to_birth_date
  # Each paste is no date, so that Enter wipes it and asks again.
  # An end mark after the paste's end, a start mark inside it.
  send $'\e[200~ab\e[200~cd\e[201~'
  send $'\e[201~'
  wait_for_date_prompt 6 "abcd"
  sleep 0.3
  wait_for_date_prompt 6 "abcd"
  keys Enter
  wait_for_date_prompt 6
  # The end mark 1.5 s late: the paste has ended by then; the mark is
  # still no text.
  send $'\e[200~late'
  sleep 1.5
  send $'\e[201~'
  wait_for_date_prompt 6 "late"
  sleep 0.3
  wait_for_date_prompt 6 "late"
  keys Enter
  wait_for_date_prompt 6
  # The start mark cut after each of its bytes: its lines answer nothing
  # (its line end would take the line, the n's the questions after).
  paste=$'\e[200~first.txt\rn\rn\r\e[201~'
  for cut in 1 2 3 4 5 6; do
    in_pieces "$paste" "$cut"
    if [ "$cut" = 1 ]; then
      date_answer_after_lone_esc "first.txt"
    fi
    wait_for_date_prompt 6 "first.txt"
    sleep 0.3
    wait_for_date_prompt 6 "first.txt"
    keys Enter
    wait_for_date_prompt 6
  done
  keys C-c
  wait_for_exit
fi
echo "ok"
