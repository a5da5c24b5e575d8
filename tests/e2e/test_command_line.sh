#!/bin/bash
# --help (also -h) and --version print to stdout and exit 0, with or without a
# terminal; any other argument is named on stderr, with the usage line after
# it, and status 2;
# without a terminal the program says so on stderr and exits 2, writing
# nothing to the terminal side.
source "$(dirname "$0")/lib.sh"

out=$WORK/out
err=$WORK/err

check() {  # check WHAT EXPECTED_STATUS COMMAND...
  local what=$1 expected=$2 rc=0
  shift 2
  "$@" >"$out" 2>"$err" </dev/null || rc=$?
  [ "$rc" = "$expected" ] || fail "$what: status $rc, expected $expected"
}
lines() { wc -l <"$1"; }

check "--help" 0 "$BIN" --help
grep -q '^Usage: vlnoskop' "$out" || fail "--help: $(cat "$out")"
cp "$out" "$out.help"
check "-h" 0 "$BIN" -h
cmp -s "$out" "$out.help" || fail "-h is not the --help text"
grep -q 'VLNOSKOP_GRAPHICS' "$out" || fail "--help does not name VLNOSKOP_GRAPHICS"
[ -s "$err" ] && fail "--help wrote to stderr"

cp "$out" "$WORK/help"
check "-h" 0 "$BIN" -h
cmp -s "$out" "$WORK/help" || fail "-h is not --help: $(cat "$out")"

check "--version" 0 "$BIN" --version
grep -qx 'vlnoskop [0-9.]*' "$out" || fail "--version: $(cat "$out")"
[ "$(lines "$out")" = 1 ] || fail "--version is not one line"

# What was wrong, then the usage line.
while IFS='|' read -r bad said; do
  # shellcheck disable=SC2086
  check "argument $bad" 2 "$BIN" $bad
  [ -s "$out" ] && fail "argument $bad wrote to stdout"
  [ "$(lines "$err")" = 2 ] || fail "argument $bad: not two lines on stderr: $(cat "$err")"
  [ "$(head -1 "$err")" = "vlnoskop: $said" ] || fail "argument $bad: $(head -1 "$err")"
  [[ $(tail -1 "$err") == 'usage: vlnoskop'* ]] || fail "argument $bad: $(tail -1 "$err")"
done <<'EOF'
--bogus|unknown option '--bogus'
-x|unknown option '-x'
--quiet x|unexpected argument 'x'
--help --version|unexpected argument '--version'
EOF

# A first word that is no option is meant as a command: one that names none
# is said to be none, in one line, with the commands that are.
check "a word that names no command" 2 "$BIN" serach
[ -s "$out" ] && fail "serach wrote to stdout"
[ "$(cat "$err")" = "vlnoskop: 'serach' is no command (the commands: days, agreement, child, search, chart, help; see vlnoskop help)" ] ||
  fail "serach: $(cat "$err")"

check "no terminal" 2 "$BIN"
[ -s "$out" ] && fail "no terminal: wrote to stdout"
[ "$(lines "$err")" = 1 ] || fail "no terminal: not one line on stderr"
grep -q 'terminal' "$err" || fail "no terminal: $(cat "$err")"

# In a terminal: --help the same; output or input redirected: status 2,
# and the terminal is left alone.
start tmux-256color 80 25 'exec "$BIN" --help'
wait_for_exit
expect_status 0
screen_has "Usage: vlnoskop" || fail "--help in a terminal"

start tmux-256color 80 25 'exec "$BIN" >"$WORK/redirected" 2>"$WORK/redirected.err"'
wait_for_exit
expect_status 2
[ -s "$WORK/redirected" ] && fail "stdout not a terminal: wrote to it"
[ "$(lines "$WORK/redirected.err")" = 1 ] || fail "stdout not a terminal: not one line"
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "terminal modes touched"
[[ $(cat -v "$WORK/pane.log") != *'^['* ]] || fail "escape sequences written to the terminal"

start tmux-256color 80 25 'exec "$BIN" </dev/null'
wait_for_exit
expect_status 2
[[ $(cat -v "$WORK/pane.log") != *'^['* ]] || fail "stdin not a terminal: the terminal was touched"
# A terminal type the system does not know, or one that cannot put the
# cursor anywhere (a dumb terminal would show only the last row of a
# page): said on stderr, status 2.
for term in "" no-such-terminal dumb; do
  start tmux-256color 80 25 "TERM='$term' exec \"\$BIN\" 2>\"\$WORK/term.err\""
  wait_for_exit
  expect_status 2
  [ "$(lines "$WORK/term.err")" = 1 ] || fail "TERM='$term': not one line on stderr"
  [[ $(cat -v "$WORK/pane.log") != *'^['* ]] || fail "TERM='$term': the terminal was touched"
done
grep -q "^vlnoskop: the terminal type 'dumb' cannot move the cursor" "$WORK/term.err" ||
  fail "TERM=dumb: $(cat "$WORK/term.err")"
echo "ok"
