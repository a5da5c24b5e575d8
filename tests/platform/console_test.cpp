/*
 * Drives a ScriptedConsole with queued keys and pastes, then checks the returned text, the screen
 * and the keys left over. Keys and pastes are taken in the order they were added, so a paste can
 * be placed between two keys. A read that finds no more input throws KeysExhausted instead of
 * waiting, so a scripted line must end with \r.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/kamenicky.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

TEST(ReadLine, EchoesEditsAndEndsWithALineEnd) {
  ScriptedConsole console;
  console.AddUtf8Keys("výsx");
  // The two backspaces take out "x" and "s", which leaves "vý" for the rest of the name.
  console.AddKeys("\b\b");
  // The length is given because the first byte is zero: a plain literal would end there and queue
  // nothing.
  console.AddKeys(std::string("\0\x4b", 2));  // a cursor key means nothing here
  console.AddKeys("\x1b");
  console.AddUtf8Keys("ľ.txt\r");
  console.Screen().GotoXY(5, 3);
  const std::string line = console.ReadLine();
  EXPECT_EQ(KamToUtf8(line), "výľ.txt");
  EXPECT_EQ(console.Screen().RowText(3), "    výľ.txt");
  EXPECT_EQ(console.Screen().WhereX(), 1);
  EXPECT_EQ(console.Screen().WhereY(), 4);
}

TEST(ReadLine, BackspaceOnAnEmptyLineErasesNothing) {
  ScriptedConsole console("\b\bab\r");
  // Starting at column 3 leaves cells to the left, so a backspace that moved too far would shift
  // "ab" on the row.
  console.Screen().GotoXY(3, 1);
  console.Screen().Write("");
  EXPECT_EQ(console.ReadLine(), "ab");
  EXPECT_EQ(console.Screen().RowText(1), "  ab");
}

TEST(ReadLine, KeepsAtMostTheGivenNumberOfCharacters) {
  ScriptedConsole console(std::string(300, 'x') + "\r");
  const std::string line = console.ReadLine(255);
  EXPECT_EQ(line.size(), 255u);
  // The 45 keys beyond the limit are read and dropped, and the \r still ends the line.
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST(ScriptedConsole, SignalsWhenTheKeysRunOut) {
  ScriptedConsole console("a");
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_THROW(console.ReadKey(), KeysExhausted);
}

// A console that notes, at every key it waits for, whether a line is read.
class LineWatcher : public ScriptedConsole {
 public:
  std::vector<bool> reads_line;

 protected:
  std::uint8_t ReadRawKey() override {
    // Noted before the base call, which may throw: otherwise the failed wait would leave no entry.
    reads_line.push_back(ReadsLine());
    return ScriptedConsole::ReadRawKey();
  }
};

// A wait for a line's key that ends in an exception (the keys run out, the
// edition stops) leaves no line read: the next plain key is no line's.
TEST(ScriptedConsole, AKeyWaitThatThrowsLeavesNoLineRead) {
  LineWatcher console;
  EXPECT_THROW(console.ReadLine(), KeysExhausted);
  console.AddKeys("x");
  EXPECT_EQ(console.ReadKey(), 'x');
  EXPECT_EQ(console.reads_line, (std::vector<bool>{true, false}));
}

TEST(Paste, OnlyTheFirstLineIsKeptAndTakenOnce) {
  struct Case {
    std::string offered;
    std::string kept;
  };
  const Case cases[] = {
      {"1.2.1990", "1.2.1990"},
      {"1.2.1990\r\n3.4.2000\r\n", "1.2.1990"},
      {"a\nb", "a"},
      {"a\rb", "a"},
      {"\nsecond", ""},
      {std::string(1 << 20, 'x') + "\n", std::string(1 << 20, 'x')},  // no bound on a paste
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    console.OfferPaste(c.offered);
    EXPECT_EQ(console.TakePaste(), c.kept) << c.offered.substr(0, 20);
    EXPECT_EQ(console.TakePaste(), "") << "taken once";
  }
}

TEST(Paste, TypeableCharactersArePrintableAndFitTheRoom) {
  // Tab, escape, \x7f and \x01 are dropped, the rest of the escape sequence stays. The literal is
  // split before "d" because \x01d would be read as one hex number.
  EXPECT_EQ(TypeablePaste("a\tb\x1b[c\x7f\x01"
                          "d",
                          10),
            "ab[cd");
  EXPECT_EQ(TypeablePaste("abcdef", 3), "abc");
  EXPECT_EQ(TypeablePaste("abcdef", 0), "");
  EXPECT_EQ(TypeablePaste("\xa0\x9f", 5), "\xa0\x9f") << "Kamenický letters are typed";
}

TEST(Paste, ReadKeyDropsItAndDeliversTheKeysAround) {
  ScriptedConsole console;
  console.AddKeys("a");
  console.AddPaste("ano\r");
  console.AddKeys(std::string("\0\x48", 2));
  console.AddPaste("x");
  console.AddKeys("n");
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_EQ(console.ReadKey(), key::kExtended);
  EXPECT_EQ(console.ReadKey(), key::kUp);
  EXPECT_EQ(console.ReadKey(), 'n');
  EXPECT_EQ(console.TakePaste(), "") << "a dropped paste leaves nothing waiting";
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST(Paste, ReadLineTypesTheFirstLineUpToTheRoomLeft) {
  ScriptedConsole console;
  console.AddKeys("ab");
  // "ab" leaves room for three of the five: c, ď and e fit, while the tab is dropped without using
  // room. The later "xy" finds the line full.
  console.AddPaste(Utf8ToKam("cď\tef\r\nsecond line"));
  console.AddKeys("xy\r");
  console.Screen().GotoXY(3, 2);
  EXPECT_EQ(KamToUtf8(console.ReadLine(5)), "abcďe");
  EXPECT_EQ(console.Screen().RowText(2), "  abcďe");
  EXPECT_EQ(console.Screen().WhereY(), 3);

  ScriptedConsole roomy;
  roomy.AddPaste("one\ntwo");
  roomy.AddKeys("!\r");
  EXPECT_EQ(roomy.ReadLine(), "one!") << "typing goes on after a paste";
  EXPECT_EQ(roomy.Screen().RowText(1), "one!");
}

TEST(Paste, ReadLineWithAFullLineTypesNothingFromIt) {
  ScriptedConsole console(std::string(255, 'x'));
  console.AddPaste("more");
  console.AddKeys("\r");
  EXPECT_EQ(console.ReadLine(255), std::string(255, 'x'));
}

}  // namespace
}  // namespace vlnoskop
