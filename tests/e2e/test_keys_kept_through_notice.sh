#!/bin/bash
# Keys typed while the "window too small" notice shows are kept and reach
# the dialogue once the page is back: a birth date begun as 1.3., the window
# shrunk to 70 x 20, 19 typed at the notice, the window enlarged, 95 and
# Enter: the date is 1.3.1995, not 1.3.95. A whole date and its Enter typed
# at the notice are answered once the page is back.
source "$(dirname "$0")/lib.sh"

shrink_to_notice() {
  t resize-window -t main -x 70 -y 20
  wait_for "the notice" screen_has "it has 70 × 20."
  settled_size 70 20
}
enlarge() {
  t resize-window -t main -x 80 -y 25
  settled_size 80 25
}

start tmux-256color 80 25
to_birth_date
literal "1.3."
wait_for_date_prompt 6 "1.3."
shrink_to_notice
literal "19"
sleep 0.2
enlarge
wait_for_date_prompt 6 "1.3.19"
literal "95"
keys Enter
wait_for_date_prompt 10
row_is 6 "       ??? - 1.3.1995" || fail "the birth date: $(row 6)"

# The start date typed whole at the notice, Enter included.
shrink_to_notice
literal "1.3.1995"
keys Enter
sleep 0.2
enlarge
wait_for_date_prompt 14
row_is 10 "       ??? - 1.3.1995" || fail "the start date: $(row 10)"
t send-keys -t main C-c
wait_for_exit
expect_status 130
expect_restored
echo "ok"
