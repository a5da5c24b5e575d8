// Every language lays its screens out as Slovak does: the worked examples of
// both menu items, every information and introduction page on the way, run
// in each language with that language's answer letters, stop at the same
// keys with the text on the same rows, the cursor (where a typed answer or
// date appears) in the same place, nothing reaching a column the Slovak text
// leaves free at the right edge, and results files of the same lines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/kamenicky.h"
#include "platform/scripted_console.h"
#include "platform/texts.h"
#include "shell/program.h"

namespace vlnoskop {
namespace {

struct Shot {
  std::vector<int> last_column;   // per row: the last non-blank column, 0 for an empty row
  std::vector<std::string> rows;  // Kamenický, 80 columns each
  std::vector<int> paren_column;  // per row: the column of the first "(", 0 for none
  int col = 0;
  int row = 0;
  bool cursor = false;
  std::string dump;  // for the failure message
};

// Per row of a Slovak screen or file, the 1-based columns where values and
// answers begin:
// - after a label's colon, the first column of its value. A label's colon
//   is set off by a blank ("Znamenie :  BÝK") or followed by a number
//   ("cyklu: 1. 3.1995"); a colon in prose or a title runs into a word and
//   starts nothing.
// - the "(" of a form that stands in one column with another row's form,
//   as the date questions' "( dd.mm.rrrr )" do one under the other.
std::vector<std::vector<int>> ValueColumns(const std::vector<std::string>& rows) {
  std::map<std::size_t, int> forms_in_column;
  for (const std::string& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i] == '(') ++forms_in_column[i];
    }
  }
  std::vector<std::vector<int>> columns(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string& row = rows[r];
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i] == '(' && forms_in_column[i] > 1) {
        columns[r].push_back(static_cast<int>(i) + 1);
      } else if (row[i] == ':') {
        const std::size_t value = row.find_first_not_of(' ', i + 1);
        if (value == std::string::npos) continue;
        const bool set_off = (i > 0 && row[i - 1] == ' ') || value > i + 2;
        const bool number = row[value] >= '0' && row[value] <= '9';
        if (set_off || number) columns[r].push_back(static_cast<int>(value) + 1);
      }
    }
  }
  return columns;
}

// The Slovak row's value columns where the translated row begins nothing:
// there a value must follow a colon of whatever style ("souboru: b.txt"),
// or a form open.
std::string MissingValueColumns(const std::vector<int>& slovak_columns, const std::string& row) {
  std::string missing;
  for (const int column : slovak_columns) {
    const std::size_t at = static_cast<std::size_t>(column) - 1;
    const bool form = at < row.size() && row[at] == '(';
    const std::size_t before = at == 0 ? std::string::npos : row.find_last_not_of(' ', at - 1);
    const bool value =
        at < row.size() && row[at] != ' ' && before != std::string::npos && row[before] == ':';
    if (!form && !value) missing += " " + std::to_string(column);
  }
  return missing;
}

// The screen at every key the program waits for.
class ShootingConsole : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  std::vector<Shot> shots;

 protected:
  std::uint8_t ReadRawKey() override {
    const TextScreen& s = Screen();
    Shot shot;
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      const std::string bytes = s.RowBytes(row);
      const std::size_t last = bytes.find_last_not_of(' ');
      shot.last_column.push_back(last == std::string::npos ? 0 : static_cast<int>(last) + 1);
      shot.rows.push_back(bytes);
      const std::size_t paren = bytes.find('(');
      shot.paren_column.push_back(paren == std::string::npos ? 0 : static_cast<int>(paren) + 1);
    }
    shot.col = s.WhereX();
    shot.row = s.WhereY();
    shot.cursor = s.CursorVisible();
    shot.dump = s.Dump();
    shots.push_back(shot);
    return ScriptedConsole::ReadRawKey();
  }
};

struct Letters {
  std::string yes, no, woman;
};

Letters LettersOf(Language language) {
  const ScopedLanguage scoped(language);
  return {std::string(1, static_cast<char>(AnswerLetter(Answer::kYes) | 0x20)),
          std::string(1, static_cast<char>(AnswerLetter(Answer::kNo) | 0x20)),
          std::string(1, static_cast<char>(AnswerLetter(Answer::kWoman) | 0x20))};
}

// Item A: every information page, every kind asked one by one, a file, the
// chart of page 1 once; then C.
std::string ItemAKeys(const Letters& l) {
  std::string keys = "a" + l.yes + "axx" + "bxx" + "cxx" + "dxx" + "e";
  keys += "1.3.1995\r1.3.1995\r5.4.1995\r" + l.no;
  for (int i = 0; i < 21; ++i) keys += l.yes;
  keys += l.yes + "a.txt\r";
  keys += l.yes + "x" + l.no + l.no + "c";
  return keys;
}

// Item B: the introduction, a file, a couple with a child sex table, a
// search with two matches; then C.
std::string ItemBKeys(const Letters& l) {
  std::string keys = "b" + l.yes + "xxxxx" + l.yes + "b.txt\r";
  keys += "a1.1.2000\r24.1.2000\rx" + l.yes + "2001\rx" + l.no + l.yes;
  keys += "b" + l.woman + "1.1.2000\rc100\r1.1.2000\r31.1.2000\rxx" + l.no + "c";
  return keys;
}

