/*
 * Checks the lookup that turns a terminal type's name into three flags, and the sentence that
 * tells why such a terminal cannot be used. The sentence is made from the name and the flags
 * passed in, so its tests give flags written by hand and do not depend on what the lookup finds.
 * An empty sentence means that nothing is missing.
 */
#include "terminal/terminfo.h"

#include <gtest/gtest.h>

#include "platform/texts.h"

namespace vlnoskop {
namespace {

TEST(LookUpTerminalType, WhatTheDatabaseSays) {
  const struct {
    const char* term;
    TerminalType expected;
  } cases[] = {
      {"xterm-256color", {true, true, true}},
      {"linux", {true, true, true}},
      {"tmux-256color", {true, true, true}},
      // A printing terminal: it only writes line after line.
      {"dumb", {true, false, false}},
      {"no-such-terminal-type", {false, false, false}},
  };
  for (const auto& c : cases) {
    const TerminalType got = LookUpTerminalType(c.term);
    EXPECT_EQ(got.known, c.expected.known) << c.term;
    EXPECT_EQ(got.moves_cursor, c.expected.moves_cursor) << c.term;
    EXPECT_EQ(got.clears, c.expected.clears) << c.term;
  }
}

// One reason is given at a time: an unknown type comes before a missing cup, and cup before clear.
// So {true, false, false}, which lacks both, gives the same sentence as {true, false, true}.
TEST(UnusableTerminalReason, NamesWhatIsMissing) {
  const struct {
    TerminalType type;
    std::string reason;
  } cases[] = {
      {{true, true, true}, ""},
      {{false, false, false}, "unknown terminal type 'vt'"},
      {{true, false, true},
       "the terminal type 'vt' cannot move the cursor to a given cell (cup); a full-screen "
       "terminal is needed"},
      {{true, false, false},
       "the terminal type 'vt' cannot move the cursor to a given cell (cup); a full-screen "
       "terminal is needed"},
      {{true, true, false},
       "the terminal type 'vt' cannot clear the screen (clear); a full-screen terminal is needed"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnusableTerminalReason("vt", c.type), c.reason)
        << c.type.known << c.type.moves_cursor << c.type.clears;
  }
}

// Said in the language of the screens that cannot be shown.
TEST(UnusableTerminalReason, InTheCurrentLanguage) {
  // Has to live across both calls; the test above expects English without setting a language.
  const ScopedLanguage czech(LanguageOfCode("cs"));
  EXPECT_EQ(UnusableTerminalReason("vt", {false, false, false}), "neznámý typ terminálu 'vt'");
  EXPECT_EQ(UnusableTerminalReason("vt", {true, true, false}),
            "typ terminálu 'vt' neumí smazat obrazovku (clear); je potřeba celoobrazovkový "
            "terminál");
}

}  // namespace
}  // namespace vlnoskop
