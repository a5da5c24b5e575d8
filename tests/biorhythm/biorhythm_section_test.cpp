/*
 * Drives the biorhythm section with scripted keys on a console that remembers its screen at each
 * key read, then compares those screens, the beeps, the delays and the written files with expected
 * ones. A test builds a script whose marks name the key positions of interest, gives its keys to
 * the console, runs the section and looks up the screen at a mark. A run that is meant to stop
 * midway ends in KeysExhausted when the script is used up, while a complete run returns and must
 * leave no key over. The label table and the question tables describe the same 21 categories, but
 * in two different orders, listing order and asking order. Most tests share one example range,
 * 1.3.1995 to 5.4.1995, whose 36 days fill one page of 33 days and a second of 3.
 */
#include "biorhythm/biorhythm_section.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "biorhythm/found_day_listing.h"
#include "biorhythm/section_test_support.h"
#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "platform/kamenicky.h"
#include "platform/results_file.h"
#include "platform/runtime_error.h"
#include "shell/program.h"

namespace vlnoskop {
namespace {

using testing::Blanks;
using testing::BytesOf;
using testing::ReadBytes;
using testing::Script;
using testing::SnapshotConsole;

// Listing labels of the 21 categories, in category order.
const char* const kListingLabels[21] = {
    "KRITICKÝ  deň vo FYZICKOM       cykle : ",
    "KRITICKÝ  deň v  CITOVOM        cykle : ",
    "KRITICKÝ  deň v  INTELEKTUÁLNOM cykle : ",
    "DVOJNÁSOBNE KRITICKÝ  deň vo FYZICKOM a CITOVOM        cykle : ",
    "DVOJNÁSOBNE KRITICKÝ  deň v  CITOVOM  a INTELEKTUÁLNOM cykle : ",
    "DVOJNÁSOBNE KRITICKÝ  deň vo FYZICKOM a INTELEKTUÁLNOM cykle : ",
    "3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:",
    "POZITÍVNY deň vo FYZICKOM       cykle : ",
    "POZITÍVNY deň v  CITOVOM        cykle : ",
    "POZITÍVNY deň v  INTELEKTUÁLNOM cykle : ",
    "DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a CITOVOM        cykle : ",
    "DVOJNÁSOBNE POZITÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : ",
    "DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : ",
    "3 - KRÁT POZITÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:",
    "NEGATÍVNY deň vo FYZICKOM       cykle : ",
    "NEGATÍVNY deň v  CITOVOM        cykle : ",
    "NEGATÍVNY deň v  INTELEKTUÁLNOM cykle : ",
    "DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a CITOVOM        cykle : ",
    "DVOJNÁSOBNE NEGATÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : ",
    "DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : ",
    "3 - KRÁT NEGATÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:",
};

// A listing row of category no (1-based): its leading blanks, label and date.
std::string ListingRow(int no, const std::string& date) {
  // The 21 categories are three groups of seven (critical, positive, negative), each with three
  // single cycles, three pairs and one triple. The remainder gives the place in the group: no 8
  // has place 0 and 13 blanks, no 18 has place 3 and 3 blanks, no 14 has place 6 and 1 blank.
  const int place = (no - 1) % 7;
  const int blanks = place < 3 ? 13 : (place < 6 ? 3 : 1);
  // The category number must lie in 1 to 21, since the table is indexed from 0 and nothing here
  // checks the range. The date is appended as it comes, so the caller pads it to the listing's
  // form, such as " 7. 3.1995".
  return Blanks(blanks) + kListingLabels[no - 1] + date;
}

// The 14 blanks put the opening bracket in column 15, which the example run also checks cell by
// cell.
const std::string kChartQuestion = Blanks(14) + "<  Chceš si pozrieť grafické zobrazenie (A/N) ? >";

// An empty date becomes Enter alone, which is how the tests ask for the default start or end date.
std::string DateKeys(const std::string& date) {
  return date + "\r";
}

// The keys up to the end date: no information pages, then the three dates.
Script Dates(const std::string& birth, const std::string& start, const std::string& end) {
  // Each mark is set before the keys of its step, so it names the position of the first key of
  // that step. The screen at the mark therefore shows the question waiting for its answer, with
  // nothing typed yet.
  Script script;
  script.Mark("info").Add("n");
  script.Mark("birth").Add(DateKeys(birth));
  script.Mark("start").Add(DateKeys(start));
  script.Mark("end").Add(DateKeys(end));
  return script;
}

// The 21 selection answers, in the order asked, yes for the given questions.
std::string SelectionAnswers(std::initializer_list<int> yes_questions) {
  // The indexes are 0-based and follow the asking order, not the category numbers: index 18 is the
  // first question of the third screen, category 7, and index 19 is category 14. An empty list
  // answers no throughout.
  std::string keys(21, 'n');
  for (int q : yes_questions) keys[static_cast<std::size_t>(q)] = 'a';
  return keys;
}

// Counts key reads rather than pages: when the question is shown again after a chart and answered
// again, it counts once more. Keys read while a chart is on the display are left out, because they
// end the chart and answer no question.
int CountScreensWithChartQuestion(const SnapshotConsole& console) {
  int n = 0;
  for (std::size_t i = 0; i < console.KeysRead(); ++i) {
    n += !console.ReadWhileGraphicsShown(i) && console.ScreenAtKey(i).RowText(24) == kChartQuestion;
  }
  return n;
}

// Compares consecutive rows starting at first_row, so with first_row 4 the entry at index 2 is
// screen row 6. A mismatch does not stop the loop, and each one prints the screen dump, so one run
// shows the differing rows together. Rows below the list are not looked at; ExpectEmptyRows covers
// those.
void ExpectRows(const TextScreen& s, int first_row, const std::vector<std::string>& rows,
                const std::string& what) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = first_row + static_cast<int>(i);
    EXPECT_EQ(s.RowText(row), rows[i]) << what << ", row " << row << "\n" << s.Dump();
  }
}

// Both ends of the range are included. Used next to ExpectRows, it catches leftovers of an earlier
// screen that a comparison of the filled rows alone would miss.
void ExpectEmptyRows(const TextScreen& s, int from, int to, const std::string& what) {
  for (int row = from; row <= to; ++row) {
    EXPECT_EQ(s.RowText(row), "") << what << ", row " << row << "\n" << s.Dump();
  }
}

// ---------------------------------------------------------------------------
// The title screen and the dates

