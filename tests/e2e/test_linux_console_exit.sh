#!/bin/bash
# TERM=linux has no alternate screen: the program's screen is the
# terminal's own. Quitting from the menu in a window larger than the page
# leaves the terminal's own colours and a cleared screen, the shell's next
# line at the top (no black 80 x 25 box where the page stood); at 80 x 25
# too.
# e2e-cases: 100x30 132x43 80x25
source "$(dirname "$0")/lib.sh"
MARK_AFTER=1

# Only the shell's line after the program, at the top, in the default
# colours (tmux writes a colour only where a cell has one).
cleared_for_the_shell() {
  local text colours
  text=$(screen_text)
  [ "$(head -1 <<<"$text")" = "$AFTER_LINE" ] || return 1
  [ -z "$(tail -n +2 <<<"$text" | tr -d ' \n')" ] || return 1
  colours=$(screen_colours)
  [[ $colours != *$'\e['*4[0-7]m* && $colours != *$'\e['*10[0-7]m* ]]
}

for size in "100 30" "132 43" "80 25"; do
  read -r cols rows <<<"$size"
  wanted "${cols}x$rows" || continue
  start linux "$cols" "$rows"
  wait_for_menu
  quit_from_menu
  wait_for "$cols × $rows: the shell's line after the program" screen_has "$AFTER_LINE"
  cleared_for_the_shell ||
    fail "$cols × $rows: not a cleared screen in the terminal's colours: $(screen_colours | cat -v | head -30)"
  echo "ok: $cols × $rows"
done
echo "ok"
