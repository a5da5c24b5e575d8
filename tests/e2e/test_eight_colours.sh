#!/bin/bash
# On an 8-colour terminal the bright yellow text is bold brown (33), which
# such terminals draw as yellow, on blue (44).
source "$(dirname "$0")/lib.sh"

start screen 80 25
wait_for_menu
sgr=$(screen_colours | cat -v | grep -o '\^\[\[[0-9;]*m' | sort | tr '\n' ' ')
[ "$sgr" = "^[[1m ^[[33m ^[[44m " ] || fail "colours: $sgr"
t send-keys -t main C
wait_for_exit
expect_status 1
expect_restored
echo "ok"