TEST(BiorhythmSection, TitleScreenAndItsQuestion) {
  SnapshotConsole console;
  console.AddKeys("n");
  // The script holds just the title's answer, so the section throws when it asks for the first key
  // of the birth date. What the console recorded up to that moment stays available for the checks.
  EXPECT_THROW(BiorhythmSection(console), KeysExhausted);
  const TextScreen& s = console.ScreenAtKey(0);
  ExpectEmptyRows(s, 1, 4, "title");
  ExpectRows(s, 5,
             {
                 Blanks(27) + "************************",
                 Blanks(26) + "**************************",
                 Blanks(25) + "***                      ***",
                 Blanks(23) + "****   PROGRAM   VLNOSKOP   ****",
                 Blanks(25) + "***                      ***",
                 Blanks(26) + "**************************",
                 Blanks(27) + "************************",
             },
             "title");
  ExpectEmptyRows(s, 12, 16, "title");
  EXPECT_EQ(s.RowText(17),
            Blanks(6) + "Chceš sa dozvedieť niečo bližšie o biorytmických cykloch  (A/N) ?");
  ExpectEmptyRows(s, 18, 19, "title");
  EXPECT_EQ(s.RowText(20), Blanks(33) + "??? -");
  // 33 blanks and the five characters of the prompt end in column 38; a blank follows in 39, so
  // the cursor waits in 40. The row text above shows no trace of that blank, as trailing blanks
  // are not part of it.
  EXPECT_EQ(s.WhereX(), 40);
  EXPECT_EQ(s.WhereY(), 20);
  EXPECT_TRUE(s.CursorVisible());
  // the answer: echo, beep, cursor off, 300 ms; then the birth date screen
  const auto& events = console.Events();
  // A fatal check, because the lines below index the events directly and would read past the end
  // of a shorter list.
  ASSERT_GE(events.size(), 3u);
  // Searching backwards from position 0 can match at the start alone, so this tests for a prefix;
  // what the section does afterwards does not matter here. 110 is the code of the typed n.
  EXPECT_EQ(console.EventTrace().rfind("key:110 beep delay:300", 0), 0u) << console.EventTrace();
  // The cursor stood in column 40 at the question, so 41 at the beep means that the answer was
  // already on the screen by then. The selection questions work the other way round and beep
  // before the echo.
  EXPECT_EQ(events[1].col, 41) << "N echoed before the beep";
  EXPECT_FALSE(events[2].cursor_visible);
}

// Key 0 answers the title, key 1 leaves the information menu and key 2 would be the first of the
// birth date. The script ends before key 2, and the screen at that position is the one the section
// was waiting on.
TEST(BiorhythmSection, YesAtTheTitleOpensTheInformationMenuUntilE) {
  SnapshotConsole console;
  console.AddKeys("ae");
  EXPECT_THROW(BiorhythmSection(console), KeysExhausted);
  EXPECT_EQ(console.ScreenAtKey(1).RowText(7), Blanks(15) + "( A )   Všeobecné informácie.");
  const TextScreen& birth = console.ScreenAtKey(2);
  EXPECT_EQ(birth.RowText(4), Blanks(7) + "Napíš dátum svojho narodenia ( dd.mm.rrrr ).");
}

TEST(BiorhythmSection, DateQuestionsStandOnTheirRows) {
  Script script = Dates("1.3.1995", "1.3.1995", "5.4.1995");
  script.Mark("all");
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  EXPECT_THROW(BiorhythmSection(console), KeysExhausted);

  const TextScreen& birth = console.ScreenAtKey(script.At("birth"));
  EXPECT_EQ(birth.RowText(4), Blanks(7) + "Napíš dátum svojho narodenia ( dd.mm.rrrr ).");
  EXPECT_EQ(birth.RowText(6), Blanks(7) + "??? -");
  // Seven blanks, the five characters of the prompt and one blank fill columns 1 to 13, so a typed
  // date begins in column 14. The wiping test below counts its columns from here.
  EXPECT_EQ(birth.WhereX(), 14);
  EXPECT_EQ(birth.WhereY(), 6);
  EXPECT_TRUE(birth.CursorVisible());

  const TextScreen& start = console.ScreenAtKey(script.At("start"));
  EXPECT_EQ(start.WhereX(), 14);
  EXPECT_EQ(start.WhereY(), 10);

  const TextScreen& s = console.ScreenAtKey(script.At("all"));
  ExpectEmptyRows(s, 1, 3, "dates");
  ExpectRows(s, 4,
             {
                 Blanks(7) + "Napíš dátum svojho narodenia ( dd.mm.rrrr ).",
                 "",
                 Blanks(7) + "??? - 1.3.1995",
                 "",
                 Blanks(7) + "Napíš začiatočný dátum výpočtu ( dd.mm.rrrr ), ENTER = dnešný dátum.",
                 "",
                 Blanks(7) + "??? - 1.3.1995",
                 "",
                 Blanks(7) + "Napíš konečný dátum výpočtu    ( dd.mm.rrrr ), ENTER =  o mesiac.",
                 "",
                 Blanks(7) + "??? - 5.4.1995",
                 "",
                 Blanks(7) + "Chceš vyhľadať všetko naraz (A/N) ?",
                 "",
                 Blanks(7) + "??? -",
             },
             "dates");
  EXPECT_EQ(s.WhereX(), 14);
  EXPECT_EQ(s.WhereY(), 18);
  EXPECT_TRUE(s.CursorVisible());
  // one beep per accepted date, none per typed key
  EXPECT_EQ(console.BeepCount(), 1 + 3);
}

TEST(BiorhythmSection, RefusedDatesAreWipedWithTheirOwnBlankCounts) {
  // Filler after an invalid date runs past the wiped columns, so that what
  // the wipe leaves shows its length: 72 blanks from column 1 on row 6, 71
  // from column 4 on rows 10 and 14.
  Script script;
  script.Add("n");
  // Typing begins in column 14, so 9 date characters and 53 fillers reach column 75. The wipe
  // covers columns 1 to 72 and leaves three x in 73 to 75.
  script.Add("29.2.1995" + std::string(53, 'x') + "\r");  // typed up to column 75
  script.Mark("birth2").Add("29.2.1996\r");
  // 9 and 54 characters from column 14 reach column 76. This wipe covers columns 4 to 74, so two x
  // remain.
  script.Add("28.2.1996" + std::string(54, 'x') + "\r");  // one day early, up to column 76
  script.Mark("start2").Add("29.2.1996\r");
  // 9 and 55 characters reach column 77. The wipe again ends in column 74, so three x remain.
  script.Add("28.2.1996" + std::string(55, 'x') + "\r");  // before the start, up to column 77
  script.Mark("end2").Add("1.3.1996\r");
  script.Mark("all");
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  EXPECT_THROW(BiorhythmSection(console), KeysExhausted);

  const TextScreen& b = console.ScreenAtKey(script.At("birth2"));
  // The prompt takes 13 columns and 59 blanks follow, which makes the 72 wiped columns; a wipe
  // longer or shorter by one would change the number of x. The prompt itself is there again after
  // the wipe.
  EXPECT_EQ(b.RowText(6), Blanks(7) + "??? - " + Blanks(59) + "xxx");
  EXPECT_EQ(b.WhereX(), 14);
  const TextScreen& st = console.ScreenAtKey(script.At("start2"));
  EXPECT_EQ(st.RowText(10), Blanks(7) + "??? - " + Blanks(61) + "xx");
  const TextScreen& e = console.ScreenAtKey(script.At("end2"));
  EXPECT_EQ(e.RowText(14), Blanks(7) + "??? - " + Blanks(61) + "xxx");
  const TextScreen& s = console.ScreenAtKey(script.At("all"));
  // Compares the 13 columns of the prompt and the 9 of the date, so that filler left further right
  // has no say. The end date on row 14 is one character shorter, hence 21 there.
  EXPECT_EQ(s.RowText(6).substr(0, 22), Blanks(7) + "??? - 29.2.1996");
  EXPECT_EQ(s.RowText(10).substr(0, 22), Blanks(7) + "??? - 29.2.1996");
  EXPECT_EQ(s.RowText(14).substr(0, 21), Blanks(7) + "??? - 1.3.1996");
  EXPECT_EQ(s.RowText(16), Blanks(7) + "Chceš vyhľadať všetko naraz (A/N) ?");
  // the refusals make no sound: one beep per accepted date
  EXPECT_EQ(console.BeepCount(), 1 + 3);
}

