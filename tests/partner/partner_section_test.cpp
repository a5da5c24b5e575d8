/*
 * Drives the partner section with scripted key presses and compares screens, event order and the
 * results file with fixed expectations. Run gives each script its own console, disk included, and
 * ends when the section returns or the keys run out, so a script is cut off at the very wait whose
 * screen is to be examined. Longer scripts are made by appending keys to shorter ones, usually
 * starting from Opening. Text is checked by screen row, timing and cursor state through the
 * recorded events, and file contents through the console's disk. One stored reference file ties
 * together the full dialogue, the text builders called without it, and the partial files left
 * after each group.
 */
#include "partner/partner_section.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calendar/calendar.h"
#include "core/result_texts.h"
#include "partner/partner_intro.h"
#include "partner_test_support.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"
#include "shell/program.h"

namespace vlnoskop {
namespace {

using partner_test::AgreementTableText;
using partner_test::Blanks;
using partner_test::FileBytes;
using partner_test::ReadBytes;
using partner_test::ScreenRows;
using partner_test::TrimmedAll;
using testing::BytesOf;

using Event = ScriptedConsole::Event;

// GoogleTest builds a new fixture object for each test, so consoles and finished_ do not carry
// over between tests. Within a test finished_ belongs to the latest Run and has to be read before
// the next one.
class PartnerSectionTest : public ::testing::Test {
 protected:
  // Runs the section on a fresh console with the keys (UTF-8). A script that
  // runs out leaves the console at that key wait; finished_ tells whether the
  // section returned.
  ScriptedConsole& Run(const std::string& keys,
                       const std::function<void(ScriptedConsole&)>& prepare = {}) {
    // With a console per run, an earlier screen can still be compared after later runs, and a file
    // written by one script is not on the disk of the next.
    consoles_.emplace_back();
    ScriptedConsole& c = consoles_.back();
    // Existing files and planned disk failures have to be in place before the section starts. The
    // date and colours are set afterwards, so they win over whatever prepare chose for them.
    if (prepare) prepare(c);
    // This date is written year first, while the CalendarDate values further down are written day
    // first.
    c.SetToday({2026, 6, 1});
    // Yellow is 14 and blue is 1, so a cell cleared in these colours has the attribute 1 * 16 + 14
    // = 0x1E, which the title test looks for.
    c.Screen().SetTextColour(kYellow);
    c.Screen().SetBackground(kBlue);
    c.AddUtf8Keys(keys);
    try {
      PartnerSection(c);
      finished_ = true;
    } catch (const KeysExhausted&) {
      // Running out of keys is the one exception expected here. A RuntimeError, for example,
      // passes through Run to the test.
      finished_ = false;
    }
    return c;
  }
  std::string FilePath() const { return "vysledky.txt"; }
  std::string FileText(const ScriptedConsole& c) const { return BytesOf(c.Disk(), FilePath()); }
  // The title and results-file questions answered: no introduction, a
  // file when asked for.
  std::string Opening(bool with_file) const { return with_file ? "na" + FilePath() + "\r" : "nn"; }

