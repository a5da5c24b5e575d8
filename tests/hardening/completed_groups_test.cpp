// A completed group of lines is in the results file as soon as it is
// complete, and nothing of an unfinished one ever is: at every key the
// program waits for, the file is the whole session's file cut after a group,
// and a run that stops there (as a process ended by a signal stops) leaves
// exactly that.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hardening/hardening_support.h"
#include "platform/scripted_console.h"
#include "shell/program.h"
#include "support/key_script.h"

namespace vlnoskop::hardening {
namespace {

using testing::Script;

constexpr const char* kName = "vysledky.txt";

// Keeps the results file as it stood while each key was awaited.
class WaitWatchingConsole : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  std::uint8_t ReadRawKey() override {
    at_key_.push_back(Disk().Contents(kName).value_or(""));
    return ScriptedConsole::ReadRawKey();
  }
  const std::vector<std::string>& AtKey() const { return at_key_; }

 private:
  std::vector<std::string> at_key_;
};

// The session's file at each marked key has the lines given; at every key
// the file is a beginning of the whole file that ends with a whole line; a
// run of the keys before a mark leaves the file as it stood there.
void CheckSession(const Script& session, const std::string& whole,
                  const std::map<std::string, int>& lines_at_mark) {
  WaitWatchingConsole console(session.Keys());
  console.SetKeepPages(false);
  ASSERT_EQ(RunProgram(console), 1);
  ASSERT_EQ(BytesOf(console.Disk(), kName), whole) << Describe(ListOf(console.Disk()));
  const std::vector<std::string>& at_key = console.AtKey();
  ASSERT_EQ(at_key.size(), session.Keys().size());
  for (std::size_t k = 0; k < at_key.size(); ++k) {
    const std::string& file = at_key[k];
    EXPECT_EQ(whole.substr(0, file.size()), file) << "not a beginning of the file, key " << k;
    EXPECT_TRUE(file.empty() || file.ends_with("\r\n")) << "half a line, key " << k;
    if (k > 0) {
      EXPECT_GE(file.size(), at_key[k - 1].size()) << "key " << k;
    }
  }
  for (const auto& [mark, lines] : lines_at_mark) {
    SCOPED_TRACE(mark);
    const std::size_t k = session.At(mark);
    EXPECT_EQ(at_key[k], FirstLines(whole, lines)) << Readable(at_key[k]);
    // Stopped right there.
    ScriptedConsole stopped(session.Keys().substr(0, k));
    stopped.SetKeepPages(false);
    EXPECT_THROW(RunProgram(stopped), KeysExhausted);
    EXPECT_EQ(stopped.Disk().Contents(kName).value_or(""), FirstLines(whole, lines));
  }
}

TEST(CompletedGroups, ItemAEachPageSummaryIsInTheFileAtItsChartQuestion) {
  Script session;
  session.Add("an1.3.1995\r1.3.1995\r5.4.1995\raa").Add(std::string(kName) + "\r");
  session.Mark("chart 1").Add("a").Mark("on the chart").Add("x").Mark("chart 1 again").Add("n");
  session.Mark("chart 2").Add("n").Mark("menu").Add("c");
  const std::string whole =
      ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/biorhythm/example_1995.txt");
  // The empty line and page 1's summary (16 lines), page 2's (3), the
  // three closing empty lines.
  CheckSession(session, whole,
               {{"chart 1", 16},
                {"on the chart", 16},
                {"chart 1 again", 16},
                {"chart 2", 19},
                {"menu", 22}});
}

TEST(CompletedGroups, ItemBEachCoupleTableAndMatchIsInTheFileAtTheNextQuestion) {
  Script session;
  session.Add("bna").Add(std::string(kName) + "\r");
  session.Add("a5.3.1970\r4.3.1970\r").Mark("couple 1").Add(" ");
  session.Mark("child question 1").Add("n").Add("a");
  session.Add("a9.5.1985\r9.5.1985\r").Mark("couple 2").Add(" ");
  session.Mark("child question 2").Add("a1995\r").Mark("child table").Add(" ");
  session.Mark("child question 3").Add("n").Add("a");
  session.Add("bz1.1.2000\r").Mark("kind question").Add("c100\r1.1.2000\r31.1.2000\r");
  session.Mark("match 1").Add(" ").Mark("match 2").Add(" ").Mark("continue").Add("n");
  session.Mark("menu").Add("c");
  std::string whole;
  for (char c :
       Utf8ToKam(ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/partner/whole_visit.txt"))) {
    if (c == '\n') whole += '\r';
    whole += c;
  }
  // Each couple is 20 lines, the child table 25, the known person 3, each
  // match 17.
  CheckSession(session, whole,
               {{"couple 1", 0},
                {"child question 1", 20},
                {"couple 2", 20},
                {"child question 2", 40},
                {"child table", 65},
                {"child question 3", 65},
                {"kind question", 68},
                {"match 1", 85},
                {"match 2", 102},
                {"continue", 102},
                {"menu", 102}});
}

}  // namespace
}  // namespace vlnoskop::hardening