// Each case sends three dates and then looks whether the all-at-once question has appeared. A
// refused date is asked for again and swallows the next one in the script, so the section is still
// at a date question when the keys run out. With birth 1.3.1996 and start 29.2.1996, the third
// date is taken as the start, and row 16 does not yet hold the question.
TEST(BiorhythmSection, WhichDatesAreAccepted) {
  struct Case {
    std::string birth, start, end;
    bool accepted;  // all three accepted at the first attempt
  };
  // The cases sit on the borders of the rules: a start equal to the birth and an end equal to the
  // start are accepted, one day earlier is not. Leap years go by divisibility by 4 alone, which is
  // why 29.2.1900 counts as a date.
  const Case cases[] = {
      {"29.2.1996", "29.2.1996", "29.2.1996", true},  // a leap day; a one-day range
      {"29.2.1900", "1.3.1900", "1.3.1900", true},    // 1900 is divisible by 4
      {"29.2.1995", "1.3.1995", "1.3.1995", false},   // no leap day in 1995
      {"1.3.1996", "29.2.1996", "1.3.1996", false},   // start one day before the birth
      {"31.12.1995", "30.12.1995", "1.1.1996", false},
      {"5.3.-44", "5.3.-44", "6.3.-44", true},        // any year is a year
      {"1.1.1990", "1.1.1990", "31.12.1989", false},  // end before start
      {"1.13.1990", "1.1.1991", "1.1.1991", false},
  };
  for (const auto& c : cases) {
    Script script = Dates(c.birth, c.start, c.end);
    script.Mark("next");
    SnapshotConsole console;
    console.AddKeys(script.Keys());
    EXPECT_THROW(BiorhythmSection(console), KeysExhausted);
    const TextScreen& s = console.ScreenAtKey(script.At("next"));
    const bool at_all_at_once = s.RowText(16) == Blanks(7) + "Chceš vyhľadať všetko naraz (A/N) ?";
    EXPECT_EQ(at_all_at_once, c.accepted) << c.birth << " " << c.start << " " << c.end << "\n"
                                          << s.Dump();
  }
}

// The default end is counted from the start, here today's 5.3.1995, and not from the birth date
// 1.3.1995. Both defaults are also written out after the prompt, as if they had been typed.
TEST(BiorhythmSection, EnterAtTheStartTakesTodayAndAtTheEndOneMonthLater) {
  Script script = Dates("1.3.1995", "", "");
  script.Mark("all");
  SnapshotConsole console;
  console.SetToday({1995, 3, 5});
  console.AddKeys(script.Keys());
  EXPECT_THROW(BiorhythmSection(console), KeysExhausted);
  const TextScreen& s = console.ScreenAtKey(script.At("all"));
  EXPECT_EQ(s.RowText(10), Blanks(7) + "??? - 5.3.1995");
  EXPECT_EQ(s.RowText(14), Blanks(7) + "??? - 5.4.1995");
  EXPECT_EQ(s.RowText(16), Blanks(7) + "Chceš vyhľadať všetko naraz (A/N) ?");
}

// Today is set one day before the birth date, so the default start fails the same check as a typed
// one. The end question must not appear on row 12 until a valid start has been given.
TEST(BiorhythmSection, TodayBeforeTheBirthDateIsRefusedLikeAnyEarlyStart) {
  Script script;
  script.Add("n").Add("6.3.1995\r");
  script.Mark("start").Add("\r");
  script.Mark("again").Add("6.3.1995\r");
  script.Mark("end");
  SnapshotConsole console;
  console.SetToday({1995, 3, 5});
  console.AddKeys(script.Keys());
  EXPECT_THROW(BiorhythmSection(console), KeysExhausted);
  const TextScreen& again = console.ScreenAtKey(script.At("again"));
  EXPECT_EQ(again.RowText(10), Blanks(7) + "??? -") << "today's date is wiped";
  EXPECT_EQ(again.RowText(12), "");
  EXPECT_EQ(again.WhereX(), 14);
  EXPECT_EQ(again.WhereY(), 10);
  const TextScreen& end = console.ScreenAtKey(script.At("end"));
  EXPECT_EQ(end.RowText(10), Blanks(7) + "??? - 6.3.1995");
  EXPECT_EQ(end.RowText(12),
            Blanks(7) + "Napíš konečný dátum výpočtu    ( dd.mm.rrrr ), ENTER =  o mesiac.");
}

TEST(BiorhythmSection, DefaultEndDatesKeepTheDayWithinTheNextMonth) {
  // The day number is kept where the next month has it and is otherwise cut to that month's last
  // day, so 31.3. gives 30.4. and 31.8. gives 30.9. February counts 28 days here even in 1996,
  // although 29.2.1996 is accepted when typed. December moves into the next year, and 15.11.32767
  // is a start whose default end still lies within the last allowed year.
  const struct {
    std::string start;
    std::string end;
  } cases[] = {
      {"15.12.1995", "15.1.1996"},    {"31.1.1996", "28.2.1996"}, {"31.3.1995", "30.4.1995"},
      {"30.4.1995", "30.5.1995"},     {"29.2.1996", "29.3.1996"}, {"31.8.2001", "30.9.2001"},
      {"15.11.32767", "15.12.32767"},
  };
  for (const auto& c : cases) {
    // The start doubles as the birth date, so it can never be refused as too early and the test
    // sees the default end alone.
    Script script = Dates(c.start, c.start, "");
    script.Mark("all");
    SnapshotConsole console;
    console.AddKeys(script.Keys());
    EXPECT_THROW(BiorhythmSection(console), KeysExhausted);
    const TextScreen& s = console.ScreenAtKey(script.At("all"));
    EXPECT_EQ(s.RowText(14), Blanks(7) + "??? - " + c.end) << c.start;
    EXPECT_EQ(s.RowText(16), Blanks(7) + "Chceš vyhľadať všetko naraz (A/N) ?") << c.start;
  }
}

