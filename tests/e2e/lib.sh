# Helpers for driving the real binary in a real terminal: a private tmux
# server per script, the program started in a pane through a wrapper that
# records its exit status and the terminal modes before and after it.
# Sourced by the test_*.sh scripts; $1 of each script is the binary.

set -euo pipefail

BIN=${1:?usage: $0 path/to/vlnoskop [CASE]}
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")
# A script that goes through cases one after another (every signal, every
# page) names them in lines "# e2e-cases: NAME..." and asks wanted NAME
# before each; tests/CMakeLists.txt makes each case a test of its own, run as
# "script BIN CASE", so that the cases run side by side. Without CASE the
# script runs them all; a CASE it does not name is a mistake, never a pass.
CASE=${2:-}
CASES=$(sed -n 's/^# e2e-cases://p' "$0" | tr -s ' \t' '\n\n')
if [ -n "$CASE" ] && ! grep -qxF -- "$CASE" <<<"$CASES"; then
  echo "FAIL: $0 has no case $CASE" >&2
  exit 1
fi
# wanted NAME: whether this run is for the case NAME (which the script must
# name, or the test of its own would never run it).
wanted() {
  grep -qxF -- "$1" <<<"$CASES" || fail "the case $1 is missing from the e2e-cases lines"
  [ -z "$CASE" ] || [ "$CASE" = "$1" ]
}
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE VLNOSKOP_LANG TMUX VLNOSKOP_GRAPHICS
SOCKET="vlnoskop-test-$$-0"
STARTS=0
WORK=$(mktemp -d)
# Every wait below gives up after this many seconds (sanitizer builds are
# slower, but not that slow).
TIMEOUT_S=${VLNOSKOP_E2E_TIMEOUT_S:-10}
BEFORE_LINE="vlnoskop-e2e: the shell before the program"
AFTER_LINE="vlnoskop-e2e: the shell after the program"

t() { tmux -L "$SOCKET" -f /dev/null "$@"; }

# The verdict is in before this runs: a pane's writer (a nested tmux, a
# pipe-pane cat) still ending as the folder goes may delay its removal, never
# fail the test.
cleanup() {
  t kill-server 2>/dev/null || true
  rm -rf "$WORK" 2>/dev/null || { sleep 0.5; rm -rf "$WORK" || true; }
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if t has-session 2>/dev/null; then
    echo "--- pane ---" >&2
    t capture-pane -p -t main >&2 || true
  fi
  exit 1
}

# wait_for WHAT COMMAND...: polls until the command succeeds.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + TIMEOUT_S))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    sleep 0.05
  done
}

# start TERM COLS ROWS [SNIPPET]: a fresh pane of that size and terminal
# type running the shell code SNIPPET (default: exec "$BIN"), which sees $BIN
# and $WORK. The wrapper prints a line first (the screen as it was before the
# program), records the terminal modes before and after and the exit status,
# and keeps the pane open. The program starts once its output is recorded in
# $WORK/pane.log.
start() {
  local term=$1 cols=$2 rows=$3 snippet=${4:-'exec "$BIN"'}
  CURRENT_TERM=$term
  t kill-server 2>/dev/null || true
  # Each pane gets a server of its own: a server that is still shutting
  # down must not be the one the next session talks to.
  STARTS=$((STARTS + 1))
  SOCKET="vlnoskop-test-$$-$STARTS"
  rm -f "$WORK"/go "$WORK"/pid "$WORK"/status "$WORK"/stty.* "$WORK"/pane.log
  printf 'echo $$ >"$WORK/pid"\n%s\n' "$snippet" >"$WORK/program.sh"
  {
    echo "# A caught (not ignored) SIGINT: the program gets the default action"
    echo "# back when it starts, and this shell lives on to record the status."
    echo "trap ':' INT"
    echo "export BIN='$BIN' WORK='$WORK' LANG=C.UTF-8"
    echo 'while [ ! -e "$WORK/go" ]; do sleep 0.02; done'
    echo "echo '$BEFORE_LINE'"
    echo 'stty -g >"$WORK/stty.before"'
    echo 'sh "$WORK/program.sh"'
    echo 'echo $? >"$WORK/status.tmp"'
    echo 'stty -g >"$WORK/stty.after"'
    if [ -n "${MARK_AFTER:-}" ]; then
      # Opt-in: the modes in words, and a line written in the terminal's
      # attributes as the program left them.
      echo 'stty -a >"$WORK/stty.after.txt"'
      echo "echo '$AFTER_LINE'"
    fi
    echo 'mv "$WORK/status.tmp" "$WORK/status"'
    echo 'exec sleep 600'
  } >"$WORK/run.sh"
  t new-session -d -s main -x "$cols" -y "$rows" "sleep 600"
  t set-option -g default-terminal "$term"
  t set-option -g status off
  t respawn-pane -k -t main "sh $WORK/run.sh"
  t pipe-pane -o -t main "cat >>$WORK/pane.log"
  touch "$WORK/go"
  wait_for "the program to start" test -s "$WORK/pid"
}

