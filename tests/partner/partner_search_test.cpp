/*
 * Drives the partner search as a user would, with scripted keys, and checks what it shows, sounds
 * and files. Dialogue builds the keys for sex, known date, kind, minimum, start and end; the
 * search then walks the candidate days and stops with a pause at a match. Since a run starts from
 * the beginning on a fresh console, a later match is reached by repeating the same keys with one
 * more blank per pause. Expected screens come from MatchScreen, whose table is computed here from
 * the closed form rather than by the code under test.
 */
#include "partner/partner_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/calendar.h"
#include "partner_test_support.h"
#include "platform/scripted_console.h"

namespace vlnoskop {
namespace {

using partner_test::AgreementTableText;
using partner_test::Blanks;
using partner_test::FileBytes;
using partner_test::Lines;
using partner_test::ScreenRows;
using partner_test::TrimmedAll;
using testing::BytesOf;

// ---- The dialogue and the screens ----------------------------------------

// The printed field of a value, by the closed form of the agreement.
std::string Field(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  // Pads to six characters: two blanks below 10, one below 100, none at 100, as in "  7.14", "
  // 56.52" and "100.00".
  return (value < 10 ? "  " : value < 100 ? " " : "") + std::string(text);
}

// The table for a day distance, computed from 100 * |L - 2r| / L.
std::vector<std::string> ExpectedTable(int d) {
  // d must not be negative, since the remainder would be too, so callers pass a distance without
  // sign. For d = 5 the cycles give 13 / 23 = 56.52 %, 18 / 28 = 64.29 % and 23 / 33 = 69.70 %,
  // and the factor is 63.50.
  auto triangle = [d](int length) { return 100.0 * std::abs(length - 2 * (d % length)) / length; };
  const double p = triangle(23), e = triangle(28), i = triangle(33);
  const double factor = std::floor((p + e + i) / 3.0 * 100.0 + 0.5) / 100.0;
  return AgreementTableText(Field(p), Field(e), Field(i), Field(factor));
}

// The verb takes the gender of the reader, who is of the sex that is not sought: a man reads this
// one, when a woman is sought.
const std::string kPauseWhenWomanSought = Blanks(23) + "< Ak si prečítal, stlač klávesu >";
const std::string kPauseWhenManSought = Blanks(23) + "< Ak si prečítala, stlač klávesu >";

// The screen of one match, rows 1 to 25.
std::vector<std::string> MatchScreen(bool woman_sought, const std::string& date,
                                     const std::string& zodiac_line, int distance) {
  // Row 4 has the date, row 6 the sign, rows 9 to 19 the table and row 23 the pause text; the
  // blank rows keep these positions and bring the total to 25.
  std::vector<std::string> rows = {"", "", ""};
  rows.push_back(Blanks(27) + (woman_sought ? "Žena sa narodila : " : "Muž  sa  narodil : ") +
                 date);
  rows.push_back("");
  rows.push_back(zodiac_line);
  rows.push_back("");
  rows.push_back("");
  for (const auto& line : ExpectedTable(distance)) rows.push_back(line);
  rows.insert(rows.end(), {"", "", ""});
  rows.push_back(woman_sought ? kPauseWhenWomanSought : kPauseWhenManSought);
  rows.push_back("");
  rows.push_back("");
  return TrimmedAll(rows);
}

std::string ZodiacLine(int blanks, const std::string& sign) {
  return Blanks(blanks) + "Znamenie :  " + sign;
}

// The dialogue up to the walk: sex, known date, kind, minimum, start, end.
std::string Dialogue(const std::string& sex, const std::string& known, const std::string& kind,
                     const std::string& minimum, const std::string& start, const std::string& end) {
  // Sex and kind are answered by a single key, without Enter; the four typed lines end with \r. An
  // extra Enter after a single key would be read by the next question.
  return sex + known + "\r" + kind + minimum + "\r" + start + "\r" + end + "\r";
}

// State and files are kept across the runs of one test, so what an earlier run stored is still
// there for a later one. files_ is declared before state_ and therefore outlives the results file
// inside it.
class PartnerSearchTest : public ::testing::Test {
 protected:
  // Runs the search on a fresh console and returns it; a script that runs
  // out leaves the console as it was at that key wait.
  ScriptedConsole& Run(const std::string& keys, bool* go_on = nullptr) {
    consoles_.emplace_back();
    ScriptedConsole& c = consoles_.back();
    c.AddUtf8Keys(keys);
    // Running out of keys is the normal way to stop at a pause. finished_ tells the two endings
    // apart, and go_on is written only when the search has returned.
    try {
      const bool result = PartnerSearch(c, state_);
      if (go_on) *go_on = result;
      finished_ = true;
    } catch (const KeysExhausted&) {
      finished_ = false;
    }
    return c;
  }
  void UseFile() {
    state_.use_results_file = true;
    state_.results_file_name = "search.txt";
    state_.results_file.Create(files_, state_.results_file_name);
  }
  std::string FileText() { return BytesOf(files_, "search.txt"); }