// Enter at the end date of a start in December 32767 would give January of
// year -32768, before the start: the scan would never reach it. It is
// refused like an early end date, and a typed end date goes on normally.
TEST(BiorhythmSection, DefaultEndDateBeyondYear32767IsRefused) {
  Script script = Dates("15.12.32767", "15.12.32767", "");
  script.Mark("again").Add("31.12.32767\r");
  script.Mark("all").Add("a").Add("n");
  script.Mark("chart").Add("n");
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  // Here the section runs to its end and returns, so the check below on the remaining keys shows
  // that it asked neither more nor fewer questions than scripted.
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);

  const TextScreen& again = console.ScreenAtKey(script.At("again"));
  EXPECT_EQ(again.RowText(14), Blanks(7) + "??? -");
  EXPECT_EQ(again.RowText(16), "");
  EXPECT_EQ(again.WhereX(), 14);
  EXPECT_EQ(again.WhereY(), 14);
  EXPECT_EQ(console.ScreenAtKey(script.At("all")).RowText(14), Blanks(7) + "??? - 31.12.32767");

  // 17 days: the start is a triple critical day (offset 0), 27.12. a
  // critical P day (offset 12)
  const TextScreen& page = console.ScreenAtKey(script.At("chart"));
  // The dates lie at offsets 0, 6, 7, 8, 12 and 14 from the start, the same offsets as the first
  // findings of the example run. A triple day has an empty row above and below it, which is why
  // the single findings begin on row 7.
  ExpectRows(page, 4,
             {"", ListingRow(7, "15.12.32767"), "", ListingRow(8, "21.12.32767"),
              ListingRow(9, "22.12.32767"), ListingRow(10, "23.12.32767"),
              ListingRow(1, "27.12.32767"), ListingRow(2, "29.12.32767")},
             "year 32767");
  EXPECT_EQ(page.RowText(24), kChartQuestion);
}

// The day after this range would fall in year 32768, which a 16-bit year cannot hold. The scan has
// to finish without needing that day, and the single day is still listed as the triple critical
// birth day.
TEST(BiorhythmSection, ARangeEndingOnTheLastDayOfYear32767Ends) {
  Script script = Dates("31.12.32767", "31.12.32767", "31.12.32767");
  script.Add("a").Add("n");
  script.Mark("chart").Add("n");
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(console.ScreenAtKey(script.At("chart")).RowText(5), ListingRow(7, "31.12.32767"));
}

// ---------------------------------------------------------------------------
// The example run: birth and start 1.3.1995, end 5.4.1995, all categories.

Script ExampleRun(const std::string& chart1_keys, const std::string& file_name) {
  // Birth and start are the same day, so the scan begins at offset 0, where the three cycles start
  // together. March gives 31 days and April 5, so the chart question comes up on two pages.
  Script script = Dates("1.3.1995", "1.3.1995", "5.4.1995");
  script.Mark("all").Add("a");
  // Without a file name the script has no mark "name", so a test that looks at the name screen
  // must pass one.
  if (file_name.empty()) {
    script.Mark("file").Add("n");
  } else {
    script.Mark("file").Add("a");
    script.Mark("name").Add(file_name + "\r");
  }
  // The keys for the first page must end with an n. Otherwise the answer meant for the second page
  // would be taken by the first, and the mark chart2 would point to the wrong screen.
  script.Mark("chart1").Add(chart1_keys);
  script.Mark("chart2").Add("n");
  return script;
}

std::vector<std::string> ExamplePage1() {
  // The findings run by day and, within one day, by category: 18.3. is offset 17 and gives
  // category 3 and then 15. The 15 entries, empty ones included, fill rows 4 to 18 when the page
  // is shown from row 4.
  return {
      "",
      ListingRow(7, " 1. 3.1995"),
      "",
      ListingRow(8, " 7. 3.1995"),
      ListingRow(9, " 8. 3.1995"),
      ListingRow(10, " 9. 3.1995"),
      ListingRow(1, "13. 3.1995"),
      ListingRow(2, "15. 3.1995"),
      ListingRow(3, "18. 3.1995"),
      ListingRow(15, "18. 3.1995"),
      ListingRow(16, "22. 3.1995"),
      ListingRow(1, "24. 3.1995"),
      ListingRow(17, "26. 3.1995"),
      ListingRow(2, "29. 3.1995"),
      ListingRow(8, "30. 3.1995"),
  };
}

TEST(BiorhythmSection, ExampleRunScreensAndResultsFile) {
  const std::string path = "vysledky.txt";
  const Script script = ExampleRun("n", path);
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);

  // the file question right below the all-at-once answer, cursor left on
  const TextScreen& file_question = console.ScreenAtKey(script.At("file"));
  EXPECT_EQ(file_question.RowText(18), Blanks(7) + "??? - A");
  EXPECT_EQ(file_question.RowText(19), "");
  EXPECT_EQ(file_question.RowText(20),
            Blanks(7) + "Chceš si zistené údaje zaznačiť na disk (A/N) ?");
  EXPECT_EQ(file_question.RowText(22), Blanks(7) + "??? -");
  EXPECT_EQ(file_question.WhereX(), 14);
  const TextScreen& name = console.ScreenAtKey(script.At("name"));
  EXPECT_EQ(name.RowText(13), Blanks(23) + "Napíš meno súboru :");
  // 23 blanks and the 19 characters of the question end in column 42; two more blanks put the
  // cursor in column 45. The accented letters count as one column each.
  EXPECT_EQ(name.WhereX(), 45);
  EXPECT_TRUE(name.CursorVisible());
  ExpectEmptyRows(name, 1, 12, "file name");

  const TextScreen& page1 = console.ScreenAtKey(script.At("chart1"));
  ExpectEmptyRows(page1, 1, 3, "page 1");
  ExpectRows(page1, 4, ExamplePage1(), "page 1");
  ExpectEmptyRows(page1, 19, 23, "page 1");
  EXPECT_EQ(page1.RowText(24), kChartQuestion);
  EXPECT_EQ(page1.RowText(25), "");
  EXPECT_FALSE(page1.CursorVisible());
  // Reads the cell itself, column first and row second, and so confirms the place of the bracket
  // without going through the row text.
  EXPECT_EQ(page1.At(15, 24).ch, '<');

  const TextScreen& page2 = console.ScreenAtKey(script.At("chart2"));
  ExpectEmptyRows(page2, 1, 3, "page 2");
  ExpectRows(
      page2, 4,
      {ListingRow(3, " 3. 4.1995"), ListingRow(1, " 5. 4.1995"), ListingRow(9, " 5. 4.1995")},
      "page 2");
  ExpectEmptyRows(page2, 7, 23, "page 2");
  EXPECT_EQ(page2.RowText(24), kChartQuestion);

  // the chart question's key is not echoed; it clicks
  const auto& events = console.Events();
  for (const std::string mark : {"chart1", "chart2"}) {
    // Finds the event that belongs to the key at the mark. The mark counts keys, while the event
    // list also holds beeps and delays, so key events are counted until the number fits. If there
    // is none, the result is the size of the list, and the check that follows stops the test
    // before anything is indexed with it.
    const std::size_t key_event = [&] {
      std::size_t keys = 0;
      for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == ScriptedConsole::Event::kKey && keys++ == script.At(mark)) return i;
      }
      return events.size();
    }();
    ASSERT_LT(key_event + 1, events.size());
    EXPECT_EQ(events[key_event + 1].kind, ScriptedConsole::Event::kBeep) << mark;
    // Column 1 of row 25 is where the cursor rests after the question on row 24; an echo before
    // the beep would have moved it.
    EXPECT_EQ(events[key_event + 1].col, 1) << mark;
    EXPECT_EQ(events[key_event + 1].row, 25) << mark;
  }
  // 300 ms after the title, the all-at-once and the file answers; 200 ms
  // after each page summary written to the file
  EXPECT_EQ(console.Delays(), (std::vector<int>{300, 300, 300, 200, 200}));
  // Both chart questions were answered with n, so no chart may have been drawn.
  EXPECT_TRUE(console.GraphicsPages().empty());
  EXPECT_TRUE(console.Screen().CursorVisible()) << "the section returns with the cursor on";
  EXPECT_EQ(console.Screen().RowText(24), "") << "the screen is cleared after the last question";

  // The whole file is compared byte for byte with a stored one, so line ends and the encoding of
  // the letters count as well as the words.
  EXPECT_EQ(BytesOf(console.Disk(), path),
            ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/biorhythm/example_1995.txt"));
}

