#include <gtest/gtest.h>

#include "platform/kamenicky.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

TEST(ReadLine, EchoesEditsAndEndsWithALineEnd) {
  ScriptedConsole console;
  console.AddUtf8Keys("výsx");
  console.AddKeys("\b\b");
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
  console.Screen().GotoXY(3, 1);
  console.Screen().Write("");
  EXPECT_EQ(console.ReadLine(), "ab");
  EXPECT_EQ(console.Screen().RowText(1), "  ab");
}

TEST(ReadLine, KeepsAtMostTheGivenNumberOfCharacters) {
  ScriptedConsole console(std::string(300, 'x') + "\r");
  const std::string line = console.ReadLine(255);
  EXPECT_EQ(line.size(), 255u);
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST(ScriptedConsole, SignalsWhenTheKeysRunOut) {
  ScriptedConsole console("a");
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_THROW(console.ReadKey(), KeysExhausted);
}

}  // namespace
}  // namespace vlnoskop