  // The section's results file outlives the consoles of single runs.
  MemoryFiles files_;
  PartnerState state_;
  std::deque<ScriptedConsole> consoles_;  // references stay valid as it grows
  bool finished_ = false;
};

TEST_F(PartnerSearchTest, PhysicalHundredInJanuary2000FindsTheFirstAndThe24th) {
  const std::string keys = Dialogue("z", "1.1.2000", "c", "100", "1.1.2000", "31.1.2000");
  // The physical cycle has 23 days, so 100 % falls on day 0 and day 23, 1.1. and 24.1.; the next
  // one, 16.2., lies beyond the end.
  const auto first = ScreenRows(Run(keys).Screen(), 1, 25);
  EXPECT_FALSE(finished_);
  EXPECT_EQ(first, MatchScreen(true, "1.1.2000", ZodiacLine(29, "KOZOROŽEC"), 0));
  const auto second = ScreenRows(Run(keys + " ").Screen(), 1, 25);
  EXPECT_EQ(second, MatchScreen(true, "24.1.2000", ZodiacLine(30, "VODNÁR"), 23));
  bool go_on = true;
  UseFile();  // emptied again: only the complete run is compared
  ScriptedConsole& done = Run(keys + "  n", &go_on);
  ASSERT_TRUE(finished_) << "two matches, then the continue question";
  EXPECT_FALSE(go_on);
  EXPECT_EQ(done.Screen().RowText(6),
            "           Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?");
  EXPECT_EQ(done.Screen().RowText(8), Blanks(36) + "??? - N");
  EXPECT_EQ(state_.man_birth, (CalendarDate{1, 1, 2000})) << "the known man is the section's";

  // The file has the known person's date once at the top, then a block per match that closes with
  // an empty line; the pause text is not filed. The sign's line keeps a trailing blank here, which
  // the expected screen rows do not have.
  std::vector<std::string> file = {"", Blanks(23) + "Muž  sa  narodil : 1.1.2000", ""};
  for (const auto& [date, zodiac, d] :
       {std::tuple{"1.1.2000", ZodiacLine(29, "KOZOROŽEC") + " ", 0},
        std::tuple{"24.1.2000", ZodiacLine(30, "VODNÁR") + " ", 23}}) {
    file.push_back(Blanks(27) + "Žena sa narodila : " + date);
    file.insert(file.end(), {"", zodiac, "", ""});
    for (const auto& line : ExpectedTable(d)) file.push_back(line);
    file.push_back("");
  }
  EXPECT_EQ(FileText(), FileBytes(Lines(file)));
}

TEST_F(PartnerSearchTest, DialogueScreensEchoesAndSounds) {
  // Keys outside the offered sets are ignored; a wrong date and refused
  // minimums are asked again.
  const std::string keys =
      "x\r5m"
      "29.2.1999\r"
      "1.1.2000\r"
      "e1b"
      "300\r"
      "-5\r"
      "\r"
      " 50\r" +
      std::string("1.1.2000\r") + "31.1.2000\r";
  // x, Enter and 5 are ignored at the sex question, e and 1 at the kind. 300, -5 and the empty
  // line are refused as minimums, and " 50" is taken with its leading blank.
  ScriptedConsole& c = Run(keys);
  EXPECT_FALSE(finished_);
  // A beep confirms an accepted answer, so the wrong date and the refused minimums leave nothing
  // but key events in the trace. The kind's beep is also followed by a delay of 300.
  EXPECT_EQ(c.EventTrace(),
            "key:120 key:13 key:53 key:109 beep "
            // the wrong date, then the right one
            "key:50 key:57 key:46 key:50 key:46 key:49 key:57 key:57 key:57 key:13 "
            "key:49 key:46 key:49 key:46 key:50 key:48 key:48 key:48 key:13 beep "
            "key:101 key:49 key:98 beep delay:300 "
            "key:51 key:48 key:48 key:13 key:45 key:53 key:13 key:13 "
            "key:32 key:53 key:48 key:13 beep "
            "key:49 key:46 key:49 key:46 key:50 key:48 key:48 key:48 key:13 beep "
            "key:51 key:49 key:46 key:49 key:46 key:50 key:48 key:48 key:48 key:13 beep");
  EXPECT_EQ(state_.woman_birth, (CalendarDate{1, 1, 2000})) << "a man is sought";

  // Step by step: the sex question below the mode menu's screen.
  ScriptedConsole& sex = Run("x\r5m");
  EXPECT_EQ(sex.Screen().RowText(15), "         Chceš hľadať vhodnú Ženu alebo Muža (Z/M) ?");
  EXPECT_EQ(sex.Screen().RowText(17), "         ??? - M");
  EXPECT_EQ(sex.Screen().RowText(20), "         Kedy sa narodila žena (dd.mm.rrrr) ?");
  EXPECT_EQ(sex.Screen().RowText(22), "         ??? -");
  EXPECT_TRUE(sex.Screen().CursorVisible());
  EXPECT_EQ(sex.Screen().WhereX(), 16);

  ScriptedConsole& known = Run("z29.2.1999\r");
  EXPECT_EQ(known.Screen().RowText(20), "         Kedy sa narodil muž (dd.mm.rrrr) ?");
  EXPECT_EQ(known.Screen().RowText(22), "         ??? -") << "the wrong date is wiped";

  ScriptedConsole& kind = Run("z1.1.2000\r");
  const std::vector<std::string> kind_screen = {
      "", "",
      "", "",
      "", "                        Akú zhodu chceš zistiť ?",
      "", "",
      "", "                        ( A )  V citovom cykle.",
      "", "                        ( B )  V intelektuálnom cykle.",
      "", "                        ( C )  Vo fyzickom cykle.",
      "", "                        ( D )  Faktor úplnej zhody.",
      "", "",
      "", "                                ??? -"};
  EXPECT_EQ(ScreenRows(kind.Screen(), 1, 20), kind_screen);

  ScriptedConsole& minimum = Run("z1.1.2000\rb300\r");
  EXPECT_EQ(minimum.Screen().RowText(6), "                Akú minimálnu zhodu požaduješ (%) ?");
  EXPECT_EQ(minimum.Screen().RowText(8), "                ??? -") << "300 is refused";
  EXPECT_EQ(minimum.Screen().RowText(20), "") << "the kind screen is gone";

  ScriptedConsole& start = Run("z1.1.2000\rb 50\r");
  // The echo is the converted number, so the typed blank is gone.
  EXPECT_EQ(start.Screen().RowText(8), "                ??? - 50 %");
  EXPECT_EQ(start.Screen().RowText(11), "                Napíš začiatočný dátum hľadania.");
  EXPECT_EQ(start.Screen().RowText(13), "                ??? -");

  ScriptedConsole& end = Run("z1.1.2000\rb 50\r1.1.2000\r");
  EXPECT_EQ(end.Screen().RowText(13), "                ??? - 1.1.2000");
  EXPECT_EQ(end.Screen().RowText(16), "                Napíš  konečný  dátum  hľadania.");
  EXPECT_EQ(end.Screen().RowText(18), "                ??? -");
}

TEST_F(PartnerSearchTest, MinimumLinesThatConvertToZeroAreAccepted) {
  // These lines convert to 0, "50 " because of its trailing blank, and 0 is a legal minimum,
  // whereas an empty line is refused.
  for (const std::string line : {"abc", "50 ", "0", "$0"}) {
    ScriptedConsole& c = Run("z1.1.2000\rd" + line + "\r");
    EXPECT_EQ(c.Screen().RowText(8), "                ??? - 0 %") << '"' << line << '"';
    EXPECT_EQ(c.BeepCount(), 4) << "sex, known date, kind, minimum: " << line;
    // With the minimum 0 the only candidate, 5 days away, matches.
    ScriptedConsole& walk = Run("z1.1.2000\rd" + line + "\r6.1.2000\r6.1.2000\r");
    EXPECT_EQ(walk.Screen().RowText(4), Blanks(27) + "Žena sa narodila : 6.1.2000") << line;
  }
  ScriptedConsole& c = Run("z1.1.2000\rd100\r");
  EXPECT_EQ(c.Screen().RowText(8), "                ??? - 100 %");
  ScriptedConsole& refused = Run("z1.1.2000\rd101\r");
  EXPECT_EQ(refused.Screen().RowText(8), "                ??? -");
}

TEST_F(PartnerSearchTest, FiveDaysAwayMatchesAtSixtyForAllButThePhysicalCycle) {
  for (const char* kind : {"a", "b", "c", "d", "A", "C"}) {
    const std::string keys = Dialogue("z", "1.1.2000", kind, "60", "6.1.2000", "6.1.2000");
    ScriptedConsole& c = Run(keys);
    // At 5 days the emotional cycle has 64.29, the intellectual 69.70 and the factor 63.50, enough
    // for 60; the physical one has 56.52, and the one-day range offers no other candidate.
    const bool physical = kind[0] == 'c' || kind[0] == 'C';
    if (physical) {
      EXPECT_EQ(c.Screen().RowText(7), Blanks(23) + "Je mi ľúto, ale nič som nenašiel.");
    } else {
      EXPECT_EQ(ScreenRows(c.Screen(), 1, 25),
                MatchScreen(true, "6.1.2000", ZodiacLine(29, "KOZOROŽEC"), 5))
          << kind;
      EXPECT_EQ(c.Screen().RowText(14),
                "                *  Zhoda vo Fyzickom        cykle :  56.52 %  *");
      EXPECT_EQ(c.Screen().RowText(15),
                "                *  Zhoda v  Citovom         cykle :  64.29 %  *");
      EXPECT_EQ(c.Screen().RowText(16),
                "                *  Zhoda v  Intelektuálnom  cykle :  69.70 %  *");
      EXPECT_EQ(c.Screen().RowText(18),
                "                *  Faktor  Úplnej  zhody          :  63.50 %  *");
    }
  }
}

TEST_F(PartnerSearchTest, KnownPersonInsideTheRangeGetsMirroredAgreements) {
  // Known man 15.1.2000; every day from 10.1 to 20.1 matches with minimum 0.
  const std::string keys = Dialogue("z", "15.1.2000", "d", "0", "10.1.2000", "20.1.2000");
  std::vector<std::vector<std::string>> tables;
  // The run for match n dismisses n pauses, so it stops at day 10 + n of January; the known 15.1.
  // is match 5, which makes the distance |5 - match|.
  for (int match = 0; match < 11; ++match) {
    ScriptedConsole& c = Run(keys + std::string(match, ' '));
    ASSERT_FALSE(finished_);
    EXPECT_EQ(c.Screen().RowText(4),
              Blanks(27) + "Žena sa narodila : " + std::to_string(10 + match) + ".1.2000");
    EXPECT_EQ(ScreenRows(c.Screen(), 9, 19), TrimmedAll(ExpectedTable(std::abs(5 - match))))
        << "match " << match;
    tables.push_back(ScreenRows(c.Screen(), 9, 19));
  }
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(tables[5 - k], tables[5 + k]) << k << " days away";
  EXPECT_EQ(tables[5], TrimmedAll(AgreementTableText("100.00", "100.00", "100.00", "100.00")));
  Run(keys + std::string(11, ' ') + "a");
  EXPECT_TRUE(finished_) << "11 candidates, then the continue question";
}

TEST_F(PartnerSearchTest, KnownPersonBornAfterTheEndIsApproachedThroughout) {
  // Known woman 1.3.2000, a man sought: distances 60, 59, 58.
  const std::string keys = Dialogue("m", "1.3.2000", "a", "0", "1.1.2000", "3.1.2000");
  // The 31 days of January and 29 of February lie between 1.1. and 1.3.2000, which gives 60 for
  // the first candidate; the distance shrinks by one per day.
  for (int match = 0; match < 3; ++match) {
    ScriptedConsole& c = Run(keys + std::string(match, ' '));
    EXPECT_EQ(ScreenRows(c.Screen(), 1, 25),
              MatchScreen(false, std::to_string(1 + match) + ".1.2000", ZodiacLine(29, "KOZOROŽEC"),
                          60 - match));
  }
  bool go_on = false;
  Run(keys + "   a", &go_on);
  EXPECT_TRUE(finished_);
  EXPECT_TRUE(go_on) << "A goes back to the mode menu";
}

TEST_F(PartnerSearchTest, StartEqualToEndExaminesExactlyOneCandidate) {
  const std::string keys = Dialogue("z", "1.1.2000", "b", "0", "5.5.2000", "5.5.2000");
  ScriptedConsole& c = Run(keys + " n");
  EXPECT_TRUE(finished_);
  // Cut from the last Enter on, so the trace starts with the accepted end date and would show a
  // second pause as a further key:32.
  EXPECT_EQ(c.EventTrace().substr(c.EventTrace().rfind("key:13")),
            "key:13 beep key:32 beep key:110 beep delay:300")
      << "one pause, then the continue question";
  ScriptedConsole& on_start = Run(Dialogue("z", "5.5.2000", "c", "100", "5.5.2000", "5.5.2000"));
  EXPECT_EQ(ScreenRows(on_start.Screen(), 9, 19),
            TrimmedAll(AgreementTableText("100.00", "100.00", "100.00", "100.00")))
      << "the known birth date itself matches whatever the minimum";
}

TEST_F(PartnerSearchTest, EndDateEarlierThanTheStartIsRefused) {
  // A refused end date stays at its own question, so a new date can follow in the same script; the
  // five beeps belong to sex, known date, kind, minimum and start.
  const std::string keys = "z1.1.2000\rd0\r1.3.2000\r29.2.2000\r";
  ScriptedConsole& c = Run(keys);
  EXPECT_EQ(c.Screen().RowText(18), "                ??? -") << "29.2.2000 is before 1.3.2000";
  EXPECT_EQ(c.BeepCount(), 5) << "no beep for the refused date";
  ScriptedConsole& same = Run(keys + "1.3.2000\r");
  EXPECT_EQ(same.Screen().RowText(4), Blanks(27) + "Žena sa narodila : 1.3.2000");
  // Minimum 0 makes a match of each day from 1.2. on, so 28 blanks leave the search waiting at the
  // 29th.
  ScriptedConsole& leap = Run("z1.1.2000\rd0\r1.2.2000\r29.2.2000\r" + std::string(28, ' '));
  EXPECT_EQ(leap.Screen().RowText(4), Blanks(27) + "Žena sa narodila : 29.2.2000")
      << "29 February of a leap year after the start is accepted";
}

TEST_F(PartnerSearchTest, NothingFoundBeepsThreeTimesAndFilesOnlyTheKnownDate) {
  // The range runs from 1 to 22 days after the known date, one short of the next full physical
  // cycle, so no day reaches 100.
  const std::string keys = Dialogue("m", "1.1.2000", "c", "100", "2.1.2000", "23.1.2000");
  ScriptedConsole& c = Run(keys);
  const TextScreen& s = c.Screen();
  // The second line end on the last row has scrolled the screen up by one.
  EXPECT_EQ(s.RowText(7), Blanks(23) + "Je mi ľúto, ale nič som nenašiel.");
  EXPECT_EQ(s.RowText(8), "");
  EXPECT_EQ(s.RowText(23), " " + kPauseWhenManSought);
  EXPECT_EQ(s.RowText(24), "");
  EXPECT_FALSE(s.CursorVisible());
  EXPECT_EQ(c.EventTrace().substr(c.EventTrace().rfind("key:13")), "key:13 beep beep beep beep");
  UseFile();
  ScriptedConsole& done = Run(keys + " n");
  EXPECT_TRUE(finished_);
  EXPECT_EQ(done.EventTrace().substr(done.EventTrace().rfind("key:13")),
            "key:13 beep beep beep beep key:32 beep key:110 beep delay:300");
  // m seeks a man, so the known person is the woman; her line is in the file although no match
  // follows it.
  EXPECT_EQ(FileText(), FileBytes(Lines({"", Blanks(23) + "Žena sa narodila : 1.1.2000", ""})));
}

TEST_F(PartnerSearchTest, FarRangesPrintTheDatesCountedFromTheBase) {
  // Known man at the far start of the calendar, candidates at its far end;
  // then the other way round. Each printed date is the one that lies the
  // candidate's offset after the base date: the known birth date and the
  // distance when the known person is born first, else the start and the
  // candidate's index.
  const struct {
    // The second range has five candidates because -32768 is divisible by 4 and not by 100, which
    // gives its February a 29th day.
    const char* known_text;
    CalendarDate known;
    const char* start_text;
    CalendarDate start;
    const char* end_text;
    int candidates;
  } cases[] = {
      {"1.1.-32768", {1, 1, -32768}, "26.12.32767", {26, 12, 32767}, "31.12.32767", 6},
      {"31.12.32767", {31, 12, 32767}, "27.2.-32768", {27, 2, -32768}, "2.3.-32768", 5},
  };
  for (const auto& c : cases) {
    // In the first case the known man is born first and the offset starts at the distance to
    // 26.12.32767; in the second the start date is the base and the offsets run from 0 to 4.
    // DateFromOffset is given the whole offset at once, not day by day.
    const bool known_first = IsLater(c.start, c.known);
    const CalendarDate base = known_first ? c.known : c.start;
    const double first_offset = known_first ? DaysBetween(c.known, c.start) : 0;
    const std::string keys = Dialogue("z", c.known_text, "d", "0", c.start_text, c.end_text);
    for (int match = 0; match < c.candidates; ++match) {
      ScriptedConsole& console = Run(keys + std::string(match, ' '));
      const CalendarDate expected = DateFromOffset(base, first_offset + match, 0);
      EXPECT_EQ(console.Screen().RowText(4),
                Blanks(27) + "Žena sa narodila : " + std::to_string(expected.day) + "." +
                    std::to_string(expected.month) + "." + std::to_string(expected.year))
          << c.known_text << ", match " << match;
    }
    Run(keys + std::string(c.candidates, ' ') + "n");
    EXPECT_TRUE(finished_) << c.known_text;
  }
  // Ties the calendar functions to a written date, since the loop above takes its expected dates
  // from the same functions.
  EXPECT_EQ(DateFromOffset({1, 1, -32768}, DaysBetween({1, 1, -32768}, {26, 12, 32767}) + 5, 0),
            (CalendarDate{31, 12, 32767}));
}

TEST_F(PartnerSearchTest, PauseTextFollowsTheSexSought) {
  for (const char* sex : {"z", "Z", "m", "M"}) {
    const bool woman = sex[0] == 'z' || sex[0] == 'Z';
    ScriptedConsole& c = Run(Dialogue(sex, "1.1.2000", "d", "0", "1.1.2000", "1.1.2000"));
    EXPECT_EQ(c.Screen().RowText(23), woman ? kPauseWhenWomanSought : kPauseWhenManSought) << sex;
    EXPECT_EQ(c.Screen().RowText(4),
              Blanks(27) + (woman ? "Žena sa narodila" : "Muž  sa  narodil") + " : 1.1.2000");
  }
}

TEST_F(PartnerSearchTest, AFailedFileOperationEndsTheSearchWithARuntimeError) {
  UseFile();
  // Armed after UseFile, so creating the file succeeds and the first write fails; the error code
  // must arrive unchanged in RuntimeError.
  files_.FailAt(FileOperation::kWrite, 1, FileError{101, FileCause::kDiskFull});
  // The search is called directly because Run would swallow KeysExhausted, while here an exception
  // other than RuntimeError fails the test.
  consoles_.emplace_back();
  consoles_.back().AddKeys(Dialogue("z", "1.1.2000", "d", "0", "1.1.2000", "1.1.2000"));
  try {
    PartnerSearch(consoles_.back(), state_);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Code(), 101);
  }
}

}  // namespace
}  // namespace vlnoskop