TEST(BiorhythmSection, MenuItemAFromTheMainMenuAndBack) {
  const std::string path = "menu.txt";
  Script script;
  script.Add("a");
  const Script run = ExampleRun("n", path);
  // The marks of the example script count from its own first key. Here the menu's key comes first,
  // so this offset of 1 has to be added to them when a screen is looked up.
  const std::size_t section_start = script.Keys().size();
  script.Add(run.Keys());
  script.Mark("menu").Add("c");
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  // 1 is the exit status for leaving through menu item C.
  EXPECT_EQ(RunProgram(console), 1);
  EXPECT_EQ(console.KeysLeft(), 0u);
  const TextScreen& page1 = console.ScreenAtKey(section_start + run.At("chart1"));
  ExpectRows(page1, 4, ExamplePage1(), "page 1 from the menu");
  // The high digit of the attribute is the background, 1 for blue, and the low digit the
  // foreground, E for yellow.
  EXPECT_EQ(page1.At(2, 5).attr, 0x1E) << "yellow on blue";
  const TextScreen& menu = console.ScreenAtKey(script.At("menu"));
  EXPECT_EQ(menu.RowText(15),
            "*                          ( A )  -  VLNOSKOP.                                *")
      << "the menu is drawn again";
  EXPECT_EQ(BytesOf(console.Disk(), path),
            ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/biorhythm/example_1995.txt"));
}

TEST(BiorhythmSection, ChartThreeTimesThenNoShowsTheSummaryEachTimeAndFilesItOnce) {
  const std::string path = "graf.txt";
  // each "a" shows the chart, which waits for one key ("x")
  Script script = ExampleRun("axaxaxn", path);
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(console.GraphicsPages().size(), 3u);

  // after each chart: the page summary from row 4 and the question again
  std::vector<std::string> summary = ExamplePage1();
  // The summary drawn again after a chart writes category 1 with FYZYCKOM, whereas the scan's own
  // listing has FYZICKOM. The test expects both spellings, so these two rows cannot be built with
  // ListingRow. Indexes 6 and 11 are the entries of 13.3. and 24.3.
  summary[6] = Blanks(13) + "KRITICKÝ  deň vo FYZYCKOM       cykle : 13. 3.1995";
  summary[11] = Blanks(13) + "KRITICKÝ  deň vo FYZYCKOM       cykle : 24. 3.1995";
  // In the keys a x a x a x n the positions 2, 4 and 6 are the first ones read after each chart
  // was closed. Half the position is therefore the number of the chart.
  for (std::size_t again : {2u, 4u, 6u}) {
    const TextScreen& s = console.ScreenAtKey(script.At("chart1") + again);
    ExpectEmptyRows(s, 1, 3, "summary");
    ExpectRows(s, 4, summary, "summary after chart " + std::to_string(again / 2));
    ExpectEmptyRows(s, 19, 23, "summary");
    EXPECT_EQ(s.RowText(24), kChartQuestion);
    EXPECT_FALSE(s.CursorVisible());
  }
  // the scan goes on with the right day after the charts
  const TextScreen& page2 = console.ScreenAtKey(script.At("chart2"));
  EXPECT_EQ(page2.RowText(4), ListingRow(3, " 3. 4.1995"));
  // Page 1 asks four times, before the first chart and after each of the three, and page 2 asks
  // once.
  EXPECT_EQ(CountScreensWithChartQuestion(console), 4 + 1);
  // Positions 1, 3 and 5 are the x keys, which must be read while the chart is still on the
  // display.
  for (std::size_t wait : {1u, 3u, 5u})
    EXPECT_TRUE(console.ReadWhileGraphicsShown(script.At("chart1") + wait));
  // The same stored file as for the run without charts: showing the summary again must not write
  // it to the file again.
  EXPECT_EQ(BytesOf(console.Disk(), path),
            ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/biorhythm/example_1995.txt"));
}

TEST(BiorhythmSection, ChartOnTheLastPageToo) {
  // capital A means yes as well; the chart waits for "x", then "n"
  const Script script = ExampleRun("n", "");
  // The last key answers the question of page 2. It is turned into a yes, and two keys are added,
  // one to close the chart and one to answer the question when it returns. That makes the repeated
  // summary visible two keys after the mark chart2.
  std::string keys = script.Keys();
  keys.back() = 'A';
  keys += "xn";
  SnapshotConsole console;
  console.AddKeys(keys);
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  ASSERT_EQ(console.GraphicsPages().size(), 1u);
  const TextScreen& summary = console.ScreenAtKey(script.At("chart2") + 2);
  ExpectRows(summary, 4,
             {Blanks(13) + "KRITICKÝ  deň v  INTELEKTUÁLNOM cykle :  3. 4.1995",
              Blanks(13) + "KRITICKÝ  deň vo FYZYCKOM       cykle :  5. 4.1995",
              Blanks(13) + "POZITÍVNY deň v  CITOVOM        cykle :  5. 4.1995"},
             "last page summary");
  EXPECT_EQ(summary.RowText(24), kChartQuestion);
}

TEST(BiorhythmSection, ARunWithoutResultsFileAsksNoName) {
  const Script script = ExampleRun("n", "");
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(console.Delays(), (std::vector<int>{300, 300, 300})) << "no file, no 200 ms pauses";
}

TEST(BiorhythmSection, ThirtyThreeDaysAreOnePageAndThirtyFourTwo) {
  // A page covers 33 days of the range, whether or not they hold findings. From 1.3. to 2.4. are
  // 31 + 2 = 33 days and fit on one page; 3.4. is the 34th and opens a second page for itself.
  for (const auto& [end, pages] : {std::pair<std::string, int>{"2.4.1995", 1}, {"3.4.1995", 2}}) {
    Script script = Dates("1.3.1995", "1.3.1995", end);
    // The a asks for the categories all at once, the n declines the results file.
    script.Add("an");
    script.Mark("chart1").Add("n");
    if (pages == 2) script.Mark("chart2").Add("n");
    SnapshotConsole console;
    console.AddKeys(script.Keys());
    BiorhythmSection(console);
    EXPECT_EQ(console.KeysLeft(), 0u) << end;
    EXPECT_EQ(CountScreensWithChartQuestion(console), pages) << end;
    ExpectRows(console.ScreenAtKey(script.At("chart1")), 4, ExamplePage1(), "page 1 to " + end);
    if (pages == 2) {
      const TextScreen& page2 = console.ScreenAtKey(script.At("chart2"));
      EXPECT_EQ(page2.RowText(4), ListingRow(3, " 3. 4.1995"));
      ExpectEmptyRows(page2, 5, 23, "one-day page");
    }
  }
}

// ---------------------------------------------------------------------------
// The selection screens

struct QuestionPlace {
  // Screen row, counted from 1 as in the row checks.
  int row;
  // Blanks before the text, so the text begins one column further right.
  int blanks;
  // In UTF-8 and with the blank that follows the colon; the answer is echoed directly behind it.
  const char* text;
};

// The single cycles of the three kinds, in asking order: categories 1 to 3, 8 to 10 and 15 to 17.
// The order of the entries matters, because the n-th entry is matched with the n-th key of the
// screen.
const QuestionPlace kScreen1[] = {
    {8, 16, "KRITICKÝ  deň vo FYZICKOM       cykle : "},
    {9, 16, "KRITICKÝ  deň v  CITOVOM        cykle : "},
    {10, 16, "KRITICKÝ  deň v  INTELEKTUÁLNOM cykle : "},
    {13, 16, "POZITÍVNY deň vo FYZICKOM       cykle : "},
    {14, 16, "POZITÍVNY deň v  CITOVOM        cykle : "},
    {15, 16, "POZITÍVNY deň v  INTELEKTUÁLNOM cykle : "},
    {18, 16, "NEGATÍVNY deň vo FYZICKOM       cykle : "},
    {19, 16, "NEGATÍVNY deň v  CITOVOM        cykle : "},
    {20, 16, "NEGATÍVNY deň v  INTELEKTUÁLNOM cykle : "},
};
// The pairs of cycles: categories 4 to 6, 11 to 13 and 18 to 20.
const QuestionPlace kScreen2[] = {
    {4, 6, "DVOJNÁSOBNE KRITICKÝ  deň vo FYZICKOM a CITOVOM        cykle : "},
    {6, 6, "DVOJNÁSOBNE KRITICKÝ  deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "},
    {8, 6, "DVOJNÁSOBNE KRITICKÝ  deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "},
    {11, 6, "DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a CITOVOM        cykle : "},
    {13, 6, "DVOJNÁSOBNE POZITÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "},
    {15, 6, "DVOJNÁSOBNE POZITÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "},
    {18, 6, "DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a CITOVOM        cykle : "},
    {20, 6, "DVOJNÁSOBNE NEGATÍVNY deň v  CITOVOM  a INTELEKTUÁLNOM cykle : "},
    {22, 6, "DVOJNÁSOBNE NEGATÍVNY deň vo FYZICKOM a INTELEKTUÁLNOM cykle : "},
};
// The triples: categories 7, 14 and 21. The questions say TROJNÁSOBNE where the listing labels say
// 3 - KRÁT, so neither text can be derived from the other.
const QuestionPlace kScreen3[] = {
    {8, 2, "TROJNÁSOBNE KRITICKÝ  deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : "},
    {12, 2, "TROJNÁSOBNE POZITÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : "},
    {16, 2, "TROJNÁSOBNE NEGATÍVNY deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle : "},
};

// A waiting question ends in a blank, and the row text of a screen has no trailing blanks, so the
// expected line must lose them as well before the two are compared.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Kamenický has one byte for each character, which on the text screen is one column. The UTF-8
// size would count accented letters twice: "deň" has 4 bytes but takes 3 columns.
int Columns(const std::string& utf8) {
  return static_cast<int>(Utf8ToKam(utf8).size());
}

// Checks one selection screen at the read of each of its questions: every
// earlier question answered with N right after its text, the current one
// waiting with the cursor after its last character, every other row empty.
template <std::size_t N>
void ExpectSelectionScreen(const SnapshotConsole& console, std::size_t first_key,
                           const QuestionPlace (&questions)[N], const std::string& heading) {
  for (std::size_t q = 0; q < N; ++q) {
    const TextScreen& s = console.ScreenAtKey(first_key + q);
    // One entry more than the 25 rows, so that the screen's row number serves as the index; entry
    // 0 stays unused. Rows not filled below are expected to be empty.
    std::vector<std::string> expected(26);
    if (!heading.empty()) expected[4] = Blanks(17) + heading;
    for (std::size_t i = 0; i <= q; ++i) {
      const std::string line = Blanks(questions[i].blanks) + questions[i].text;
      // The script types a small n, and the screen is expected to show a capital N behind each
      // answered question.
      expected[static_cast<std::size_t>(questions[i].row)] = i < q ? line + "N" : Trimmed(line);
    }
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(s.RowText(row), expected[static_cast<std::size_t>(row)])
          << "question " << q + 1 << ", row " << row << "\n"
          << s.Dump();
    }
    EXPECT_EQ(s.WhereY(), questions[q].row);
    // The first question of the first screen has 16 blanks and 40 columns of text, so the cursor
    // waits in column 57.
    EXPECT_EQ(s.WhereX(), questions[q].blanks + Columns(questions[q].text) + 1);
    EXPECT_TRUE(s.CursorVisible());
  }
}

TEST(BiorhythmSection, NoToAllTwentyOneQuestionsFindsNothing) {
  Script script = Dates("1.3.1995", "1.3.1995", "5.4.1995");
  script.Add("n");  // not all at once
  script.Mark("screen1").Add(std::string(9, 'n'));
  script.Mark("screen2").Add(std::string(9, 'n'));
  script.Mark("screen3").Add(std::string(3, 'n'));
  script.Mark("file").Add("n");
  script.Mark("message").Add("x");
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);

  // The heading belongs to the first selection screen alone; the other two are checked with an
  // empty one, which leaves row 4 to the questions.
  ExpectSelectionScreen(console, script.At("screen1"), kScreen1,
                        "Napíš, ktoré dni chceš vyhľadať (A/N).");
  ExpectSelectionScreen(console, script.At("screen2"), kScreen2, "");
  ExpectSelectionScreen(console, script.At("screen3"), kScreen3, "");

  const TextScreen& f = console.ScreenAtKey(script.At("file"));
  // After the selection screens the file question has a screen of its own, on rows 12 and 14. When
  // everything was chosen at once it stands on rows 20 and 22 below that answer instead, with
  // other indents.
  EXPECT_EQ(f.RowText(12), Blanks(16) + "Chceš si zistené údaje zaznačiť na disk (A/N) ?");
  EXPECT_EQ(f.RowText(14), Blanks(34) + "??? -");
  ExpectEmptyRows(f, 1, 11, "file question");
  EXPECT_EQ(f.WhereX(), 41);
  EXPECT_TRUE(f.CursorVisible());

  const TextScreen& m = console.ScreenAtKey(script.At("message"));
  ExpectEmptyRows(m, 1, 7, "message");
  EXPECT_EQ(m.RowText(8), Blanks(23) + "Je mi ľúto, ale nič som nenašiel.");
  ExpectEmptyRows(m, 9, 23, "message");
  EXPECT_EQ(m.RowText(24), Blanks(24) + "< Ak si prečítal, stlač klávesu >");
  EXPECT_EQ(CountScreensWithChartQuestion(console), 0);

  // Each selection answer clicks before its echo and waits for nothing;
  // 300 ms separate the screens.
  const auto& events = console.Events();
  std::size_t keys = 0;
  // The bound leaves out the last event, because the body looks at the event after each key.
  for (std::size_t i = 0; i + 1 < events.size(); ++i) {
    if (events[i].kind != ScriptedConsole::Event::kKey) continue;
    // The running number of the key, comparable with the script's marks. It must also advance for
    // the keys skipped on the next line, or the range test there would be off.
    const std::size_t key = keys++;
    if (key < script.At("screen1") || key >= script.At("file")) continue;
    EXPECT_EQ(events[i + 1].kind, ScriptedConsole::Event::kBeep) << "question key " << key;
    EXPECT_EQ(events[i + 1].col, events[i].col) << "the beep comes before the echo, key " << key;
    EXPECT_TRUE(events[i + 1].cursor_visible);
  }
  // The six pauses follow the title, the all-at-once answer, each of the three selection screens
  // and the file question. The run that chooses everything at once has three.
  EXPECT_EQ(console.Delays(), (std::vector<int>{300, 300, 300, 300, 300, 300}));
}

