#!/bin/bash
# The zsh completion in a real zsh, as a user meets it: the options of a
# command listed with descriptions that say what --kind and --only take, no
# option completed or listed after "--". The completion is the committed
# file beside the sources.
source "$(dirname "$0")/lib.sh"

command -v zsh >/dev/null || fail "zsh is missing: install the Debian package zsh"
COMPLETIONS=$(cd "$(dirname "$0")/../../completions" && pwd)

t new-session -d -s main -x 220 -y 40 "zsh -f"
t send-keys -t main "fpath=('$COMPLETIONS' \$fpath); autoload -Uz compinit; compinit -u -D; PS1='%% '; clear; echo ready" Enter
wait_for "zsh to load the completion" screen_has "ready"

# typed TEXT...: the keys typed after an empty line, then X, so that the
# line is read once zsh has answered every key before it.
typed() {
  t send-keys -t main C-u
  t send-keys -t main "$@" X
}
# The prompt's line that ends in the X.
line_with_x() { screen_text | grep -E '^% .*X$' | tail -1; }
line_is() { [ "$(line_with_x)" = "% $1" ]; }

typed 'vlnoskop days 1.1.2000 -- --o' Tab
wait_for "the line after --" screen_has "--oX"
line_is 'vlnoskop days 1.1.2000 -- --oX' || fail "an option was completed after --: $(line_with_x)"
screen_lacks "--only  --" || fail "an option was offered after --"

t send-keys -t main C-u 'clear' Enter
t send-keys -t main 'vlnoskop search --' Tab
wait_for "the options of search" screen_has "--kind"
screen_has "--kind    -- the agreement tested: A the emotional, B the intellectual, C the physical, D the full-agreement factor" ||
  fail "--kind's description"
t send-keys -t main C-u 'clear' Enter
t send-keys -t main 'vlnoskop days --' Tab
wait_for "the options of days" screen_has "--only"
screen_has "--only    -- only these categories: a comma-separated list of numbers 1 to 21 and names (critical, critical-p, ...)" ||
  fail "--only's description"
screen_lacks "see above" || fail "a description refers to a help that the menu does not show"
echo "PASS"
