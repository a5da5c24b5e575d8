#include "terminal/paint.h"

#include <algorithm>

#include "platform/kamenicky.h"
#include "platform/texts.h"

namespace vlnoskop {

namespace {

bool IsLeadByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Cells of a UTF-8 text: one per character.
int CellCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), IsLeadByte));
}

// The byte length of the first `cells` characters of `text`.
std::size_t PrefixBytes(std::string_view text, int cells) {
  std::size_t i = 0;
  for (int n = 0; i < text.size(); ++i) {
    // n grows only at lead bytes, so the loop stops where the next character begins and never
    // inside one; a shorter text gives its whole length.
    if (IsLeadByte(text[i]) && n++ == cells) break;
  }
  return i;
}

// The words of `text`, with "×" and the words on both sides of it as one.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  bool join_next = false;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    if (word.empty()) continue;
    const bool times = word == "×";
    // "80 × 25 znakov" gives "80 × 25" and "znakov": the sign joins the word before it, then
    // join_next draws in the one after.
    if ((times || join_next) && !words.empty()) {
      words.back() += ' ';
      words.back() += word;
    } else {
      words.emplace_back(word);
    }
    join_next = times;
  }
  return words;
}

}  // namespace

CellOrigin PageOrigin(int rows, int cols) {
  return CellOrigin{std::max(0, (rows - TextScreen::kRows) / 2),
                    std::max(0, (cols - TextScreen::kCols) / 2)};
}

std::vector<std::string> WrapWords(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width < 1) return lines;
  std::string line;
  for (std::string word : Words(text)) {
    if (!line.empty() && CellCount(line) + 1 + CellCount(word) <= width) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    while (CellCount(word) > width) {
      // Within "80 × 25" the cut may fall next to a blank: it goes.
      const std::size_t cut = PrefixBytes(word, width);
      std::string piece = word.substr(0, cut);
      // With width 4, "80 × 25" is cut into "80 ×" and " 25"; skipping to the next non-blank
      // leaves "25".
      word.erase(0, word.find_first_not_of(' ', cut));
      if (piece.back() == ' ') piece.pop_back();
      lines.push_back(std::move(piece));
    }
    line = std::move(word);
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

namespace {

// A notice's text in the language shown, as UTF-8, with {size} for the size
// needed and {have} for the window's (the code page has no "×").
std::string NoticeText(std::string_view kam, const std::string& have) {
  std::string text = KamToUtf8(Tr(kam));
  for (const auto& [mark, value] : {std::pair<std::string_view, std::string>{"{size}", "80 × 25"},
                                    std::pair<std::string_view, std::string>{"{have}", have}}) {
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
      text.replace(at, mark.size(), value);
  }
  return text;
}

}  // namespace

std::vector<std::string> TooSmallNotice(int cols, int rows) {
  if (cols < 1 || rows < 1) return {};
  const std::string have = std::to_string(cols) + " × " + std::to_string(rows);
  // Keys typed at the notice are kept for the page that comes back, so a
  // user who presses the menu's C here would see the program end the moment
  // the window is large enough: the notice says what a key does meanwhile.
  // It is said in the language of the screens and, where there is room, in
  // English too (in Slovak too for an English reader).
  const auto sentences = [&have] {
    return std::vector<std::string>{
        NoticeText(
            WrappedKey(
                "Okno terminálu je príliš malé: treba aspoň {size} znakov, má len {have}."_kam),
            have),
        NoticeText(
            WrappedKey(
                "Stlačené klávesy počkajú, kým bude okno dosť veľké; Ctrl+C program ukončí."_kam),
            have)};
  };
  const std::vector<std::string> own = sentences();
  std::vector<std::string> other;
  if (const Language english = LanguageOfCode("en"); english < LanguageCount()) {
    const ScopedLanguage second(CurrentLanguage() == english ? kSlovak : english);
    other = sentences();
  }
  const std::string short_form = NoticeText(
      WrappedKey(
          "Treba aspoň {size} znakov, okno má len {have}. Klávesy počkajú na väčšie okno; Ctrl+C ukončí program."_kam),
      have);
  const auto fits = [rows](std::size_t n) { return n <= static_cast<std::size_t>(rows); };
  const auto append = [cols](std::vector<std::string>& lines, const std::string& text) {
    const std::vector<std::string> more = WrapWords(text, cols);
    lines.insert(lines.end(), more.begin(), more.end());
  };

  std::vector<std::string> lines;
  for (const std::string& sentence : own) append(lines, sentence);
  std::vector<std::string> both = lines;
  for (const std::string& sentence : other) append(both, sentence);
  if (fits(both.size())) return both;
  if (fits(lines.size())) return lines;
  lines = WrapWords(short_form, cols);
  if (fits(lines.size())) return lines;
  lines.resize(static_cast<std::size_t>(rows));
  std::string& last = lines.back();
  if (CellCount(last) >= cols) last.erase(PrefixBytes(last, cols - 1));
  last += "…";
  return lines;
}

std::vector<PaintRun> DiffScreens(const TextScreen* painted, const TextScreen& now) {
  std::vector<PaintRun> runs;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    PaintRun* open = nullptr;  // the run the previous cell belongs to
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      const Cell& cell = now.At(col, row);
      if (painted != nullptr && painted->At(col, row) == cell) {
        open = nullptr;
        continue;
      }
      // An unchanged cell, another attribute or a new row ends a run, so its bytes are always
      // neighbours in one row.
      if (open == nullptr || open->attr != cell.attr) {
        runs.push_back(PaintRun{row, col, cell.attr, {}});
        // push_back may move the runs, so the pointer is taken again after each one.
        open = &runs.back();
      }
      open->kam += static_cast<char>(cell.ch);
    }
  }
  return runs;
}

std::wstring DisplayText(std::string_view kam) {
  std::wstring out;
  out.reserve(kam.size());
  // One wide character per byte keeps the text aligned with the run's columns.
  for (char c : kam) out += static_cast<wchar_t>(KamDisplayGlyph(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace vlnoskop