TEST(BiorhythmSection, EachSelectionQuestionSetsItsOwnCategory) {
  // The questions in the order asked, by category number, and a day offset
  // after the birth date on which each category occurs.
  const int asked[21] = {1, 2, 3, 8, 9, 10, 15, 16, 17, 4, 5, 6, 11, 12, 13, 18, 19, 20, 7, 14, 21};
  // Indexed by category number, so the first entry is a filler. For question 4, asked[3] is
  // category 8 and day_of[8] is 6, which makes the searched day 7.1.1990.
  const double day_of[22] = {0,   12,  14,  33,    196, 182, 380, 0,   6,   7,   8,
                             259, 371, 305, 17003, 17,  21,  25,  385, 553, 454, 4249};
  const CalendarDate birth{1, 1, 1990};
  for (int q = 0; q < 21; ++q) {
    const int no = asked[q];
    const CalendarDate day = DateFromOffset(birth, day_of[no], 0);
    const std::string typed =
        std::to_string(day.day) + "." + std::to_string(day.month) + "." + std::to_string(day.year);
    // Start and end are the same day, so a single day is scanned and the listing can show nothing
    // but the findings of that day.
    Script script = Dates("1.1.1990", typed, typed);
    script.Add("n").Add(SelectionAnswers({q})).Add("n");
    script.Mark("chart").Add("n");
    SnapshotConsole console;
    console.AddKeys(script.Keys());
    BiorhythmSection(console);
    EXPECT_EQ(console.KeysLeft(), 0u) << "question " << q + 1;
    const TextScreen& s = console.ScreenAtKey(script.At("chart"));
    // Places 3 to 6 in a group are pairs and triples. They are set off by an empty row above and
    // below, so their line stands on row 5 and a further finding would come on row 7; after a
    // single cycle it would come on row 5.
    const bool multiple = (no - 1) % 7 >= 3;
    EXPECT_EQ(s.RowText(multiple ? 5 : 4), ListingRow(no, PaddedDateText(day)))
        << "question " << q + 1 << "\n"
        << s.Dump();
    // Some of the days belong to more than one category: offset 17 is both category 3 and category
    // 15, as 18.3.1995 shows in the example run. A question that switched on a second category
    // would put its line here.
    EXPECT_EQ(s.RowText(multiple ? 7 : 5), "") << "only the one category, question " << q + 1;
  }
}

