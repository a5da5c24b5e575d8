#!/bin/bash
# Past the file-size limit (ulimit -f 2: 1024 bytes in sh's 512-byte
# blocks) a write fails instead of the kernel ending the program: item A's
# page 1 summary (866 bytes with the empty line) fits, page 2's does not.
# The program gives the terminal back, reports run-time error 101 with
# status 101, and the file holds page 1 exactly: nothing of page 2. The
# window is resized on the way, and the shell's screen comes back untouched.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/results_file_steps.sh"
MARK_AFTER=1

# shellcheck disable=SC2016
start tmux-256color 80 25 'ulimit -f 2; exec "$BIN"'
item_a_to_name_question 5.4.1995
type_name "$WORK/v.txt"
wait_for_chart_question
file_is_first_lines "$WORK/v.txt" "$EXAMPLE_FILE" 16
# A window grown meanwhile: the shell's screen comes back as it was all the
# same (tmux keeps the top rows of an alternate screen left at a new size).
t resize-window -t main -x 90 -y 28
settled_size 90 28
wait_for "the chart question again" screen_has "Chceš si pozrieť grafické zobrazenie (A/N) ?"
settled_snapshot >/dev/null
keys n

wait_for_exit
expect_status 101
expect_restored
grep -Eq '(^| )echo( |$)' "$WORK/stty.after.txt" || fail "echo left off"
grep -Eq '(^| )icanon( |$)' "$WORK/stty.after.txt" || fail "canonical input left off"
wait_for "the report" screen_has "Runtime error 101 at ResultsFile.Write."
screen_has "$BEFORE_LINE" || fail "the screen from before the program is not back"
shell_screen_is "Runtime error 101 at ResultsFile.Write." "$AFTER_LINE" ||
  fail "the shell's screen was changed"
file_is_first_lines "$WORK/v.txt" "$EXAMPLE_FILE" 16
echo "ok: $(screen_text | grep -F 'Runtime error')"

# No room at all (ulimit -f 0) and a file of the name already there: the
# create is refused as a full disk and asked again, and the old file keeps
# every byte (it is neither emptied nor deleted).
head -c 520 "$EXAMPLE_FILE" >"$WORK/old.txt"
cp "$WORK/old.txt" "$WORK/old.expected"
# shellcheck disable=SC2016
start tmux-256color 80 25 'ulimit -f 0; exec "$BIN"'
item_a_to_name_question 5.4.1995
type_name "$WORK/old.txt"
wait_for "the refusal" screen_has "Súbor sa nedá vytvoriť: disk je plný."
wait_for "the question again" row_is 13 "                       Napíš meno súboru :"
cmp "$WORK/old.txt" "$WORK/old.expected" || fail "the existing file was changed: $(wc -c <"$WORK/old.txt") bytes"
keys C-c
wait_for_exit
cmp "$WORK/old.txt" "$WORK/old.expected" || fail "the existing file was changed after the run"
echo "ok: an existing file kept under ulimit -f 0"