struct ItemRun {
  std::vector<Shot> shots;
  std::vector<std::string> file_lines;
  int status = 0;
};

ItemRun RunIn(Language language, const std::string& keys, const std::string& file) {
  const ScopedLanguage scoped(language);
  ShootingConsole console(keys);
  console.SetToday(SystemDate{2000, 6, 1});
  ItemRun run;
  run.status = RunProgram(console);
  run.shots = console.shots;
  const std::string bytes = console.Disk().Contents(file).value_or("");
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    run.file_lines.push_back(bytes.substr(start, end - start));
  }
  return run;
}

void ExpectLaidOutAsSlovak(const std::string& item, const ItemRun& slovak, const ItemRun& other,
                           Language language) {
  const std::string where = item + " in " + std::string(LanguageCode(language));
  EXPECT_EQ(other.status, 1) << where;
  ASSERT_EQ(other.shots.size(), slovak.shots.size()) << where << ": a different number of waits";
  for (std::size_t i = 0; i < slovak.shots.size(); ++i) {
    const Shot& sk = slovak.shots[i];
    const Shot& tr = other.shots[i];
    const std::string at =
        where + ", wait " + std::to_string(i) + ":\n" + tr.dump + "\nin Slovak:\n" + sk.dump;
    EXPECT_EQ(tr.col, sk.col) << at;
    EXPECT_EQ(tr.row, sk.row) << at;
    EXPECT_EQ(tr.cursor, sk.cursor) << at;
    const auto sk_values = ValueColumns(sk.rows);
    for (std::size_t r = 0; r < sk.last_column.size(); ++r) {
      EXPECT_EQ(tr.last_column[r] == 0, sk.last_column[r] == 0) << at << "\nrow " << r + 1;
      EXPECT_EQ(MissingValueColumns(sk_values[r], tr.rows[r]), "")
          << where << ", wait " << i << ", row " << r + 1
          << ": the columns where values and answers begin in Slovak\n  " << KamToUtf8(tr.rows[r])
          << "\n  " << KamToUtf8(sk.rows[r]);
      // Column 80 stays free wherever Slovak leaves it free: a text that
      // reached it would have wrapped.
      if (sk.last_column[r] < TextScreen::kCols) {
        EXPECT_LT(tr.last_column[r], TextScreen::kCols) << at << "\nrow " << r + 1;
      }
    }
  }
  // Questions that Slovak lines up under each other (their "(" in one
  // column, as the start and the end of a range are asked) stay lined up.
  for (std::size_t i = 0; i < slovak.shots.size(); ++i) {
    const Shot& sk = slovak.shots[i];
    const Shot& tr = other.shots[i];
    for (std::size_t r1 = 0; r1 < sk.paren_column.size(); ++r1) {
      for (std::size_t r2 = r1 + 1; r2 < sk.paren_column.size(); ++r2) {
        if (sk.paren_column[r1] == 0 || sk.paren_column[r1] != sk.paren_column[r2]) continue;
        EXPECT_NE(tr.paren_column[r1], 0) << where << ", wait " << i << ", row " << r1 + 1;
        EXPECT_EQ(tr.paren_column[r1], tr.paren_column[r2])
            << where << ", wait " << i << ": rows " << r1 + 1 << " and " << r2 + 1
            << " line up in Slovak\n"
            << tr.dump << "\nin Slovak:\n"
            << sk.dump;
      }
    }
  }
  ASSERT_EQ(other.file_lines.size(), slovak.file_lines.size()) << where << ": the results file";
  const auto slovak_file_values = ValueColumns(slovak.file_lines);
  for (std::size_t i = 0; i < slovak.file_lines.size(); ++i) {
    EXPECT_EQ(other.file_lines[i].empty(), slovak.file_lines[i].empty())
        << where << ", file line " << i + 1 << ": " << KamToUtf8(other.file_lines[i]);
    EXPECT_LE(other.file_lines[i].size(), 79u) << where << ", file line " << i + 1;
    EXPECT_EQ(MissingValueColumns(slovak_file_values[i], other.file_lines[i]), "")
        << where << ", file line " << i + 1 << ": the columns where values begin in Slovak\n  "
        << KamToUtf8(other.file_lines[i]) << "\n  " << KamToUtf8(slovak.file_lines[i]);
  }
}

TEST(Languages, EveryScreenOfBothItemsKeepsTheSlovakLayout) {
  ASSERT_GE(LanguageCount(), 3u);
  const ItemRun slovak_a = RunIn(kSlovak, ItemAKeys(LettersOf(kSlovak)), "a.txt");
  const ItemRun slovak_b = RunIn(kSlovak, ItemBKeys(LettersOf(kSlovak)), "b.txt");
  // The runs go where they should: through the pages and both files.
  ASSERT_GT(slovak_a.shots.size(), 40u);
  ASSERT_GT(slovak_a.file_lines.size(), 20u);
  ASSERT_GT(slovak_b.file_lines.size(), 40u);
  for (Language language = 1; language < LanguageCount(); ++language) {
    const Letters letters = LettersOf(language);
    ExpectLaidOutAsSlovak("item A", slovak_a, RunIn(language, ItemAKeys(letters), "a.txt"),
                          language);
    ExpectLaidOutAsSlovak("item B", slovak_b, RunIn(language, ItemBKeys(letters), "b.txt"),
                          language);
  }
}

}  // namespace
}  // namespace vlnoskop
