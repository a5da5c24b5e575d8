#!/bin/bash
# The worked examples of menu items A and B in Czech and in English through
# the real binary, each screen on the way against its reviewed golden screen
# (tests/data/lang/ITEM.LANG.screens) and the results file against its
# golden bytes (Czech in Kamenický, English in ASCII); and how the locale
# chooses the language.
#   item A: born 1.3.1995, days 1.3.1995 to 5.4.1995, the information pages
#   on the way, every kind asked for one by one (one answered with the
#   Slovak yes letter, which English takes as no), a results file, the
#   chart once.
#   item B: the introduction, a results file, a couple (1.1.2000 and
#   24.1.2000) with a child sex table for 2001, then a search for a woman
#   for a man born 1.1.2000, physical agreement 100 %, 1.1.2000 to 31.1.2000.
# VLNOSKOP_REGENERATE=1 writes the golden files anew from what the program
# shows (each to be reviewed before it is committed).
# e2e-cases: item_a_cs item_a_en item_b_cs item_b_en choice
source "$(dirname "$0")/lib.sh"

DATA="$(cd "$(dirname "$0")/../data/lang" && pwd)"
REGENERATE=${VLNOSKOP_REGENERATE:-}
GOLDEN=
STEP=0

# screen_of NAME: the golden screen NAME of the current golden file.
screen_of() {
  awk -v want="=== $1" '$0 == want { on = 1; next } /^=== / { on = 0 } on' "$GOLDEN"
}
screen_is() { [ "$(screen_text)" = "$(screen_of "$1")" ]; }

# shows NAME MARK: waits for the screen NAME (in record mode: for the text
# MARK, then for the screen to settle, and records it).
shows() {
  local name=$1 mark=$2
  STEP=$((STEP + 1))
  if [ -n "$REGENERATE" ]; then
    # The mark, and then a screen that stays for a second (longer than the
    # pause after an answer).
    wait_for "$name" screen_has "$mark"
    local before after
    after=$(snapshot)
    while :; do
      before=$after
      sleep 1
      after=$(snapshot)
      [ "$after" = "$before" ] && break
    done
    { echo "=== $name"; screen_text; } >>"$GOLDEN.new"
    return
  fi
  grep -qxF "=== $name" "$GOLDEN" || fail "no golden screen $name in $GOLDEN"
  wait_for "the screen $name (step $STEP)" screen_is "$name" ||
    fail "the screen $name differs"
}

keys() { t send-keys -t main "$@"; }

# file_name_mark LANG: what the question for the file's name ends with.
file_name_mark() {
  case $1 in
    cs) echo "souboru:" ;;
    *) echo " :" ;;
  esac
}

finish_golden() {
  if [ -n "$REGENERATE" ]; then mv "$GOLDEN.new" "$GOLDEN"; fi
}

# compare_results FILE GOLDEN
compare_results() {
  if [ -n "$REGENERATE" ]; then
    cp "$1" "$2"
  else
    cmp "$1" "$2" || fail "the results file differs from $2: $(od -c "$1" | head -20)"
  fi
}

# item_a LANG YES NO CHART_MARK
item_a() {
  local lang=$1 yes=$2 no=$3 chart_mark=$4
  GOLDEN=$DATA/item_a.$lang.screens
  rm -f "$GOLDEN.new"
  local results=$WORK/results-$lang.txt
  # shellcheck disable=SC2016
  start tmux-256color 80 25 "VLNOSKOP_GRAPHICS=cells VLNOSKOP_LANG=$lang exec \"\$BIN\""
  wait_for_menu
  shows menu "???   -"
  keys a
  shows title "???"
  keys "$yes"
  shows information_menu "( E )"
  keys a
  shows general_1 "< "
  keys x
  shows general_2 "< "
  keys x
  shows information_menu_again "( E )"
  keys e
  shows birth_date "( dd.mm."
  keys 1.3.1995 Enter 1.3.1995 Enter 5.4.1995 Enter
  shows all_at_once "5.4.1995"
  keys "$no"
  # Eight of nine answered: the ninth question waits.
  keys "$yes" "$yes" "$yes" "$yes" "$yes" "$yes" "$yes" "$yes"
  shows single_kinds "$yes"
  keys "$yes"
  keys "$yes" "$yes" "$yes" "$yes" "$yes" "$yes" "$yes" "$yes"
  shows double_kinds "$yes"
  keys "$yes"
  # The Slovak yes letter: yes in Czech, no in English.
  keys a "$yes"
  shows triple_kinds "$yes"
  keys "$yes"
  shows file_question "???"
  keys "$yes"
  shows file_name "$(file_name_mark "$lang")"
  keys -l "$results"
  keys Enter
  shows page_1 "(${yes^^}/${no^^})"
  keys "$yes"
  wait_for "the chart" screen_has "$chart_mark"
  keys x
  shows page_1_summary "(${yes^^}/${no^^})"
  keys "$no"
  shows page_2 "(${yes^^}/${no^^})"
  keys "$no"
  wait_for_menu
  keys c
  wait_for_exit
  expect_status 1
  finish_golden
  compare_results "$results" "$DATA/item_a.$lang.txt"
}

