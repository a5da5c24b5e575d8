// Where the web page lets a tap stand for a key: the whole program run on the
// scripted console, and at every key it reads, whether any key would do.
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
    std::string screen;
  };
  std::vector<Wait> waits;

 protected:
  std::uint8_t ReadRawKey() override {
    waits.push_back({WaitsForAnyKey(Screen()), Screen().Dump()});
    return ScriptedConsole::ReadRawKey();
  }
};

struct Step {
  const char* keys;  // UTF-8
  bool any_key;      // what each of its keys is read at
  const char* what;
};

// Item A with the information pages and a page with its chart question,
// item B with the introduction pages, the couple, the child sex table and a
// search with its pause; a search that finds nothing.
constexpr Step kDialogue[] = {
    {"a", false, "main menu"},
    {"a", false, "information question"},
    {"a", false, "information menu"},
    {"xx", true, "the two pages of general information"},
    {"e", false, "information menu"},
    {"1.3.1995\r1.3.1995\r5.4.1995\r", false, "the three dates"},
    {"an", false, "every kind of day, no file"},
    {"n", false, "the chart question (cursor hidden)"},
    {"n", false, "the chart question of the last page"},
    {"b", false, "main menu"},
    {"a", false, "introduction question"},
    {"xxxxx", true, "the five introduction pages"},
    {"n", false, "results file question"},
    {"a", false, "mode menu"},
    {"1.1.2000\r24.1.2000\r", false, "the couple's dates"},
    {"x", true, "the couple's pause"},
    {"a", false, "child sex question"},
    {"2027\r", false, "conception year"},
    {"x", true, "the child sex table"},
    {"n", false, "child sex question again"},
    {"a", false, "go on question"},
    {"b", false, "mode menu"},
    {"z", false, "sought sex"},
    {"1.1.2000\r", false, "the known date"},
    {"c", false, "agreement kind"},
    {"100\r1.1.2000\r2.1.2000\r", false, "minimum and range"},
    {"x", true, "the match's pause"},
    {"a", false, "go on question"},
    {"b", false, "mode menu"},
    {"z1.1.2000\rc100\r2.1.2000\r3.1.2000\r", false, "a search that finds nothing"},
    {"x", true, "nothing found"},
    {"n", false, "go on question"},
};

TEST(WaitsForAnyKey, TrueAtEveryPauseAndPageFalseAtEveryQuestionAndLine) {
  WaitWatcher console;
  std::vector<bool> expected;
  std::vector<const char*> what;
  for (const Step& step : kDialogue) {
    const std::string keys = Utf8ToKam(step.keys);
    console.AddKeys(keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      expected.push_back(step.any_key);
      what.push_back(step.what);
    }
  }
  EXPECT_THROW(RunProgram(console), KeysExhausted);
  ASSERT_GE(console.waits.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(console.waits[i].any_key, expected[i]) << "key " << i << " (" << what[i] << ")\n"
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
