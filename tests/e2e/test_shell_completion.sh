#!/bin/bash
# The completions in real shells, as a user meets them. bash: a file name
# with a blank completed as one word and a folder ended by "/", a value
# right after "--format=". zsh: the options of a command listed with
# descriptions that say what --kind and --only take, and no option completed
# or listed after "--". Both: the interactive program's --lang and its
# languages. The completions are the committed files beside the
# sources.
# e2e-cases: bash zsh
source "$(dirname "$0")/lib.sh"

COMPLETIONS=$(cd "$(dirname "$0")/../../completions" && pwd)
mkdir -p "$WORK/files/sub dir"
: >"$WORK/files/my chart.png"

# typed TEXT...: the keys typed after an empty line, then X, so that the
# line is read once the shell has answered every key before it.
typed() {
  t send-keys -t main C-u
  t send-keys -t main "$@" X
}
# A line of the screen that is exactly TEXT (not the command that prints it).
screen_line() { screen_text | grep -qxF -- "$1"; }
# The prompt's line that ends in the X.
line_with_x() { screen_text | grep -E '^% .*X$' | tail -1; }
expect_line() {  # expect_line WHAT LINE
  wait_for "$1" screen_has "${2%X}"
  [ "$(line_with_x)" = "% $2" ] || fail "$1: $(line_with_x)"
}

if wanted bash; then
  t new-session -d -s main -x 200 -y 30 "cd '$WORK/files' && bash --norc --noprofile"
  t send-keys -t main "source '$COMPLETIONS/vlnoskop'; PS1='% '; clear; echo ready" Enter
  wait_for "bash to load the completion" screen_line ready
  typed 'vlnoskop chart 1.1.2000 --png my' Tab
  expect_line "a name with a blank" 'vlnoskop chart 1.1.2000 --png my\ chart.png X'
  typed 'vlnoskop chart 1.1.2000 --png=su' Tab
  expect_line "a folder after --png=" 'vlnoskop chart 1.1.2000 --png=sub\ dir/X'
  typed 'vlnoskop chart 1.1.2000 --png "my' Tab
  expect_line "a quoted name" 'vlnoskop chart 1.1.2000 --png "my chart.png" X'
  typed 'vlnoskop agreement --format=cs' Tab
  expect_line "a value after --format=" 'vlnoskop agreement --format=csv X'
  typed 'vlnoskop --lang e' Tab
  expect_line "a language after --lang" 'vlnoskop --lang en X'
  t kill-server
fi

if wanted zsh; then
  command -v zsh >/dev/null || fail "zsh is missing: install the Debian package zsh"
  t new-session -d -s main -x 220 -y 40 "zsh -f"
  t send-keys -t main "fpath=('$COMPLETIONS' \$fpath); autoload -Uz compinit; compinit -u -D; PS1='%% '; clear; echo ready" Enter
  wait_for "zsh to load the completion" screen_line ready
  typed 'vlnoskop days 1.1.2000 -- --o' Tab
  expect_line "the line after --" 'vlnoskop days 1.1.2000 -- --oX'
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
  # The interactive program's own options, --lang with its languages.
  t send-keys -t main C-u 'clear' Enter
  typed 'vlnoskop --la' Tab
  expect_line "--lang at the top level" 'vlnoskop --lang=X'
  typed 'vlnoskop --lang e' Tab
  expect_line "a language after --lang" 'vlnoskop --lang en X'
  typed 'vlnoskop --lang=c' Tab
  expect_line "a language after --lang=" 'vlnoskop --lang=cs X'
fi
echo PASS
