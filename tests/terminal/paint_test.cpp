/*
 * Tests the steps that bring the 80 x 25 text screen onto a terminal. DiffScreens compares the
 * screen last painted with the new one and returns the changed cells as runs of one row and one
 * colour; DisplayText turns code page bytes into the wide characters to show; PageOrigin centres
 * the page in a larger window. Where the window is too small, TooSmallNotice gives the lines to
 * show instead, in one or two languages, and WrapWords is tested for the breaking of text at
 * blanks. Rows and columns of the text screen count from 1, those of PageOrigin from 0.
 */
#include "terminal/paint.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

#include "platform/kamenicky.h"
#include "platform/texts.h"

namespace vlnoskop {
namespace {

// The colours are set before Clear so that the blanks take them. Blue (1) as the high half and
// yellow (14) as the low half make the attribute 0x1E seen in the runs below. Later writes use the
// same colours until a test changes them.
TextScreen YellowOnBlue() {
  TextScreen s;
  s.SetTextColour(kYellow);
  s.SetBackground(kBlue);
  s.Clear();
  return s;
}

TEST(DiffScreens, NothingPaintedYetPaintsEveryCell) {
  const TextScreen s = YellowOnBlue();
  // A null first screen means that nothing is known of the terminal, so even blanks are painted:
  // one run of 80 for each row.
  const auto runs = DiffScreens(nullptr, s);
  // Must stop the test on failure, since the loop indexes runs up to 24.
  ASSERT_EQ(runs.size(), 25u);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(runs[row - 1], (PaintRun{row, 1, 0x1E, std::string(80, ' ')}));
  }
}

TEST(DiffScreens, AnUnchangedScreenPaintsNothing) {
  TextScreen s = YellowOnBlue();
  s.Write("Napíš dátum"_kam);
  // Copied after the write, so both screens hold the same text and the same colours.
  const TextScreen copy = s;
  EXPECT_TRUE(DiffScreens(&copy, s).empty());
}

TEST(DiffScreens, OnlyChangedCellsInRuns) {
  const TextScreen before = YellowOnBlue();
  TextScreen after = before;
  // GotoXY takes the column first, while a PaintRun starts with the row: this "A" is expected as
  // {22, 38, ...}. It is written first but comes last in the result, because runs go from top to
  // bottom and from left to right.
  after.GotoXY(38, 22);
  after.Write("A");
  after.GotoXY(5, 3);
  after.Write("xy");
  after.GotoXY(9, 3);
  after.Write("z");
  // A blank written over a blank in the same colours is no change.
  after.GotoXY(20, 3);
  after.Write(" ");
  const auto runs = DiffScreens(&before, after);
  // "xy" fills columns 5 and 6 and "z" column 9. The unchanged cells 7 and 8 keep them in two
  // runs.
  const std::vector<PaintRun> expected = {
      {3, 5, 0x1E, "xy"},
      {3, 9, 0x1E, "z"},
      {22, 38, 0x1E, "A"},
  };
  EXPECT_EQ(runs, expected);
}

TEST(DiffScreens, AColourChangeIsAChangeAndSplitsRuns) {
  const TextScreen before = YellowOnBlue();
  TextScreen after = before;
  after.GotoXY(1, 1);
  after.SetTextColour(kWhite);
  after.Write("  ");  // same blanks, another colour
  after.SetTextColour(kLightRed);
  after.Write("ab");
  // The four cells touch, but a run carries a single attribute, so the change from white (0x1F) to
  // light red (0x1C) starts a new one at column 3.
  const std::vector<PaintRun> expected = {
      {1, 1, 0x1F, "  "},
      {1, 3, 0x1C, "ab"},
  };
  EXPECT_EQ(DiffScreens(&before, after), expected);
}

TEST(DiffScreens, RunsEndAtTheRowEndAndReachTheLastCell) {
  const TextScreen before = YellowOnBlue();
  TextScreen after = before;
  after.GotoXY(79, 24);
  after.Write("ab");  // columns 79 and 80 of row 24; the cursor wraps
  after.Write("c");   // column 1 of row 25
  after.GotoXY(80, 25);
  after.WriteChar('*');  // the bottom-right cell: the screen scrolls up
  const auto runs = DiffScreens(&before, after);
  ASSERT_FALSE(runs.empty());
  for (const PaintRun& r : runs) {
    // Column of the last cell in the run: "ab" at 79 gives 79 - 1 + 2 = 80, which is still on the
    // row.
    EXPECT_LE(r.col - 1 + static_cast<int>(r.kam.size()), 80) << r.row << "," << r.col;
  }
  // After the scroll, row 23 holds "ab" at 79..80 and row 24 "c" and "*".
  EXPECT_EQ(after.At(79, 23).ch, 'a');
  // "ab" and "c" were written in one go across the row end but stay separate runs. Row 25 has
  // none: the scroll filled it with blanks in the same colours as before.
  const std::vector<PaintRun> expected = {
      {23, 79, 0x1E, "ab"},
      {24, 1, 0x1E, "c"},
      {24, 80, 0x1E, "*"},
  };
  EXPECT_EQ(runs, expected);
}

TEST(DisplayText, PcGlyphsForControlBytesAndCodePageLetters) {
  // The explicit length 3 keeps the NUL in the input; it is shown as a blank, so that it still
  // fills its cell.
  EXPECT_EQ(DisplayText(std::string("\0\x01\x7f", 3)), std::wstring(L" \u263A\u2302"));
  EXPECT_EQ(DisplayText("Žena"_kam), std::wstring(L"Žena"));
}

TEST(DisplayText, EveryByteTakesExactlyOneCell) {
  // A glyph two cells wide (or none) would shift the rest of its row.
  const char* old = std::setlocale(LC_CTYPE, nullptr);
  // Copied because the next setlocale call may overwrite the text that the returned pointer refers
  // to.
  const std::string saved = old != nullptr ? old : "C";
  // wcwidth answers by the current LC_CTYPE; without a UTF-8 locale it could reject the box and
  // accented characters.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int b = 0; b < 256; ++b) {
    const std::wstring glyph = DisplayText(std::string(1, static_cast<char>(b)));
    ASSERT_EQ(glyph.size(), 1u);
    // wcwidth gives -1 for a character that cannot be printed, so a control byte passed on
    // unchanged fails here as well.
    EXPECT_EQ(wcwidth(glyph[0]), 1)
        << "byte " << b << " U+" << std::hex << static_cast<int>(glyph[0]);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

// Half of the spare rows and columns, rounded down and not below 0: 30 x 100 leaves 5 and 20,
// hence {2, 10}. Each direction stands alone, so 12 x 200 is still centred across, at {0, 60}.
TEST(PageOrigin, CentredWhereTheTerminalIsLarger) {
  const struct {
    int rows, cols;
    CellOrigin expected;
  } cases[] = {
      {25, 80, {0, 0}},
      {30, 100, {2, 10}},
      {60, 200, {17, 60}},
      {25, 120, {0, 20}},
      {40, 80, {7, 0}},
      {12, 200, {0, 60}},
      {0, 0, {0, 0}},
      // The odd cell goes below and to the right.
      {26, 81, {0, 0}},
      {27, 82, {1, 1}},
      // Smaller: at the edges (the notice shows instead).
      {24, 79, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PageOrigin(c.rows, c.cols), c.expected) << c.rows << " x " << c.cols;
  }
}

// Words are added while the line fits: with width 12, "jeden dva" has 9 characters and " tri"
// would make 13. Width counts characters, so "príliš" fits in 6 although it has 8 bytes in UTF-8.
// Empty text or a width of 0 gives no lines.
TEST(WrapWords, AtBlanksAndWithinWordsOnlyWhenAWordIsLongerThanALine) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* text;
    int width;
    Lines expected;
  } cases[] = {
      {"jeden dva tri", 13, {"jeden dva tri"}},
      {"jeden dva tri", 12, {"jeden dva", "tri"}},
      {"jeden dva tri", 9, {"jeden dva", "tri"}},
      {"jeden dva tri", 8, {"jeden", "dva tri"}},
      {"  jeden   dva  ", 20, {"jeden dva"}},
      // Characters, not bytes, fill a line.
      {"príliš malé", 6, {"príliš", "malé"}},
      {"terminálu", 4, {"term", "inál", "u"}},
      // The size stays together; cut only where it cannot, without blanks
      // at the ends of the pieces.
      {"treba 80 × 25 znakov", 12, {"treba", "80 × 25", "znakov"}},
      {"a 80 × 25 b", 5, {"a", "80 ×", "25 b"}},
      {"", 10, {}},
      {"slovo", 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapWords(c.text, c.width), c.expected) << c.text << " in " << c.width;
  }
}