  std::deque<ScriptedConsole> consoles_;  // references stay valid as it grows
  bool finished_ = false;
};

// The index of the first event of the kind at or after from.
std::size_t Find(const std::vector<Event>& events, Event::Kind kind, std::size_t from = 0) {
  while (from < events.size() && events[from].kind != kind) ++from;
  // Equals events.size() when nothing was found, so callers must check the index before using it.
  return from;
}

TEST_F(PartnerSectionTest, TitleScreenAndTheIntroductionQuestion) {
  ScriptedConsole& c = Run("");
  // The star rows share column 40 as their centre: 19 blanks and 41 stars fill columns 20 to 60,
  // 18 and 43 fill 19 to 61, and the frame spans 18 to 62.
  const std::string wide = Blanks(19) + std::string(41, '*');
  const std::string wider = Blanks(18) + std::string(43, '*');
  const std::string frame = Blanks(17) + "*******" + Blanks(31) + "*******";
  const std::string a_frame = Blanks(29) + "*********" + Blanks(3) + "*********";
  const std::string child = Blanks(17) + "*********" + Blanks(27) + "*********";
  const std::vector<std::string> expected = {
      "",
      "",
      wide,
      wider,
      frame,
      Blanks(16) + "*******  VÝPOČET  VHODNOSTI  PARTNEROV  *******",
      frame,
      wider,
      wide,
      a_frame,
      Blanks(30) + "*******  A  *******",
      a_frame,
      wide,
      wider,
      child,
      Blanks(16) + "*********   VÝPOČET  POHLAVIA  DETÍ   *********",
      child,
      wider,
      wide,
      "",
      "",
      Blanks(21) + "Chceš si prečítať úvodný text (A/N) ?",
      "",
      Blanks(34) + "??? -",
      ""};
  EXPECT_EQ(ScreenRows(c.Screen(), 1, 25), expected) << c.Screen().Dump();
  EXPECT_TRUE(c.Screen().CursorVisible());
  EXPECT_EQ(c.Screen().WhereX(), 41);
  EXPECT_EQ(c.Screen().At(1, 1).attr, 0x1E) << "cleared in yellow on blue";

  // Echo, cursor hidden, beep, pause.
  ScriptedConsole& no = Run("x");
  // The key x is neither A nor N, yet it is taken as a no.
  EXPECT_EQ(no.Screen().RowText(9), Blanks(14) + "Chceš si zistené údaje zaznačiť na disk (A/N) ?")
      << "no introduction: the file question follows at once";
  const auto& e = no.Events();
  ASSERT_GE(e.size(), 3u);
  // The 21 characters stop inside the number of the delay; its full value is checked through the
  // event itself below.
  EXPECT_EQ(no.EventTrace().substr(0, 21), "key:120 beep delay:30");
  EXPECT_EQ(e[1].col, 42) << "after the echo";
  EXPECT_FALSE(e[1].cursor_visible) << "the cursor goes before the beep";
  EXPECT_EQ(e[2].value, 300);
}

TEST_F(PartnerSectionTest, IntroductionHasFivePagesEachEndedByAKey) {
  // Rows with text on each page, the prompt of the key wait on row 24.
  const std::vector<std::vector<int>> rows = {
      {4, 7, 9, 11, 13, 15, 17, 19, 21},
      {4, 6, 8, 10, 12, 14, 16, 18, 20},
      {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22},
      {4, 9, 11, 13, 15, 17, 19},
      {5, 7, 9, 11, 13, 16},
  };
  const std::string prompt = Blanks(20) + "< Ak si si prečítal stlač klávesu. >";
  for (int page = 0; page < 5; ++page) {
    // The "a" alone brings up page 1 and each space turns one page, so the script ends at the key
    // wait of the page with this index.
    ScriptedConsole& c = Run("a" + std::string(page, ' '));
    const TextScreen& s = c.Screen();
    for (int row = 1; row <= 23; ++row) {
      const bool has_text =
          std::find(rows[page].begin(), rows[page].end(), row) != rows[page].end();
      // Checks both ways: a listed row must hold text and an unlisted one must be blank, so a line
      // that slips by one row fails twice.
      EXPECT_EQ(!s.RowText(row).empty(), has_text) << "page " << page + 1 << " row " << row << "\n"
                                                   << s.Dump();
      EXPECT_EQ(s.At(80, row).ch, ' ') << "at most 79 characters, page " << page + 1;
    }
    EXPECT_EQ(s.RowText(24), prompt) << "page " << page + 1;
    EXPECT_EQ(s.WhereY(), 25);
  }
  EXPECT_EQ(Run("a").Screen().RowText(4),
            Blanks(15) + "Milé dievča, chalan, žena, muž, drahý človek !");
  EXPECT_EQ(Run("a   ").Screen().RowText(4),
            Blanks(7) + "Tak a ešte niečo k druhej časti  -  Hľadanie vhodného partnera.");
  const TextScreen& last = Run("a    ").Screen();
  std::string page5;
  for (int row = 1; row <= 16; ++row) page5 += last.RowText(row) + "\n";
  EXPECT_NE(page5.find("88,35 %"), std::string::npos) << page5;
  // substr counts bytes, not characters. The cut is exact because the 27 blanks and the N take one
  // byte each in UTF-8.
  EXPECT_EQ(last.RowText(16).substr(0, 28), Blanks(27) + "N");

  ScriptedConsole& after = Run("a     ");
  EXPECT_EQ(after.Screen().RowText(9),
            Blanks(14) + "Chceš si zistené údaje zaznačiť na disk (A/N) ?")
      << "the fifth key leads to the file question";
  EXPECT_EQ(after.BeepCount(), 6) << "the answer and one per page";
}

TEST_F(PartnerSectionTest, IntroductionPagesOnTheirOwn) {
  // Calls the introduction without the question before it, so the first event is already the pause
  // of page 1. Five different keys make the trace show that each page takes exactly one, after its
  // pause and before its beep.
  ScriptedConsole c("12345");
  PartnerIntro(c);
  EXPECT_EQ(c.KeysLeft(), 0u);
  EXPECT_EQ(c.EventTrace(),
            "delay:100 key:49 beep delay:100 key:50 beep delay:100 key:51 beep "
            "delay:100 key:52 beep delay:100 key:53 beep");
}

TEST_F(PartnerSectionTest, IntroductionSentencesStandCentredOnTheirRows) {
  // Lines whose wording was reworked: each on its row, centred in the 79
  // columns a line may use.
  struct Line {
    int page;
    int row;
    int blanks;
    std::string text;
  };
  // The blanks are half of what the text leaves free, rounded down: the first line has 34
  // characters, and (79 - 34) / 2 gives 22.
  const Line lines[] = {
      {3, 18, 22, "na obrazovke, a je to tak správne."},
      {4, 11, 9, "do takej miery, akú si zvolíš. A načo je to dobré, spýtaš sa?"},
      {4, 13, 9, "Nuž, pre zábavu či zo zvedavosti. A ak máš zmysel pre humor,"},
      {4, 15, 12, "môžeš si zoznam dátumov vytlačiť, vyjsť s ním na ulicu"},
      {4, 19, 11, "Ktovie, možno práve takto stretneš toho pravého človeka."},
      {5, 5, 7, "A na záver posledná funkcia programu: predpoveď, či sa vám narodí"},
      {5, 13, 5, "veď dieťa bude pre rodičov pokladom, či už to bude syn, alebo dcéra."},
  };
  for (const Line& line : lines) {
    // Binding a reference to the screen is sound because its console stays in consoles_ until the
    // test ends.
    const TextScreen& s =
        Run("a" + std::string(static_cast<std::size_t>(line.page - 1), ' ')).Screen();
    EXPECT_EQ(s.RowText(line.row), Blanks(line.blanks) + line.text) << "page " << line.page << "\n"
                                                                    << s.Dump();
  }
}

TEST_F(PartnerSectionTest, ResultsFileQuestionNameAndEmptiedFile) {
  ScriptedConsole& c = Run("n");
  EXPECT_EQ(c.Screen().RowText(9), Blanks(14) + "Chceš si zistené údaje zaznačiť na disk (A/N) ?");
  EXPECT_EQ(c.Screen().RowText(11), Blanks(32) + "??? -");
  EXPECT_EQ(c.Screen().WhereX(), 39);

  // No: the echo, the beep with the cursor still shown, then hidden and a pause.
  ScriptedConsole& no = Run("nn");
  const auto& e = no.Events();
  // The search starts at 3 to step over the key, beep and pause of the introduction question.
  // Event 3 is the key of the file question.
  const std::size_t beep = Find(e, Event::kBeep, 3);
  ASSERT_LT(beep + 1, e.size());
  EXPECT_TRUE(e[beep].cursor_visible);
  EXPECT_EQ(e[beep].col, 40);
  EXPECT_EQ(e[beep + 1].kind, Event::kDelay);
  EXPECT_FALSE(e[beep + 1].cursor_visible);
  EXPECT_EQ(no.Screen().RowText(4), Blanks(9) + "Chceš tento program použiť na :");

  // Yes: an empty name is asked again, row 13 wiped with 69 blanks.
  ScriptedConsole& empty = Run("na\r");
  EXPECT_EQ(empty.Screen().RowText(13), Blanks(23) + "Napíš meno súboru :");
  EXPECT_EQ(empty.Screen().WhereX(), 45);
  EXPECT_EQ(empty.Screen().WhereY(), 13);
  EXPECT_EQ(empty.BeepCount(), 2) << "the answers only; none for the empty name";

  // The empty name comes first here as well, which proves that the question can still be answered
  // after it was refused.
  ScriptedConsole& named = Run("na\r" + FilePath() + "\r", [this](ScriptedConsole& fresh) {
    const Files::Opened old = fresh.Disk().Create(FilePath());
    fresh.Disk().Write(old.handle, "old contents");
    fresh.Disk().Close(old.handle);
  });
  EXPECT_EQ(FileText(named), "") << "an existing file is emptied at once";
  // Two answers and the accepted name beep; the empty name before it stays silent.
  EXPECT_EQ(named.BeepCount(), 3);
  EXPECT_EQ(named.Screen().RowText(12), Blanks(10) + "???  -") << "then the mode menu";
}

TEST_F(PartnerSectionTest, ModeMenuIgnoresOtherKeys) {
  ScriptedConsole& c = Run(Opening(false) + "x1\rc");
  const std::vector<std::string> menu = {
      "",
      "",
      "",
      Blanks(9) + "Chceš tento program použiť na :",
      "",
      "",
      Blanks(9) + "( A )  Jednorázové zistenie vhodnosti partnera.",
      "",
      Blanks(9) + "( B )  Hľadanie vhodného partnera ( jeho/jej dátumu narodenia ).",
      "",
      "",
      Blanks(10) + "???  -"};
  EXPECT_EQ(ScreenRows(c.Screen(), 1, 12), menu);
  EXPECT_EQ(c.Screen().WhereX(), 19);
  EXPECT_TRUE(c.Screen().CursorVisible());
  // The count is still that of the two opening answers, so none of the ignored keys beeped.
  EXPECT_EQ(c.BeepCount(), 2);

  ScriptedConsole& a = Run(Opening(false) + "xA");
  // Cutting the trace at the last ignored key shows that nothing, not even a beep, lies between it
  // and the accepted A. The capital letter works like the small one.
  EXPECT_EQ(a.EventTrace().substr(a.EventTrace().rfind("key:120")),
            "key:120 key:65 beep delay:300");
  EXPECT_EQ(a.Screen().RowText(7), Blanks(19) + "Kedy sa narodila žena (dd.mm.rrrr) ?");

  ScriptedConsole& b = Run(Opening(false) + "b");
  // The small b is echoed as a capital. Row 12 still holds the menu prompt, so choosing the search
  // does not clear the screen, whereas choice A replaces the menu.
  EXPECT_EQ(b.Screen().RowText(12), Blanks(10) + "???  -  B");
  EXPECT_EQ(b.Screen().RowText(15), "         Chceš hľadať vhodnú Ženu alebo Muža (Z/M) ?")
      << "the search writes below the menu";
  // The trace ends at the beep: unlike A, this choice has no pause after it.
  EXPECT_EQ(b.EventTrace().substr(b.EventTrace().rfind("key:98")), "key:98 beep");
}

TEST_F(PartnerSectionTest, InvalidBirthDatesAreWipedAndAskedAgain) {
  // One case for each limit: 29 February outside a leap year, 30 February in a leap year, day 31
  // in a month of 30 days, day 0 and month 13.
  for (const char* wrong : {"29.02.1989", "30.02.1988", "31.04.1990", "0.5.1990", "13.13.1990"}) {
    ScriptedConsole& c = Run(Opening(false) + "a" + wrong + "\r");
    EXPECT_EQ(c.Screen().RowText(9), Blanks(28) + "??? -") << wrong;
    // The man's question would stand on this row, so a blank row means the woman's date was not
    // accepted.
    EXPECT_EQ(c.Screen().RowText(13), "") << wrong;
    ScriptedConsole& man = Run(Opening(false) + "a1.1.2000\r" + wrong + "\r");
    EXPECT_EQ(man.Screen().RowText(15), Blanks(28) + "??? -") << wrong;
  }
  // Both leap days are accepted, 1900 too.
  ScriptedConsole& c = Run(Opening(false) + "a29.02.1988\r29.02.1900\r");
  // The rule expected here makes 1900 a leap year, which it is not in the Gregorian calendar. The
  // woman's date is typed first but shown below the man's.
  EXPECT_EQ(c.Screen().RowText(4), Blanks(15) + "Muž  sa  narodil : 29. 2.1900   Znamenie :  RYBY");
  EXPECT_EQ(c.Screen().RowText(6), Blanks(15) + "Žena sa narodila : 29. 2.1988   Znamenie :  RYBY");
}

// Every refused answer of the section is wiped with its own count of blanks
// from its own column, then its prompt is written again. The refused answer
// is typed on to a fixed column past the wipe (the minimum on into the next
// row, where its wipe ends), so that what the wipe leaves shows its length.
TEST_F(PartnerSectionTest, RefusedAnswersAreWipedWithTheirOwnBlankCounts) {
  // The scripts build on each other: search goes on past the known birth date, and range past a
  // minimum of 50, up to the question for the start date.
  const std::string couple = Opening(false) + "a";
  const std::string search = Opening(false) + "bz1.1.2000\r";
  const std::string range = search + "a50\r";
  struct Wipe {
    const char* question;
    std::string keys;     // up to the question
    std::string refused;  // a refused answer, typed from the prompt's end
    int row;
    std::string prompt;  // written from column 1 of the row
    int wipe_col;
    int blanks;
    int typed_to;  // the last column typed, counted on into the next row
  };
  const std::string couple_prompt = Blanks(28) + "??? - ";
  const std::string search_prompt = Blanks(9) + "??? - ";
  const std::string range_prompt = Blanks(16) + "??? - ";
  const Wipe wipes[] = {
      {"the woman's date", couple, "30.2.1990", 9, couple_prompt, 1, 72, 80},
      {"the man's date", couple + "1.1.2000\r", "31.4.1990", 15, couple_prompt, 1, 71, 80},
      {"the known date", Opening(false) + "bz", "29.2.1999", 22, search_prompt, 1, 71, 80},
      // 101 with leading zeros, running two columns into row 9 and on
      {"the minimum", search + "a", std::string(60, '0') + "101", 8, range_prompt, 1, 82, 85},
      {"the start date", range, "0.1.2000", 13, range_prompt, 7, 71, 80},
      {"the end date", range + "1.1.2000\r", "31.12.1999", 18, range_prompt, 7, 71, 80},
  };
  for (const Wipe& w : wipes) {
    // The prompt begins in column 1, so typing starts one column after its length. For the woman's
    // date that is 28 + 6 + 1 = 35.
    const int typed_from = static_cast<int>(w.prompt.size()) + 1;
    std::string typed = w.refused;
    // Pads the refused answer with x up to typed_to. For the woman's date, columns 35 to 80 take
    // 46 characters: 9 of the date and 37 times x. The answer must not be longer than that span,
    // because the unsigned subtraction would wrap round; the minimum fills its 63 columns exactly.
    typed += std::string(static_cast<std::size_t>(w.typed_to - typed_from + 1) - typed.size(), 'x');
    ScriptedConsole& c = Run(w.keys + typed + "\r");
    // The section must still be waiting for a better answer; the checks below make no sense if it
    // has returned.
    ASSERT_FALSE(finished_) << w.question;
    // The question's row and the next as one line of 160 columns.
    std::string expected(160, ' ');
    expected.replace(0, w.prompt.size(), w.prompt);
    // What was typed beyond the wipe is expected to remain. 72 blanks from column 1 clear up to
    // column 72 and leave eight x in 73 to 80; 82 blanks leave the 101 of the minimum in columns
    // 83 to 85, which are 3 to 5 of the next row. The wipe has to reach typed_from at least, or
    // the index into typed would be negative.
    for (int col = w.wipe_col + w.blanks; col <= w.typed_to; ++col) {
      expected[static_cast<std::size_t>(col - 1)] =
          typed[static_cast<std::size_t>(col - typed_from)];
    }
    // Splits the long line back into two screen rows of 80 columns and drops the trailing blanks,
    // which RowText does not return.
    EXPECT_EQ(c.Screen().RowText(w.row), partner_test::Trimmed(expected.substr(0, 80)))
        << w.question;
    EXPECT_EQ(c.Screen().RowText(w.row + 1), partner_test::Trimmed(expected.substr(80)))
        << w.question;
    EXPECT_EQ(c.Screen().WhereY(), w.row) << w.question << ": asked again";
    EXPECT_EQ(c.Screen().WhereX(), typed_from) << w.question;
  }
}

TEST_F(PartnerSectionTest, ResultsScreenShowsTheManFirstAndTheSameTableEitherWay) {
  // The births are one day apart: 100 - 200/23 = 91.30, 100 - 200/28 = 92.86 and 100 - 200/33 =
  // 93.94, with a mean of 92.70.
  const auto d1 = TrimmedAll(AgreementTableText(" 91.30", " 92.86", " 93.94", " 92.70"));
  ScriptedConsole& c = Run(Opening(false) + "a5.3.1970\r4.3.1970\r");
  const TextScreen& s = c.Screen();
  EXPECT_EQ(s.RowText(4), Blanks(15) + "Muž  sa  narodil :  4. 3.1970   Znamenie :  RYBY");
  EXPECT_EQ(s.RowText(6), Blanks(15) + "Žena sa narodila :  5. 3.1970   Znamenie :  RYBY");
  EXPECT_EQ(ScreenRows(s, 9, 19), d1);
  EXPECT_EQ(s.RowText(23), Blanks(22) + "< Ak si prečítal/a, stlač klávesu >");
  EXPECT_FALSE(s.CursorVisible()) << "the key is awaited with the cursor hidden";

  // Exchanging the two dates exchanges the lines of the man and the woman but not the table, which
  // depends on the distance alone and not on its sign.
  ScriptedConsole& swapped = Run(Opening(false) + "a4.3.1970\r5.3.1970\r");
  EXPECT_EQ(ScreenRows(swapped.Screen(), 9, 19), d1);
  EXPECT_EQ(swapped.Screen().RowText(4),
            Blanks(15) + "Muž  sa  narodil :  5. 3.1970   Znamenie :  RYBY");

  ScriptedConsole& same = Run(Opening(false) + "a9.5.1985\r9.5.1985\r");
  EXPECT_EQ(ScreenRows(same.Screen(), 9, 19),
            TrimmedAll(AgreementTableText("100.00", "100.00", "100.00", "100.00")));
  EXPECT_EQ(same.Screen().RowText(4),
            Blanks(15) + "Muž  sa  narodil :  9. 5.1985   Znamenie :  BÝK");

  // At 15 days the nearer whole cycle counts. 15 is 8 short of 23 and 13 short of 28, giving 100 -
  // 1600/23 = 30.43 and 100 - 2600/28 = 7.14; from 0 it gives 100 - 3000/33 = 9.09. The mean is
  // 15.56.
  ScriptedConsole& fifteen = Run(Opening(false) + "a1.1.2000\r16.1.2000\r");
  EXPECT_EQ(ScreenRows(fifteen.Screen(), 9, 19),
            TrimmedAll(AgreementTableText(" 30.43", "  7.14", "  9.09", " 15.56")));
}

TEST_F(PartnerSectionTest, ChildSexQuestionThenTheContinueQuestionBelowIt) {
  // The final space dismisses the results screen, so each key added to this script answers the
  // child question first.
  const std::string couple = Opening(false) + "a9.5.1985\r9.5.1985\r ";
  ScriptedConsole& c = Run(couple);
  EXPECT_EQ(c.Screen().RowText(8),
            Blanks(13) + "Chceš vedieť, aké pohlavie bude mať Vaše dieťa (A/N) ?");
  EXPECT_EQ(c.Screen().RowText(10), Blanks(36) + "??? -");

  ScriptedConsole& no = Run(couple + "n");
  const auto& e = no.Events();
  // The key, then the beep before the echo; no pause, the cursor stays.
  const std::size_t key = e.size() - 2;
  ASSERT_EQ(e[key].value, 'n');
  EXPECT_EQ(e[key + 1].kind, Event::kBeep);
  EXPECT_EQ(e[key + 1].col, 43) << "before the echo";
  EXPECT_EQ(no.Screen().RowText(10), Blanks(36) + "??? - N");
  EXPECT_EQ(no.Screen().RowText(14),
            Blanks(11) + "Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?");
  EXPECT_EQ(no.Screen().RowText(16), Blanks(36) + "??? -");
  EXPECT_TRUE(no.Screen().CursorVisible());

  // Yes: hidden, a pause, the year question on this screen, the table, and
  // the question again.
  ScriptedConsole& yes = Run(couple + "a");
  EXPECT_EQ(yes.EventTrace().substr(yes.EventTrace().rfind("key:97")), "key:97 beep delay:300");
  EXPECT_EQ(yes.Screen().RowText(15), Blanks(19) + "Napíš predpokladaný rok počatia :");
  EXPECT_EQ(yes.Screen().RowText(10), Blanks(36) + "??? - A");
  ScriptedConsole& table = Run(couple + "a1995\r");
  EXPECT_EQ(table.Screen().RowText(4), Blanks(21) + "***  VÝPOČET  POHLAVIA  DIEŤAŤA  ***");
  // The space dismisses the table, and the same question returns, so another year could be asked
  // for.
  ScriptedConsole& again = Run(couple + "a1995\r ");
  EXPECT_EQ(again.Screen().RowText(8),
            Blanks(13) + "Chceš vedieť, aké pohlavie bude mať Vaše dieťa (A/N) ?");

  // The continue question: echo, beep, hidden, pause; N leaves the section.
  ScriptedConsole& done = Run(couple + "nx");
  // Here n answers the child question and x the continue question, where x is taken as a no and
  // echoed as N.
  EXPECT_TRUE(finished_);
  EXPECT_EQ(done.Screen().RowText(16), Blanks(36) + "??? - N");
  EXPECT_EQ(done.EventTrace().substr(done.EventTrace().rfind("key:120")), "key:120 beep delay:300");
  EXPECT_FALSE(done.Screen().CursorVisible());
  ScriptedConsole& more = Run(couple + "na");
  EXPECT_FALSE(finished_);
  // Going on skips the introduction and file questions, so the choice about the results file holds
  // for the whole visit.
  EXPECT_EQ(more.Screen().RowText(12), Blanks(10) + "???  -") << "back to the mode menu";
}

TEST_F(PartnerSectionTest, WholeVisitWritesTheResultsFileByteForByte) {
  const std::string keys =
      "n"
      "a" +
      FilePath() + "\r" +
      // a couple a day apart, no child table, go on
      "a5.3.1970\r4.3.1970\r na" +
      // a couple born on the same day, a child table for 1995
      "a9.5.1985\r9.5.1985\r a1995\r na" +
      // a search, two matches, then leave
      "bz1.1.2000\rc100\r1.1.2000\r31.1.2000\r  n";
  // In the script, " na" dismisses a screen, declines the child table and goes on. After a table
  // it stands once more, since the child question is asked again.
  ScriptedConsole& c = Run(keys);
  ASSERT_TRUE(finished_) << c.Screen().Dump();
  // Together with finished_ this shows that the script fits the dialogue exactly: no wait was left
  // without a key and no key was left over.
  EXPECT_EQ(c.KeysLeft(), 0u);
  EXPECT_EQ(FileText(c),
            FileBytes(ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/partner/whole_visit.txt")));
}

// The text builders that a run without the dialogue uses, put together for
// the same answers, give the whole visit's file byte for byte.
TEST(PartnerTextBlocks, MakeTheWholeVisitsFile) {
  const auto couple = [](const CalendarDate& woman, const CalendarDate& man) {
    // DaysBetween is given the earlier date first. For the first couple the woman is a day
    // younger, so the call is DaysBetween(man, woman) and the distance is 1.
    const double days = IsLater(woman, man) ? DaysBetween(man, woman) : DaysBetween(woman, man);
    return ResultsFileBytes(CoupleFileGroups(woman, man, ComputeAgreement(days)));
  };
  std::string bytes = couple({5, 3, 1970}, {4, 3, 1970});
  const CalendarDate same_day{9, 5, 1985};
  bytes += couple(same_day, same_day);
  // 2026 repeats the year of the date that Run sets, so both tests describe the same visit. The
  // parents share a birthday, hence one count serves for both.
  const std::int16_t days = DaysUntilYear(same_day, 2026);
  const ChildSexGrid grid = ChildSexCells(ConceptionBase(ConceptionDayCount(days, days, 1995)));
  bytes += ResultsFileBytes(ChildSexFileLines(1995, grid));
  // The visit searches for a woman (key z), so the known birth date is filed as the man's and the
  // matches below as women's.
  bytes += ResultsFileBytes(KnownBirthFileLines(Sex::kMan, {1, 1, 2000}));
  // Of the dates from 1 to 31 January 2000 the visit files these two. 24 January is 23 days after
  // the known birth, one whole cycle of 23, and so reaches the minimum of 100 again.
  for (const auto& [date, distance] :
       {std::pair{CalendarDate{1, 1, 2000}, 0}, std::pair{CalendarDate{24, 1, 2000}, 23}}) {
    bytes += ResultsFileBytes(MatchFileGroups(Sex::kWoman, date, ComputeAgreement(distance)));
  }
  EXPECT_EQ(bytes,
            FileBytes(ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/partner/whole_visit.txt")));
}

// Lines first..last (0-based, inclusive) of the whole visit's file.
std::string VisitLines(int first, int last) {
  std::istringstream in(ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/partner/whole_visit.txt"));
  std::string line, out;
  for (int n = 0; std::getline(in, line); ++n) {
    // getline removes the line end, so it is put back before the conversion by FileBytes, which
    // the complete file goes through as well. A range past the end gives fewer lines without an
    // error.
    if (n >= first && n <= last) out += line + "\n";
  }
  return FileBytes(out);
}

TEST_F(PartnerSectionTest, EachGroupIsCompleteOnDiskAsSoonAsItIsWritten) {
  // Lines 20..39 of the whole visit are the couple born on 9.5.1985, lines
  // 40..64 its child table for 1995.
  const std::string keys = Opening(true) + "a9.5.1985\r9.5.1985\r";
  // Each script stops in the middle of a visit, so what is compared is the disk while the section
  // still runs, not what leaving it might add.
  EXPECT_EQ(FileText(Run(keys)), "") << "the couple is filed after its screen is dismissed";
  EXPECT_EQ(FileText(Run(keys + " ")), VisitLines(20, 39));
  // No key follows the year, so the table's lines are already on the disk before its screen is
  // dismissed. The couple is the other way round: it needs the space.
  EXPECT_EQ(FileText(Run(keys + " a1995\r")), VisitLines(20, 64))
      << "the child table is filed while its screen waits for the key";
}

TEST_F(PartnerSectionTest, AFailedFileOperationLeavesTheSectionAsARuntimeError) {
  const FileError disk_full{dos_error::kDiskWriteError, FileCause::kDiskFull};
  // Create is not in this list because a failure there does not leave the section; the name is
  // asked for again, as the next test shows.
  for (const FileOperation failing :
       {FileOperation::kAppend, FileOperation::kWrite, FileOperation::kClose}) {
    // The last space dismisses the results screen, the step that files the couple. A new console
    // for each operation keeps one planned failure from reaching the next round.
    ScriptedConsole c(Utf8ToKam(Opening(true) + "a9.5.1985\r9.5.1985\r "));
    c.Disk().FailAt(failing, 1, disk_full);
    try {
      PartnerSection(c);
      // Reached only if the section returns normally, in which case the failure was swallowed.
      ADD_FAILURE() << static_cast<int>(failing) << ": no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Code(), 101) << static_cast<int>(failing);
    }
  }
}

TEST_F(PartnerSectionTest, ANameThatCannotBeCreatedIsAskedAgain) {
  ScriptedConsole& c =
      Run("na" + std::string("chýba/x.txt\r") + FilePath() + "\r", [](ScriptedConsole& console) {
        // The failure is planned for the first create, which belongs to the first name typed. The
        // second name is then created normally.
        console.Disk().FailAt(FileOperation::kCreate, 1,
                              FileError{dos_error::kPathNotFound, FileCause::kMissingFolder});
      });
  EXPECT_FALSE(finished_);
  EXPECT_EQ(c.Screen().RowText(12), Blanks(10) + "???  -") << "on to the mode menu";
  // The refused name must leave no file behind; the single entry is the accepted one.
  EXPECT_EQ(c.Disk().List().size(), 1u);
  EXPECT_EQ(FileText(c), "");
  // Unlike an empty name, a name that was tried and refused does beep.
  EXPECT_EQ(c.BeepCount(), 4) << "the answers, the refused name and the good one";
}

TEST_F(PartnerSectionTest, MenuItemBRunsTheSectionAndComesBackToTheMenu) {
  ScriptedConsole c;
  // The first b is for the main menu. The two n decline the child table and going on, which ends
  // the section, and the c is then read by the main menu again.
  c.AddUtf8Keys("b" + Opening(false) + "a1.1.2000\r1.1.2000\r nn" + "c");
  EXPECT_EQ(RunProgram(c), 1);
  // If the section had not come back to the menu, the c would not have been used up there and the
  // program could not have returned.
  EXPECT_EQ(c.KeysLeft(), 0u);
}

}  // namespace
}  // namespace vlnoskop
