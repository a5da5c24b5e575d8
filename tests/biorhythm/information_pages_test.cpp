/*
 * Runs InformationMenu on scripted keys and compares the screens it leaves with tables of expected
 * rows and blanks. The console copies the screen at every key read, before that key takes effect,
 * so a key's position in the script is also the index of the screen it answers: index 0 is the
 * first menu. Every script ends in e or E, the choice that makes InformationMenu return. Texts are
 * compared in UTF-8 through RowText, which leaves out trailing blanks, while RowBytes gives the
 * full 80 columns in the code page and serves where width matters.
 */
#include "biorhythm/information_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biorhythm/section_test_support.h"
#include "platform/kamenicky.h"

namespace vlnoskop {
namespace {

using testing::Blanks;
using testing::SnapshotConsole;

const std::string kPressAnyKey = Blanks(20) + "< Ak si si prečítal stlač klávesu. >";

// Rows count from 1, as on the screen; the text is UTF-8 without its leading blanks, which
// ExpectScreen puts back from the count.
struct Heading {
  int row;
  int blanks;
  std::string text;
};

// Body line i belongs on row first_body_row + 2 * i, so the length of body_blanks also fixes how
// many body lines a screen must have.
struct ScreenLayout {
  std::vector<Heading> headings;
  int first_body_row;
  std::vector<int> body_blanks;  // one per body line
};

// The parentheses choose the constructor that takes a count and a value: Repeat(3, 2) gives {2, 2,
// 2}. Braces would mean a list of two elements.
std::vector<int> Repeat(int count, int blanks) {
  return std::vector<int>(static_cast<std::size_t>(count), blanks);
}

// The two screens of each page: headings, the row of the first body line
// and the leading blanks of every body line.
const std::vector<ScreenLayout> kPages[4] = {
    {
        {{{3, 12, "U každého človeka existujú tri biologické cykly :"},
          {5, 16, "Fyzický, citový a intelektuálny cyklus."}},
         8,
         Repeat(8, 2)},
        {{}, 4, {5, 27, 5, 2, 2, 2, 2, 2, 2, 4}},
    },
    {
        {{{2, 27, "FYZICKÝ  CYKLUS."}, {4, 29, "Trvá 23 dní."}}, 7, Repeat(8, 1)},
        {{}, 5, Repeat(3, 2)},
    },
    {
        {{{4, 29, "CITOVÝ  CYKLUS."}, {6, 31, "Trvá 28 dní."}}, 9, Repeat(7, 2)},
        {{}, 5, {4, 2, 2, 2, 16}},
    },
    {
        {{{3, 28, "INTELEKTUÁLNY CYKLUS."}, {5, 32, "Trvá 33 dní."}}, 8, Repeat(8, 2)},
        {{}, 5, Repeat(3, 2)},
    },
};

// An empty or all-blank text gives -1, which no expected count equals, so a missing body line
// fails instead of passing as a line without indent.
int LeadingBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? -1 : static_cast<int>(first);
}

// Checks a screen as it stands while PressAnyKey waits: its headings, body
// lines on every second row from the first, the prompt on row 24, all other
// rows empty. The body lines are written with nothing but a line end between
// them, so they land on every second row only if each fills all 80 columns;
// and a screen that scrolled would have moved every row up.
void ExpectScreen(const TextScreen& s, const ScreenLayout& layout, const std::string& what) {
  // Indexed directly by row 1 to 25; entry 0 stays unused.
  std::vector<bool> checked(26, false);
  for (const Heading& h : layout.headings) {
    EXPECT_EQ(s.RowText(h.row), Blanks(h.blanks) + h.text) << what << ", row " << h.row;
    checked[static_cast<std::size_t>(h.row)] = true;
  }
  for (std::size_t i = 0; i < layout.body_blanks.size(); ++i) {
    const int row = layout.first_body_row + 2 * static_cast<int>(i);
    // A blank is one byte in both encodings, so the count of leading blanks is the same after the
    // conversion.
    const std::string text = KamToUtf8(s.RowBytes(row));
    EXPECT_EQ(LeadingBlanks(text), layout.body_blanks[i]) << what << ", body row " << row << "\n"
                                                          << s.Dump();
    // Ten bytes beyond the indent rule out a row that holds just a stray character or two. The
    // size is in UTF-8 bytes, so an accented letter counts for more than one.
    EXPECT_GE(s.RowText(row).size(), static_cast<std::size_t>(layout.body_blanks[i] + 10))
        << what << ", body row " << row << " holds a real line";
    checked[static_cast<std::size_t>(row)] = true;
  }
  // The second screen of page A has ten body lines from row 4, so its last is on row 4 + 2 * 9 =
  // 22, exactly the limit below.
  const int last_body_row =
      layout.first_body_row + 2 * (static_cast<int>(layout.body_blanks.size()) - 1);
  EXPECT_LE(last_body_row, 22) << what;
  EXPECT_EQ(s.RowText(24), kPressAnyKey) << what;
  checked[24] = true;
  // The rows between body lines are among those not checked yet, so a line longer than 80 columns
  // shows up here by its overflow.
  for (int row = 1; row <= 25; ++row) {
    if (!checked[static_cast<std::size_t>(row)]) {
      EXPECT_EQ(s.RowText(row), "") << what << ", row " << row << "\n" << s.Dump();
    }
  }
  // The prompt is followed by a line end, which takes the cursor from row 24 to the start of row
  // 25 without scrolling.
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 25);
}