TEST(BiorhythmSection, EndMessagesNothingMoreAndNothingAtAll) {
  SnapshotConsole console;
  // Run 1: only the triple critical days over 100 days from the birth day.
  // Page 1 finds the birth day; pages 2 to 4 find nothing and pass silently.
  Script run1 = Dates("1.3.1995", "1.3.1995", "9.6.1995");
  run1.Add("n").Add(SelectionAnswers({18})).Add("n");
  run1.Mark("chart").Add("n");
  run1.Mark("message").Add("x");
  console.AddKeys(run1.Keys());
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(CountScreensWithChartQuestion(console), 1);
  const TextScreen& more = console.ScreenAtKey(run1.At("message"));
  // The message says that nothing more was found, since page 1 had a finding. Run 2 below must get
  // the wording without that word.
  EXPECT_EQ(more.RowText(8), Blanks(21) + "Je mi ľúto, ale nič viac som nenašiel.");
  EXPECT_EQ(more.RowText(24), Blanks(24) + "< Ak si prečítal, stlač klávesu >");
  ExpectEmptyRows(more, 1, 7, "nothing more");
  ExpectEmptyRows(more, 9, 23, "nothing more");

  // Run 2 on the same console finds nothing: its own plain message, whatever
  // the earlier run found.
  const std::size_t before = console.KeysRead();
  // The range begins one day after the birth, which leaves out the only triple critical day of the
  // first run.
  Script run2 = Dates("1.3.1995", "2.3.1995", "9.6.1995");
  run2.Add("n").Add(SelectionAnswers({18})).Add("n");
  run2.Mark("message").Add("x");
  console.AddKeys(run2.Keys());
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  const TextScreen& none = console.ScreenAtKey(before + run2.At("message"));
  EXPECT_EQ(none.RowText(8), Blanks(23) + "Je mi ľúto, ale nič som nenašiel.");
}

