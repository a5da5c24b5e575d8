#!/bin/bash
# The examples that the package installs do what their README says: each
# batch input is answered whole (no wrong line), the results file is what
# the command of its README writes, and the crontab line that an install
# puts in place, run as cron runs it (its command by sh with cron's PATH,
# \% turned into %), leaves a complete iCalendar file of the year ahead in
# $HOME, below a prefix that cron's PATH does not name.
#   examples_test.sh SOURCE_DIR BINARY BUILD_DIR
set -uo pipefail
examples=$1/packaging/examples
binary=$(realpath "$2")
build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for command in days agreement child; do
  input=$examples/$command-batch.txt
  "$binary" "$command" --batch --format csv --today 1.6.2026 <"$input" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "$command --batch < $command-batch.txt: status $status: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "$command --batch < $command-batch.txt says: $(cat "$work/err")"
  questions=$(grep -cv '^\(#.*\)\?$' "$input")
  [ "$questions" -ge 2 ] || fail "$command-batch.txt holds $questions questions"
  # days and agreement answer a line with rows of their own; the operands
  # (the first two columns) of the answers name every question.
  answered=$(tail -n +2 "$work/out" | cut -d, -f1,2 | sort -u | wc -l)
  [ "$answered" -eq "$questions" ] || fail "$command answered $answered of $questions questions"
done

# vysledky.txt is installed from the section's own fixture, the file that
# the section writes for these answers; the command that the README names
# writes it too.
"$binary" days 1.3.1995 1.3.1995 5.4.1995 --format results >"$work/vysledky.txt"
cmp -s "$work/vysledky.txt" "$1/tests/data/biorhythm/example_1995.txt" ||
  fail "vysledky.txt is not the results file of days 1.3.1995 1.3.1995 5.4.1995"

# The crontab line as installed below a prefix of its own, whose name a
# shell would split and cron would cut at its %.
prefix="$work/my prefix%1"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  exit 1
fi
crontab=$prefix/share/doc/vlnoskop/examples/crontab
[ -f "$crontab" ] || { echo "FAIL: the install put no crontab in $crontab"; exit 1; }
# Five time fields, then the command.
line=$(grep -v '^#' "$crontab" | grep .)
[ "$(wc -l <<<"$line")" -eq 1 ] || fail "the crontab holds more than one line: $line"
read -r minute hour day month weekday command <<<"$line"
[[ "$minute $hour $day $month $weekday" =~ ^[0-9]+\ [0-9]+\ \*\ \*\ \*$ ]] ||
  fail "the crontab line does not run once a day: $minute $hour $day $month $weekday"
mkdir "$work/home"
# cron's own environment: HOME and its short PATH.
env -i HOME="$work/home" PATH=/usr/bin:/bin sh -c "${command//\\%/%}" 2>"$work/err" ||
  fail "the crontab command failed: $(cat "$work/err")"
calendar=$work/home/jana.ics
if [ -f "$calendar" ]; then
  head -1 "$calendar" | grep -q '^BEGIN:VCALENDAR' || fail "jana.ics does not begin a calendar"
  tail -1 "$calendar" | grep -q '^END:VCALENDAR' || fail "jana.ics is not whole"
  events=$(grep -c '^BEGIN:VEVENT' "$calendar")
  # Critical days come every 11 to 12 days on average: a year holds dozens.
  [ "$events" -ge 50 ] || fail "jana.ics holds $events critical days of a year"
  [ ! -e "$work/home/jana.ics.new" ] || fail "the crontab line leaves jana.ics.new behind"
else
  fail "the crontab line wrote no jana.ics"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "the examples do what their README says"
