# Steps shared by the results-file scripts (sourced after lib.sh): the way to
# a results file in item A and item B, and the file checked against the
# expected file's first lines.

CHART_QUESTION="              <  Chceš si pozrieť grafické zobrazenie (A/N) ? >"
EXAMPLE_FILE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/biorhythm" && pwd)/example_1995.txt"
COUPLE_AND_SEARCH_FILE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/partner" && pwd)/e2e_couple_and_search.txt"

# item_a_to_name_question END: born 1.3.1995, days 1.3.1995 to END, all
# kinds, a results file: the name question waits.
item_a_to_name_question() {
  to_birth_date
  keys 1.3.1995 Enter
  wait_for_date_prompt 10
  keys 1.3.1995 Enter
  wait_for_date_prompt 14
  keys "$1" Enter
  wait_for "the all-at-once question" screen_has "Chceš vyhľadať všetko naraz"
  keys a
  wait_for "the file question" screen_has "zaznačiť na disk"
  keys a
  wait_for "the file name question" screen_has "Napíš meno súboru :"
}

# type_name NAME: the name typed and Enter.
type_name() {
  literal "$1"
  keys Enter
}

# The chart question of the page whose first finding is on row 5 ($1 its
# text), shown after its summary was filed.
wait_for_chart_question() {
  wait_for "the chart question" row_is 24 "$CHART_QUESTION"
}

# item_b_to_name_question: item B, no introduction, a results file: the
# name question waits.
item_b_to_name_question() {
  wait_for_menu
  keys b
  wait_for "the section's title" screen_has "Chceš si prečítať úvodný text (A/N) ?"
  keys n
  wait_for "the file question" screen_has "Chceš si zistené údaje zaznačiť na disk (A/N) ?"
  keys a
  wait_for "the file name question" screen_has "Napíš meno súboru :"
}

# item_b_couple_dismissed: mode A for a woman born 1.1.2000 and a man born
# 24.1.2000; the results dismissed, which files the couple's 20 lines.
item_b_couple_dismissed() {
  wait_for "the mode menu" screen_has "Chceš tento program použiť na :"
  keys a
  wait_for "the woman's date question" screen_has "Kedy sa narodila žena (dd.mm.rrrr) ?"
  keys 1.1.2000 Enter
  wait_for "the man's date question" screen_has "Kedy sa narodil muž (dd.mm.rrrr) ?"
  keys 24.1.2000 Enter
  wait_for "the couple's results" row_is 23 "                      < Ak si prečítal/a, stlač klávesu >"
  keys x
}

# item_b_couple_to_child_question: the couple of item_b_couple_dismissed
# filed; the child sex question waits.
item_b_couple_to_child_question() {
  item_b_couple_dismissed
  wait_for "the child sex question" screen_has "Chceš vedieť, aké pohlavie bude mať Vaše dieťa (A/N) ?"
}

# file_is_first_lines FILE EXPECTED N: FILE holds exactly the first N lines
# of EXPECTED (Kamenický bytes, CR LF).
file_is_first_lines() {
  local file=$1 expected=$2 n=$3
  [ -e "$file" ] || fail "no results file $file"
  cmp -s "$file" <(head -n "$n" "$expected") ||
    fail "$file is not the first $n lines of $(basename "$expected"): $(od -c "$file" | tail -4)"
}

# The program ended by SIGKILL: nothing could be restored, the status says it.
expect_killed() {
  wait_for_exit
  [ "$(status)" = 137 ] || fail "KILL: exit status $(status), expected 137"
}

# send_signal SIGNAL: Ctrl+C typed, or kill.
send_signal() {
  case $1 in
    INT) keys C-c ;;
    *) kill -s "$1" "$(program_pid)" ;;
  esac
}
