// Where the web page lets a tap stand for a key, and where it types text
// committed at once as a paste: the whole program run on the scripted
// console, and at every key it reads, whether any key would do and whether
// a line is read.
#include "web/key_wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kamenicky.h"
#include "platform/scripted_console.h"
#include "shell/program.h"

namespace vlnoskop {
namespace {

// A scripted console that notes, for every key read, what the web page would
// be told, and the screen.
class WaitWatcher : public ScriptedConsole {
 public:
  struct Wait {
    bool any_key;
    bool line;
    std::string screen;
  };
  std::vector<Wait> waits;

 protected:
  std::uint8_t ReadRawKey() override {
    waits.push_back({WaitsForAnyKey(Screen()), ReadsLine(), Screen().Dump()});
    return ScriptedConsole::ReadRawKey();
  }
};

struct Step {
  const char* keys;  // UTF-8
  bool any_key;      // what each of its keys is read at
  bool line;
  const char* what;
};

// Item A with the information pages and a page with its chart question,
// item B with the introduction pages, the couple, the child sex table and a
// search with its pause; a search that finds nothing.
constexpr Step kDialogue[] = {
    {"a", false, false, "main menu"},
    {"a", false, false, "information question"},
    {"a", false, false, "information menu"},
    {"xx", true, false, "the two pages of general information"},
    {"e", false, false, "information menu"},
    {"1.3.1995\r1.3.1995\r5.4.1995\r", false, true, "the three dates"},
    {"an", false, false, "every kind of day, no file"},
    {"n", false, false, "the chart question (cursor hidden)"},
    {"n", false, false, "the chart question of the last page"},
    {"b", false, false, "main menu"},
    {"a", false, false, "introduction question"},
    {"xxxxx", true, false, "the five introduction pages"},
    {"a", false, false, "results file question"},
    {"r.txt\r", false, true, "the results file's name"},
    {"a", false, false, "mode menu"},
    {"1.1.2000\r24.1.2000\r", false, true, "the couple's dates"},
    {"x", true, false, "the couple's pause"},
    {"a", false, false, "child sex question"},
    {"2027\r", false, true, "conception year"},
    {"x", true, false, "the child sex table"},
    {"n", false, false, "child sex question again"},
    {"a", false, false, "go on question"},
    {"b", false, false, "mode menu"},
    {"z", false, false, "sought sex"},
    {"1.1.2000\r", false, true, "the known date"},
    {"c", false, false, "agreement kind"},
    {"100\r1.1.2000\r2.1.2000\r", false, true, "minimum and range"},
    {"x", true, false, "the match's pause"},
    {"a", false, false, "go on question"},
    {"b", false, false, "mode menu"},
    {"z", false, false, "sought sex"},
    {"1.1.2000\r", false, true, "the known date"},
    {"c", false, false, "agreement kind"},
    {"100\r2.1.2000\r3.1.2000\r", false, true, "a minimum and a range with nothing in it"},
    {"x", true, false, "nothing found"},
    {"n", false, false, "go on question"},
};

TEST(WaitsForAnyKey, TrueAtEveryPauseAndPageFalseAtEveryQuestionAndLineAndALineToldAsOne) {
  WaitWatcher console;
  std::vector<bool> expected;
  std::vector<bool> line;
  std::vector<const char*> what;
  for (const Step& step : kDialogue) {
    const std::string keys = Utf8ToKam(step.keys);
    console.AddKeys(keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      expected.push_back(step.any_key);
      line.push_back(step.line);
      what.push_back(step.what);
    }
  }
  EXPECT_THROW(RunProgram(console), KeysExhausted);
  ASSERT_GE(console.waits.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(console.waits[i].any_key, expected[i]) << "key " << i << " (" << what[i] << ")\n"
                                                     << console.waits[i].screen;
    EXPECT_EQ(console.waits[i].line, line[i]) << "key " << i << " (" << what[i] << ")\n"
                                              << console.waits[i].screen;
  }
}

TEST(WaitsForAnyKey, AQuestionOnTheScreenIsNeverAnyKey) {
  struct Case {
    bool cursor;
    const char* text;
    bool any_key;
  };
  const Case cases[] = {
      {false, "                   < Ak si si prečítal stlač klávesu. >", true},
      {false, "", true},
      {true, "                   < Ak si si prečítal stlač klávesu. >", false},
      {false, "             <  Chceš si pozrieť grafické zobrazenie (A/N) ? >", false},
      {true, "       ??? - ", false},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    screen.Clear();
    screen.GotoXY(1, 24);
    screen.Write(Utf8ToKam(c.text));
    screen.SetCursorVisible(c.cursor);
    EXPECT_EQ(WaitsForAnyKey(screen), c.any_key) << c.text << " cursor " << c.cursor;
  }
}

}  // namespace
}  // namespace vlnoskop