TEST(InformationMenu, MenuRowsAndPrompt) {
  SnapshotConsole console;
  console.AddKeys("e");
  InformationMenu(console);
  const TextScreen& s = console.ScreenAtKey(0);
  const std::vector<std::pair<int, std::string>> rows = {
      {7, "( A )   Všeobecné informácie."},
      {9, "( B )   Informácie o fyzickom cykle."},
      {11, "( C )   Informácie o citovom cykle."},
      {13, "( D )   Informácie o intelektuálnom cykle."},
      {15, "( E )   Pokračovanie."},
  };
  // Rows that get no text below stay empty strings, so the loop also proves that the menu writes
  // nothing else.
  std::vector<std::string> expected(26);
  for (const auto& [row, text] : rows) expected[static_cast<std::size_t>(row)] = Blanks(15) + text;
  expected[19] = Blanks(16) + "???  -";
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(s.RowText(row), expected[static_cast<std::size_t>(row)]) << "row " << row;
  }
  // The prompt ends in column 16 + 6 = 22; the cursor in column 26 shows the three blanks after
  // the dash, which RowText leaves out.
  EXPECT_EQ(s.WhereX(), 26);
  EXPECT_EQ(s.WhereY(), 19);
  EXPECT_TRUE(s.CursorVisible());
  // the choice: cursor off, the capital letter, beep, 300 ms
  EXPECT_EQ(console.Screen().RowText(19), Blanks(16) + "???  -   E");
  // 101 is the code of the small e that was typed, although the echo is a capital.
  EXPECT_EQ(console.EventTrace(), "key:101 beep delay:300");
  // Event 1 is the beep. The echoed E went into column 26, so column 27 here proves that it was
  // written first.
  EXPECT_EQ(console.Events()[1].col, 27) << "echo before the beep";
  EXPECT_FALSE(console.Events()[1].cursor_visible);
  EXPECT_FALSE(console.Screen().CursorVisible());
}