screen_text() { t capture-pane -p -t main; }
screen_colours() { t capture-pane -p -e -t main; }
pane() { t display -p -t main "$1"; }
# Where the 80 x 25 page stands in the pane, as "ROW COL" from 0: centred in
# a larger pane, at the top-left otherwise.
page_origin() {
  local w h
  read -r w h <<<"$(pane '#{pane_width} #{pane_height}')"
  echo "$((h > 25 ? (h - 25) / 2 : 0)) $((w > 80 ? (w - 80) / 2 : 0))"
}
# row N: row N of the page (from 1); cursor: the cursor on the page, as
# "COL,ROW" from 0 (as tmux counts). At 80 x 25 and below, the pane's own.
row() {
  local r c line
  read -r r c <<<"$(page_origin)"
  line=$(screen_text | sed -n "$(($1 + r))p")
  echo "${line:c}"
}
cursor() {
  local r c x y
  read -r r c <<<"$(page_origin)"
  read -r x y <<<"$(pane '#{cursor_x} #{cursor_y}')"
  echo "$((x - c)),$((y - r))"
}
snapshot() { echo "$(screen_colours)|$(cursor)"; }
# The screen once the program has finished painting it: a text can show
# before the rest of the same paint (the cursor's last move) has arrived.
settled_snapshot() {
  local before after deadline=$((SECONDS + TIMEOUT_S))
  after=$(snapshot)
  while :; do
    before=$after
    sleep 0.1
    after=$(snapshot)
    [ "$after" = "$before" ] && break
    [ $SECONDS -lt $deadline ] || fail "the screen never settled"
  done
  echo "$after"
}

# settled_size COLS ROWS: the program's terminal has had that size for half
# a second. tmux hands a pane's new size to its program a moment later, and
# after a burst of resizes first one of the sizes in between and only 250 ms
# later the last: keys sent before that would meet the program at a size in
# between (at its notice, which drops them), with the screen already looking
# right.
settled_size() {
  local want="$2 $1" tty stable=0 deadline=$((SECONDS + TIMEOUT_S))
  tty=$(pane '#{pane_tty}')
  while [ $stable -lt 10 ]; do
    if [ "$(stty -F "$tty" size 2>/dev/null)" = "$want" ]; then
      stable=$((stable + 1))
    else
      stable=0
    fi
    [ $SECONDS -lt $deadline ] || fail "the terminal never settled at $1 × $2"
    sleep 0.05
  done
}

screen_has() { screen_text | grep -qF -- "$1"; }
screen_lacks() { ! screen_has "$1"; }
row_is() { [ "$(row "$1")" = "$2" ]; }
cursor_is() { [ "$(cursor)" = "$1" ]; }
exited() { test -e "$WORK/status"; }
status() { cat "$WORK/status"; }
program_pid() { cat "$WORK/pid"; }

MENU_ROW_22="*                           ???   -                                           *"

