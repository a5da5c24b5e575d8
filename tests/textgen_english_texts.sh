#!/bin/bash
# The text generator on the texts written in English (the help and the
# messages): a right catalogue is compiled into the English table; a help
# line wider than 79 columns, a message of two lines, a lost or an added
# place {N} and a missing translation each stop it, naming the PO file.
# $1: vlnoskop_textgen.
set -u
textgen=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

help_comment='#. English text (the msgid is the English): lines of at most 79 columns'
message_comment='#. English message (the msgid is the English): one line'
cat > "$work/t.pot" <<POT
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

$help_comment
#: a.cpp:1
msgid ""
"Usage: {1}\n"
"the rest\n"
msgstr ""

$message_comment
#: a.cpp:2
msgid "{1} is missing, see {2}"
msgstr ""
POT

# A catalogue of the two translations given; $1 and $2 are PO string bodies.
catalogue() {
  cat > "$work/xx.po" <<PO
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Language: xx\n"

msgid ""
"Usage: {1}\n"
"the rest\n"
msgstr $1

msgid "{1} is missing, see {2}"
msgstr $2
PO
  msgfmt --check -o "$work/xx.mo" "$work/xx.po" 2> "$work/msgfmt" ||
    fail "msgfmt refused $1 / $2: $(cat "$work/msgfmt")"
}

wide=$(printf 'x%.0s' $(seq 1 80))
long=$(printf 'y%.0s' $(seq 1 200))
right_help='"Použití: {1}\n" "zbytek\n"'

# A right catalogue, its message longer than any screen line.
catalogue "$right_help" "\"{2} ukáže, že chybí {1} $long\""
"$textgen" "$work/t.pot" "$work/out.cpp" xx="$work/xx.mo" > "$work/said" 2>&1 ||
  fail "a right catalogue was refused: $(cat "$work/said")"
grep -q 'kEnglishEntryCount = 2;' "$work/out.cpp" || fail "the English table lacks its two texts"
grep -q 'Pou\\305\\276it\\303\\255: {1}\\012zbytek\\012' "$work/out.cpp" ||
  fail "the help's Czech form is not kept in UTF-8 with its lines"

while IFS='|' read -r help message expected; do
  catalogue "$help" "$message"
  if "$textgen" "$work/t.pot" "$work/out.cpp" xx="$work/xx.mo" > "$work/said" 2>&1; then
    fail "accepted: $help / $message"
  fi
  tr '\n' ' ' < "$work/said" | grep -q "po/xx.po: .*$expected" || fail "for $help / $message: $(cat "$work/said")"
done <<CASES
"Použití: {1}\n" "$wide\n"|"{2} ukáže, že chybí {1}"|a line wider than the screen's 79 columns
$right_help|"{1} chybí,\n viz {2}"|a control character
$right_help|"chybí {1}"|must hold the same places
"Použití: {1} {3}\n" "zbytek\n"|"{2} ukáže, že chybí {1}"|must hold the same places
$right_help|""|no translation of
CASES
echo "ok"