# item_b LANG YES NO WOMAN
item_b() {
  local lang=$1 yes=$2 no=$3 woman=$4
  GOLDEN=$DATA/item_b.$lang.screens
  rm -f "$GOLDEN.new"
  local results=$WORK/partners-$lang.txt
  start tmux-256color 80 25 "VLNOSKOP_LANG=$lang exec \"\$BIN\""
  wait_for_menu
  keys b
  shows title "???"
  keys "$yes"
  shows intro_1 "< "
  keys x
  shows intro_2 "< "
  keys x
  shows intro_3 "< "
  keys x
  shows intro_4 "< "
  keys x
  shows intro_5 "< "
  keys x
  shows file_question "???"
  keys "$yes"
  shows file_name "$(file_name_mark "$lang")"
  keys -l "$results"
  keys Enter
  shows mode_menu "( B )"
  keys a
  shows woman_date "???"
  keys 1.1.2000 Enter
  shows man_date "???"
  keys 24.1.2000 Enter
  shows couple "67.89"
  keys x
  shows child_question "???"
  keys "$yes"
  shows year_question " :"
  keys 2001 Enter
  shows child_table "12."
  keys x
  shows child_question_again "???"
  keys "$no"
  shows continue_after_pair "???"
  keys "$yes"
  shows mode_menu_again "( B )"
  keys b
  # The Slovak woman letter first: taken in Czech, ignored in English,
  # where only the language's own letter answers.
  keys z
  [ "$woman" = Z ] || keys "$woman"
  shows known_date "???"
  keys 1.1.2000 Enter
  shows agreement_kind "( D )"
  keys c
  shows minimum "(%)"
  keys 100 Enter 1.1.2000 Enter 31.1.2000 Enter
  shows match_1 "100.00"
  keys x
  shows match_2 "67.89"
  keys x
  shows continue_after_search "???"
  keys "$no"
  wait_for_menu
  keys c
  wait_for_exit
  expect_status 1
  finish_golden
  compare_results "$results" "$DATA/item_b.$lang.txt"
}

# menu_in ENV WANT: the main menu's row 17 under the environment ENV.
menu_in() {
  local env=$1 want=$2
  start tmux-256color 80 25 "$env exec \"\$BIN\" \${ARGS:-}"
  wait_for_menu
  row_is 17 "$want" || fail "$env: row 17 is '$(row 17)', not '$want'"
  keys c
  wait_for_exit
  expect_status 1
}

if wanted item_a_cs; then item_a cs a n "INTELEKTUÁLNÍ"; fi
if wanted item_a_en; then item_a en y n "INTELLECTUAL"; fi
if wanted item_b_cs; then item_b cs a n Z; fi
if wanted item_b_en; then item_b en y n W; fi
if wanted choice; then
  SK="*                          ( B )  -  ZISŤOVANIE PARTNEROV.                    *"
  CS="*                          ( B )  -  VHODNOST PARTNERŮ.                       *"
  EN="*                          ( B )  -  PARTNER COMPATIBILITY.                   *"
  menu_in "LANG=cs_CZ.UTF-8" "$CS"
  menu_in "LANG=en_US.UTF-8" "$EN"
  menu_in "LANG=C.UTF-8" "$SK"
  menu_in "LANG=de_DE.UTF-8" "$SK"
  menu_in "LANG=sk_SK.UTF-8" "$SK"
  # LANGUAGE comes first, then LC_ALL, LC_MESSAGES and LANG.
  menu_in "LANG=en_US.UTF-8 LANGUAGE=de:cs" "$CS"
  menu_in "LANG=de_DE.UTF-8 LC_MESSAGES=en_GB.UTF-8" "$EN"
  menu_in "LANG=en_US.UTF-8 LC_ALL=cs_CZ.UTF-8" "$CS"
  # --lang and VLNOSKOP_LANG choose outright, --lang over the variable.
  menu_in "LANG=cs_CZ.UTF-8 VLNOSKOP_LANG=en" "$EN"
  ARGS="--lang sk" menu_in "LANG=cs_CZ.UTF-8 VLNOSKOP_LANG=en" "$SK"
  ARGS="--lang=cs" menu_in "LANG=en_US.UTF-8" "$CS"
  # A wrong value: one line, status 2.
  for wrong in "--lang de" "--lang"; do
    out=$(LANG=C.UTF-8 "$BIN" $wrong 2>&1 </dev/null) && fail "$wrong was taken"
    [ $? -eq 2 ] || fail "$wrong: status not 2"
  done
  out=$(VLNOSKOP_LANG=xx "$BIN" 2>&1 </dev/null) && fail "VLNOSKOP_LANG=xx was taken"
  [ "$out" = "vlnoskop: unknown language 'xx' in VLNOSKOP_LANG (sk, cs or en)" ] ||
    fail "VLNOSKOP_LANG=xx said: $out"
fi
echo "ok"