# The menu is up and waits: its answer line on row 22, the cursor shown in
# column 38 (tmux counts from 0).
wait_for_menu() {
  wait_for "the menu" row_is 22 "$MENU_ROW_22"
  wait_for "the cursor at row 22, column 38" cursor_is "37,21"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden at the menu"
}

wait_for_exit() { wait_for "the program to end" exited; }

expect_status() {
  [ "$(status)" = "$1" ] || fail "exit status $(status), expected $1"
}

# stays_as BASELINE: the screen (with colours) and the cursor stay as they
# were for half a second while the program takes the keys just sent.
stays_as() {
  local baseline=$1 i
  for i in 1 2 3 4 5 6 7 8 9 10; do
    [ "$(snapshot)" = "$baseline" ] || fail "the screen changed"
    sleep 0.05
  done
}

# Bell bytes in everything the program wrote.
bells_written() { tr -cd '\a' <"$WORK/pane.log" | wc -c; }

# The terminal as the program left it: the same modes as before it ran,
# the cursor shown, the normal screen, no keypad mode, and the cursor shape
# reset after the last time it was set to the underline (on terminals that
# have a cursor shape).
expect_restored() {
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "terminal modes not restored"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "alternate screen left on"
  [ "$(pane '#{keypad_flag}')" = 0 ] || fail "keypad mode left on"
  if infocmp -x "$CURRENT_TERM" | grep -q '[[:space:]]Ss='; then
    wait_for "the cursor shape reset after the underline" shape_reset
  fi
}
shape_reset() {
  # The shape sequences in the order written (grep, not a shell pattern: a
  # log with chart pages in it runs to megabytes): an underline, and the
  # last one the reset.
  local shapes
  shapes=$(grep -ao $'\e\\[[04] q' "$WORK/pane.log" | tr -d '\033') || return 1
  [[ $shapes == *'[4 q'* && ${shapes##*$'\n'} == '[0 q' ]]
}

# quit_from_menu: the menu's C, and the program ends as quit, status 1, the
# terminal restored.
quit_from_menu() {
  keys c
  wait_for_exit
  expect_status 1
  expect_restored
}

# ---- Helpers for the hardening scripts ---------------------------------

keys() { t send-keys -t main "$@"; }
# literal TEXT: the characters of TEXT as typed, none taken as a key name.
literal() { t send-keys -t main -l -- "$1"; }

# The menu item A run up to the birth date question (no information pages):
# the answer line on row 6, the cursor where the date begins (column 14).
to_birth_date() {
  wait_for_menu
  keys a
  wait_for "the section's title" screen_has "PROGRAM   VLNOSKOP"
  keys n
  wait_for_date_prompt 6
  screen_has "Napíš dátum svojho narodenia" || fail "not the birth date question"
}

# wait_for_date_prompt ROW [TYPED]: the empty answer line of a date question
# on ROW (or with TYPED after it) and the cursor right after it.
wait_for_date_prompt() {
  local row=$1 typed=${2:-}
  wait_for "the answer line on row $row" row_is "$row" "       ??? -${typed:+ $typed}"
  wait_for "the cursor on row $row" cursor_is "$((13 + ${#typed})),$((row - 1))"
}

# From the birth date question to the results-file question: born 5.3.1990,
# from that day to a month later, all kinds.
to_file_question() {
  keys 5.3.1990 Enter
  wait_for_date_prompt 10
  keys 5.3.1990 Enter
  wait_for_date_prompt 14
  keys Enter
  wait_for "the all-at-once question" screen_has "Chceš vyhľadať všetko naraz"
  keys a
  wait_for "the file question" screen_has "zaznačiť na disk"
}

# ... and on to the chart question, without a file.
to_chart_question() {
  to_file_question
  keys n
  wait_for "the chart question" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
}

# The chart of 5.3.1990 to 4.4.1990 in Unicode cells: legend, dates, dots.
chart_cells_shown() {
  local s text
  s=$(screen_text)
  for text in "FYZICKÝ" "CITOVÝ" "INTELEKTUÁLNY" "5.3." "4.4."; do
    [[ $s == *"$text"* ]] || return 1
  done
  [[ $s == *[⠁-⣿]* ]]
}

# expect_ended_by SIGNAL: the program ended by that signal (status 128 + its
# number) and left the terminal as it found it: the modes (echo and canonical
# input back), the cursor shown with its shape reset, the normal screen with
# what it showed before, no keypad mode, and the colours reset (the line the
# shell writes after the program has no attributes). Needs MARK_AFTER=1.
expect_ended_by() {
  local sig=$1 expected
  expected=$((128 + $(kill -l "$sig")))
  wait_for_exit
  [ "$(status)" = "$expected" ] || fail "$sig: exit status $(status), expected $expected"
  expect_restored
  grep -Eq '(^| )echo( |$)' "$WORK/stty.after.txt" || fail "$sig: echo left off"
  grep -Eq '(^| )icanon( |$)' "$WORK/stty.after.txt" || fail "$sig: canonical input left off"
  wait_for "$sig: the line after the program" screen_has "$AFTER_LINE"
  # That row alone, so that its attributes are written out even where they
  # continue from the row above.
  local n line
  n=$(screen_text | grep -nF "$AFTER_LINE" | head -1 | cut -d: -f1)
  line=$(t capture-pane -p -e -t main -S $((n - 1)) -E $((n - 1)))
  [ "$line" = "$AFTER_LINE" ] || fail "$sig: the colours were not reset: $(cat -v <<<"$line")"
  screen_has "$BEFORE_LINE" || fail "$sig: the screen from before the program is not back"
}

# shell_screen_is [LINE...]: the shell's screen as the program found it,
# with only the given lines (what was written after the program) below the
# line written before it: none of the program's rows, on the screen or
# pushed into the history above it, and no row of the shell's moved.
shell_screen_is() {
  local want history
  want=$(printf '%s\n' "$BEFORE_LINE" "$@")
  [ "$(screen_text)" = "$want" ] || return 1
  history=$(pane '#{history_size}')
  [ "$history" = 0 ] || [ -z "$(t capture-pane -p -t main -S "-$history" -E -1 | tr -d ' \n')" ]
}

# The CPU time a process has used, in clock ticks (user + system).
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  stat=${stat##*) }  # the fields after the command name
  # shellcheck disable=SC2086
  set -- $stat
  echo $((${12} + ${13}))
}

# The process has ended (a zombie counts: nobody may be left to reap it).
process_gone() {
  [ ! -e "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

# wait_closely WHAT COMMAND...: wait_for with a short poll, for a state that
# lasts only a few hundred milliseconds (a pause).
wait_closely() {
  local what=$1
  shift
  local deadline=$((SECONDS + TIMEOUT_S))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    sleep 0.01
  done
}

# The information question of item A answered "n": its echo shows for the
# 300 ms pause that follows, then the birth date question. Waits for either
# (a slow machine may let the pause pass before a look at the screen).
answered_information_question() {
  wait_for_menu
  keys a
  wait_for "the information question" row_is 20 "                                 ??? -"
  keys n
  wait_closely "the echo of the answer" echo_or_past_it
}
echo_or_past_it() {
  row_is 20 "                                 ??? - N" || screen_has "narodenia"
}
# The birth date question was painted: the pause is over.
birth_date_question_painted() { grep -q "narodenia" "$WORK/pane.log"; }

# From item B's mode menu to the search's minimum question: a woman sought
# for a man born 1.1.2000, by the physical agreement.
from_mode_menu_to_search_minimum() {
  keys b
  wait_for "the sex question" screen_has "Chceš hľadať vhodnú Ženu alebo Muža (Z/M) ?"
  keys z
  wait_for "the known man's date question" row_is 20 "         Kedy sa narodil muž (dd.mm.rrrr) ?"
  keys 1.1.2000 Enter
  wait_for "the agreement kind question" screen_has "Akú zhodu chceš zistiť ?"
  keys c
  wait_for "the minimum question" row_is 8 "                ??? -"
}