// The longest form that fits is taken. At 40 columns both languages need 8 lines, so 12 rows show
// both, 7 rows only the 4 Slovak ones, and 3 rows the short form. At 20 x 2 even that needs 6
// lines, so it is cut to 2, and the ellipsis counts within the 20 columns. The arguments are
// columns, then rows, the reverse of PageOrigin.
TEST(TooSmallNotice, WrappedAtWordsAndCutWhereNothingElseFits) {
  using Lines = std::vector<std::string>;
  const struct {
    int cols, rows;
    Lines expected;
  } cases[] = {
      {80,
       24,
       {"Okno terminálu je príliš malé: treba aspoň 80 × 25 znakov, má len 80 × 24.",
        "Stlačené klávesy počkajú, kým bude okno dosť veľké; Ctrl+C program ukončí.",
        "The terminal window is too small: 80 × 25 needed, it has 80 × 24.",
        "Keys you press will wait until the window is big enough; Ctrl+C quits."}},
      {40,
       12,
       {"Okno terminálu je príliš malé: treba", "aspoň 80 × 25 znakov, má len 40 × 12.",
        "Stlačené klávesy počkajú, kým bude okno", "dosť veľké; Ctrl+C program ukončí.",
        "The terminal window is too small:", "80 × 25 needed, it has 40 × 12.",
        "Keys you press will wait until the", "window is big enough; Ctrl+C quits."}},
      // No room for the English.
      {79,
       2,
       {"Okno terminálu je príliš malé: treba aspoň 80 × 25 znakov, má len 79 × 2.",
        "Stlačené klávesy počkajú, kým bude okno dosť veľké; Ctrl+C program ukončí."}},
      {40,
       7,
       {"Okno terminálu je príliš malé: treba", "aspoň 80 × 25 znakov, má len 40 × 7.",
        "Stlačené klávesy počkajú, kým bude okno", "dosť veľké; Ctrl+C program ukončí."}},
      // No room for the whole Slovak: its short form.
      {40,
       3,
       {"Treba aspoň 80 × 25 znakov, okno má len", "40 × 3. Klávesy počkajú na väčšie okno;",
        "Ctrl+C ukončí program."}},
      {20,
       6,
       {"Treba aspoň 80 × 25", "znakov, okno má len", "20 × 6. Klávesy", "počkajú na väčšie",
        "okno; Ctrl+C ukončí", "program."}},
      // Not even that: cut, and the cut shown.
      {20, 2, {"Treba aspoň 80 × 25", "znakov, okno má len…"}},
      {79, 1, {"Treba aspoň 80 × 25 znakov, okno má len 79 × 1. Klávesy počkajú na väčšie okno…"}},
      {12, 1, {"Treba aspoň…"}},
      {5, 2, {"Treba", "aspo…"}},
      {1, 1, {"…"}},
      {0, 25, {}},
      {80, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TooSmallNotice(c.cols, c.rows), c.expected) << c.cols << " x " << c.rows;
  }
}