// ---------------------------------------------------------------------------
// The results file

TEST(BiorhythmSection, AResultsFileOfARunThatFindsNothingHoldsFourEmptyLines) {
  const std::string path = "prazdny.txt";
  Script script = Dates("1.3.1995", "1.3.1995", "5.4.1995");
  script.Add("n").Add(SelectionAnswers({})).Add("a");
  script.Mark("empty-name").Add("\r");
  script.Mark("name").Add(path + "\r");
  script.Add("x");
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  // The 36 days are scanned as two pages without a finding. The file is created all the same and
  // holds nothing but line ends.
  EXPECT_EQ(BytesOf(console.Disk(), path), "\r\n\r\n\r\n\r\n");
  // an empty name is wiped and asked for again on row 13
  const TextScreen& again = console.ScreenAtKey(script.At("name"));
  EXPECT_EQ(again.RowText(13), Blanks(23) + "Napíš meno súboru :");
  EXPECT_EQ(again.WhereX(), 45);
  EXPECT_EQ(again.WhereY(), 13);
}

TEST(BiorhythmSection, AFileNameWithSlovakLettersIsUsedAsTyped) {
  const std::string path = "výsledky žena.txt";
  Script script = Dates("1.3.1995", "1.3.1995", "1.3.1995");
  // The two a keys choose everything at once and ask for the results file. The name goes in
  // through AddUtf8 because it has letters outside ASCII.
  script.Add("aa").AddUtf8(path + "\r");
  script.Add("n");
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  BiorhythmSection(console);
  // The name is looked up in UTF-8, while the text inside the file is in Kamenický, so the
  // expected line is converted first. Lines end with carriage return and line feed.
  EXPECT_EQ(BytesOf(console.Disk(), path),
            "\r\n\r\n" + Utf8ToKam(ListingRow(7, " 1. 3.1995")) + "\r\n\r\n\r\n\r\n\r\n");
}

TEST(BiorhythmSection, ANameThatCannotBeCreatedIsAskedAgainAndTheRunGoesOn) {
  Script script = Dates("1.3.1995", "1.3.1995", "5.4.1995");
  script.Add("aa").Add("chyba/vysledky.txt\r");
  script.Mark("again").Add("vysledky.txt\r");
  script.Mark("chart1").Add("n").Add("n");
  SnapshotConsole console;
  // Makes the first attempt to create a file fail with a missing folder; the second name then
  // succeeds on the same disk.
  console.Disk().FailAt(FileOperation::kCreate, 1,
                        FileError{dos_error::kPathNotFound, FileCause::kMissingFolder});
  console.AddKeys(script.Keys());
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  // The reason stands on row 15, two rows below the question, which waits on row 13 again.
  const TextScreen& again = console.ScreenAtKey(script.At("again"));
  EXPECT_EQ(again.RowText(13), Blanks(23) + "Napíš meno súboru :");
  EXPECT_EQ(again.RowText(15), Blanks(17) + "Súbor sa nedá vytvoriť: priečinok neexistuje.");
  // Row 15 is also the place of the finding of 24.3. on the first page, so a reason left standing
  // there would show up in this comparison.
  EXPECT_EQ(console.ScreenAtKey(script.At("chart1")).RowText(15), ListingRow(1, "24. 3.1995"))
      << "the scan's own screen";
  // The refused name must not leave a file behind, not even an empty one.
  EXPECT_EQ(console.Disk().Contents("chyba/vysledky.txt"), std::nullopt);
  EXPECT_EQ(BytesOf(console.Disk(), "vysledky.txt"),
            ReadBytes(std::string(VLNOSKOP_TEST_DATA) + "/biorhythm/example_1995.txt"));
}

TEST(BiorhythmSection, AFailedReopenOfTheResultsFileEndsWithARuntimeError) {
  const Script script = ExampleRun("n", "v.txt");
  SnapshotConsole console;
  // Creating the file succeeds; the failure comes when it is first opened again for appending.
  console.Disk().FailAt(FileOperation::kAppend, 1,
                        FileError{dos_error::kAccessDenied, FileCause::kNoRight});
  console.AddKeys(script.Keys());
  // Caught by hand instead of with EXPECT_THROW, because the error's code and place are checked
  // too. The line after the call reports a failure if nothing was thrown.
  try {
    BiorhythmSection(console);
    ADD_FAILURE() << "no runtime error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Code(), dos_error::kAccessDenied);
    EXPECT_EQ(e.Place(), "ResultsFile.Append");
  }
  // it failed at the first page summary, before the chart question
  EXPECT_EQ(console.KeysLeft(), 2u);
}

// ---------------------------------------------------------------------------
// The widest range the 16-bit years allow, only the triple positive days:
// one stop per 21,252 days, each listed with its right date.

TEST(BiorhythmSection, WidestRangeWithOnlyTheTriplePositiveDays) {
  const CalendarDate first{1, 1, -32768};
  const CalendarDate last{31, 12, 32767};
  const double span = DaysBetween(first, last);
  std::vector<double> found;
  // 21252 is 23 times 28 times 33, the number of days after which the three cycles stand together
  // again. The first triple positive day is offset 17003, the same as for category 14 in the
  // selection test above, and adding the period gives each later one.
  for (double d = 17003; d <= span; d += 21252) found.push_back(d);
  // Dividing an offset by the 33 days of a page gives its page number from 0: 17003 lies on page
  // 515. If the last finding is on the last page of the range, the run ends with its chart
  // question. Otherwise the closing message appears and needs one more key.
  const bool last_page_has_one =
      static_cast<long long>(found.back()) / 33 == static_cast<long long>(span) / 33;

  Script script = Dates("1.1.-32768", "1.1.-32768", "31.12.32767");
  script.Add("n").Add(SelectionAnswers({19})).Add("n");
  // Findings lie 21252 days apart, so no two share a page, and each brings one chart question.
  // Pages without a finding pass without asking for a key.
  script.Mark("chart").Add(std::string(found.size(), 'n'));
  if (!last_page_has_one) script.Mark("message").Add("x");
  SnapshotConsole console;
  console.AddKeys(script.Keys());
  BiorhythmSection(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(CountScreensWithChartQuestion(console), static_cast<int>(found.size()));
  // Checks the first, the middle and the last finding by date; the others are covered by the count
  // above. The braces around 0 give it the same type as its neighbours, which a braced list in a
  // range loop needs.
  for (std::size_t i : {std::size_t{0}, found.size() / 2, found.size() - 1}) {
    const TextScreen& s = console.ScreenAtKey(script.At("chart") + i);
    EXPECT_EQ(s.RowText(5), ListingRow(14, PaddedDateText(DateFromOffset(first, found[i], 0))))
        << "finding " << i;
  }
}

}  // namespace
}  // namespace vlnoskop