TEST(InformationMenu, IgnoresKeysThatAreNotOffered) {
  SnapshotConsole console;
  // The explicit lengths matter for the second literal: it begins with a zero byte, at which a
  // plain conversion from const char* would stop and give an empty string. The zero and the byte
  // after it form one extended key.
  console.AddKeys(std::string("xf1\r\x1b ", 6) + std::string("\0\x3b", 2) + "E");
  InformationMenu(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(console.BeepCount(), 1);
  EXPECT_EQ(console.Delays(), std::vector<int>{300});
  // nothing was written before the E, and the menu was not redrawn
  for (std::size_t k = 1; k < console.KeysRead(); ++k) {
    EXPECT_EQ(console.ScreenAtKey(k), console.ScreenAtKey(0)) << "key " << k;
  }
  EXPECT_EQ(console.Screen().RowText(19), Blanks(16) + "???  -   E");
}

TEST(InformationPages, EveryPageInBothCasesThenBackToTheMenu) {
  // Each page: the letter, then one key per screen.
  SnapshotConsole console;
  console.AddKeys("a12B12c12D12e");
  InformationMenu(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  const char* const names[4] = {"page A", "page B", "page C", "page D"};
  for (int page = 0; page < 4; ++page) {
    // Three keys per page: page C has index 2, so its letter is key 6 and its two screens are
    // those at keys 7 and 8.
    const std::size_t letter = static_cast<std::size_t>(page) * 3;
    const TextScreen& menu = console.ScreenAtKey(letter);
    EXPECT_EQ(menu.RowText(7), Blanks(15) + "( A )   Všeobecné informácie.")
        << "menu before " << names[page];
    EXPECT_EQ(menu.RowText(19), Blanks(16) + "???  -") << "the menu is drawn afresh";
    for (int screen = 0; screen < 2; ++screen) {
      ExpectScreen(console.ScreenAtKey(letter + 1 + static_cast<std::size_t>(screen)),
                   kPages[page][static_cast<std::size_t>(screen)],
                   std::string(names[page]) + " screen " + std::to_string(screen + 1));
    }
  }
  // a beep per letter and per screen
  EXPECT_EQ(console.BeepCount(), 5 + 8);
}

TEST(InformationPages, ReworkedSentencesKeepTheirRowsAndBlanks) {
  // Body lines whose wording was reworked: each still on its row with its
  // leading blanks, and still filling the row (80 columns, the rest blanks).
  struct Line {
    char page;
    int screen;  // 1 or 2
    int row;
    int blanks;
    std::string text;
  };
  const Line lines[] = {
      {'a', 1, 14, 2, "Dni, keď cyklus prechádza nulou, nazývame kritickými. Ležia na rozhraní"},
      {'a', 2, 10, 2, "Všetko okolo nás pulzuje vo vlastnom rytme. Slnko každé ráno vychádza"},
      {'c', 1, 11, 2, "nás obklopujú. Ľahšie prežívame radosť, sme priateľskejší a trpezlivejší"},
      {'c', 1, 13, 2, "a drobnosti, ktoré by nás inokedy nahnevali, nás vtedy až tak netrápia."},
      {'c', 1, 19, 2,
       "rozhoduje osud, a nie biorytmy. Biorytmy iba naznačujú, ako ľahko alebo ťažko"},
      {'c', 1, 21, 2, "budeme prežívať to, čo príde."},
      {'c', 2, 7, 2, "Vtedy síce hrozí väčšie riziko úrazu alebo nehody, no rovnako sa ti"},
      {'c', 2, 9, 2, "môže prihodiť niečo príjemné. Napríklad po dlhom čase stretneš dobrého"},
      {'c', 2, 11, 2, "priateľa alebo ti poštár prinesie dlho očakávaný list."},
      {'a', 2, 22, 4, "Skús si pár týždňov všímať svoje dni a čoskoro sa o tom presvedčíš."},
      {'b', 2, 5, 2,
       "V negatívny alebo kritický deň sa nemusíš cítiť zle, ale treba si dávať väčší"},
      {'b', 2, 7, 2, "pozor, pretože vtedy ľahšie dochádza k úrazom. Počas kritických dní sa"},
      {'a', 1, 16, 2,
       "kladnej a zápornej časti cyklu, a preto si vtedy treba dávať pozor a vyhýbať"},
      {'a', 1, 18, 2,
       "sa zbytočnej námahe. Ak sa v nulovom bode stretnú dva alebo dokonca všetky tri"},
      {'a', 2, 18, 2, "bdenia a spánku. Prečo by teda naňho nemohli pôsobiť aj cykly, ktoré sú"},
  };
  for (const Line& line : lines) {
    SnapshotConsole console;
    // Each line gets a run of its own: the menu is screen 0, so the page's screens 1 and 2 are
    // also their key indices.
    console.AddKeys(std::string(1, line.page) + "12e");
    InformationMenu(console);
    const TextScreen& s = console.ScreenAtKey(static_cast<std::size_t>(line.screen));
    // Converted before it is measured: the code page has one byte per character, so the size is
    // the width in columns.
    const std::string expected = Utf8ToKam(Blanks(line.blanks) + line.text);
    // Must stop the test rather than just report: with a longer line, 80 - expected.size() below
    // would wrap around to a huge unsigned count.
    ASSERT_LE(expected.size(), 80u) << line.text;
    EXPECT_EQ(s.RowBytes(line.row), expected + std::string(80 - expected.size(), ' '))
        << "page " << line.page << " screen " << line.screen << "\n"
        << s.Dump();
  }
}

// The longest page is the tight case: its text reaches row 22, and row 23 must stay free above the
// prompt.
TEST(InformationPages, GeneralPageSecondScreenEndsOnRow22) {
  SnapshotConsole console;
  console.AddKeys("a12e");
  InformationMenu(console);
  const TextScreen& s = console.ScreenAtKey(2);
  EXPECT_NE(s.RowText(22), "");
  EXPECT_EQ(s.RowText(23), "");
  EXPECT_EQ(s.RowText(24), kPressAnyKey);
  EXPECT_EQ(LeadingBlanks(s.RowText(22)), 4);
}

TEST(InformationPages, TheSamePageTwiceIsShownTwice) {
  SnapshotConsole console;
  // The menu is awaited at keys 0, 3 and 6, the first screen at 1 and 4, the second at 2 and 5.
  console.AddKeys("a12a12e");
  InformationMenu(console);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(console.ScreenAtKey(1), console.ScreenAtKey(4));
  EXPECT_EQ(console.ScreenAtKey(2), console.ScreenAtKey(5));
  EXPECT_EQ(console.ScreenAtKey(3), console.ScreenAtKey(0)) << "the menu comes back the same";
}

TEST(InformationPages, BodyLinesAreWordsOfTheCodePage) {
  // Every body row holds Slovak words: letters of the code page and ordinary
  // punctuation only, no control bytes or box drawing.
  SnapshotConsole console;
  console.AddKeys("a12b12c12d12e");
  InformationMenu(console);
  for (std::size_t k = 0; k < console.KeysRead(); ++k) {
    const TextScreen& s = console.ScreenAtKey(k);
    for (int row = 1; row <= 25; ++row) {
      for (char c : s.RowBytes(row)) {
        // Where char is signed, bytes from 0x80 up are negative and would fall outside both ranges
        // without this cast.
        const auto b = static_cast<std::uint8_t>(c);
        // The accented letters lie in this range; the box drawing characters start above it, at
        // 0xB0.
        const bool letter = b >= 0x80 && b <= 0xAB;
        const bool ascii = b >= 0x20 && b < 0x7F;
        EXPECT_TRUE(letter || ascii)
            << "byte " << int{b} << " on row " << row << " of screen " << k;
      }
    }
  }
}

}  // namespace
}  // namespace vlnoskop