// Below the sentences in the language shown, the same in English; below
// the English, the Slovak.
TEST(TooSmallNotice, TheSecondLanguageIsEnglishOrForAnEnglishReaderSlovak) {
  using Lines = std::vector<std::string>;
  const Lines slovak = {
      "Okno terminálu je príliš malé: treba aspoň 80 × 25 znakov, má len 80 × 24.",
      "Stlačené klávesy počkajú, kým bude okno dosť veľké; Ctrl+C program ukončí."};
  const Lines english = {"The terminal window is too small: 80 × 25 needed, it has 80 × 24.",
                         "Keys you press will wait until the window is big enough; Ctrl+C quits."};
  const struct {
    const char* code;
    Lines below;
  } cases[] = {{"en", slovak}, {"cs", english}};
  for (const auto& c : cases) {
    // Checks that the code names a known language before the result is used to select one.
    ASSERT_LT(LanguageOfCode(c.code), LanguageCount()) << c.code;
    const ScopedLanguage shown(LanguageOfCode(c.code));
    const Lines lines = TooSmallNotice(80, 24);
    ASSERT_EQ(lines.size(), 4u) << c.code;
    EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), c.below) << c.code;
    EXPECT_NE(Lines(lines.begin(), lines.begin() + 2), c.below) << c.code;
  }
  // The loop only shows that the upper half differs from the lower; this pins the upper half to
  // English for an English reader.
  const ScopedLanguage shown(LanguageOfCode("en"));
  EXPECT_EQ(Lines(TooSmallNotice(80, 24)).front(), english.front());
}

TEST(TooSmallNotice, FitsEverySmallWindow) {
  // Counts characters in UTF-8 by skipping continuation bytes, those of the form 10xxxxxx: "malé"
  // has 5 bytes and counts as 4.
  const auto cells = [](const std::string& line) {
    int n = 0;
    for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  };
  for (int cols = 1; cols <= 80; ++cols) {
    for (int rows = 1; rows <= 25; ++rows) {
      // The full page fits at this size, so no notice is due.
      if (cols == 80 && rows == 25) continue;
      const auto lines = TooSmallNotice(cols, rows);
      // Also needed by lines.back() below, which must not be called on an empty list.
      ASSERT_FALSE(lines.empty()) << cols << " x " << rows;
      ASSERT_LE(lines.size(), static_cast<std::size_t>(rows)) << cols << " x " << rows;
      for (const std::string& line : lines) {
        ASSERT_LE(cells(line), cols) << cols << " x " << rows << ": " << line;
        ASSERT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ')
            << cols << " x " << rows << ": [" << line << "]";
      }
      // Unless cut for want of room, it says how the program ends from
      // here (a key typed now only waits); "Ctrl+C" takes six columns.
      std::string all;
      // Joined with blanks so that the search covers the whole notice, whichever line the words
      // fell on.
      for (const std::string& line : lines) all += line + " ";
      const bool cut = lines.back().ends_with("…");
      EXPECT_TRUE(cut || cols < 6 || all.find("Ctrl+C") != std::string::npos)
          << cols << " x " << rows;
    }
  }
}

}  // namespace
}  // namespace vlnoskop
