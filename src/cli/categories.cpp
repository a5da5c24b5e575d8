/*
 * Names the day categories for the command line and reads such names back. A category's index
 * counts through the kinds in the order of DayKind, seven cycle sets to each, and a number in a
 * list is that index plus one. Both CategoryWords and ParseCategoryList take their words from
 * CategoryName and KindName, so the words offered and the words accepted stay the same.
 * CalendarText works from the program's own label instead.
 */
#include "cli/categories.h"

#include <array>

#include "cli/arguments.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"

namespace vlnoskop::cli {

namespace {

// The cycles of the seven categories of each kind, in the table's order.
constexpr std::array<std::string_view, kCategoriesPerKind> kCycleSets = {"p",  "e",  "i",  "pe",
                                                                         "ei", "pi", "pei"};

// Lower case of the capitals the labels use: ASCII, Latin-1 and Latin
// Extended-A (in which a capital and its small letter are neighbours, the
// capital first, except in the two runs where the small letter comes first).
char32_t Lower(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c >= 0x100 && c <= 0x17F) {
    // In these two runs the capitals are odd, elsewhere even: Ž U+017D becomes U+017E and Č U+010C
    // becomes U+010D. A letter of the other parity is taken as small and kept.
    const bool capital_odd = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((c % 2 == 1) == capital_odd) return c + 1;
  }
  return c;
}

}  // namespace

std::string_view KindName(DayKind kind) {
  switch (kind) {
    case DayKind::kCritical:
      return "critical";
    case DayKind::kPositive:
      return "positive";
    case DayKind::kNegative:
      break;
  }
  return "negative";
}

std::string CategoryName(DayCategory category) {
  return std::string(KindName(KindOf(category))) + "-" +
         std::string(
             kCycleSets[static_cast<std::size_t>(CategoryIndex(category) % kCategoriesPerKind)]);
}

// Built on the first call and kept, so the span stays valid until the program ends.
std::span<const std::string> CategoryWords() {
  static const std::array<std::string, 3 + kDayCategoryCount> words = [] {
    std::array<std::string, 3 + kDayCategoryCount> out;
    for (int k = 0; k < 3; ++k)
      out[static_cast<std::size_t>(k)] = KindName(static_cast<DayKind>(k));
    for (int i = 0; i < kDayCategoryCount; ++i)
      out[static_cast<std::size_t>(3 + i)] = CategoryName(CategoryAt(i));
    return out;
  }();
  return words;
}

std::optional<CategorySelection> ParseCategoryList(std::string_view list, std::string& error) {
  CategorySelection selection{};
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item = list.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    bool known = false;
    // Two digits at most keep stoi within range. 07 counts as 7, while 0 and 22 go on to the
    // names, match none and are refused.
    if (!item.empty() && item.size() <= 2 &&
        item.find_first_not_of("0123456789") == std::string_view::npos) {
      const int number = std::stoi(std::string(item));
      if (number >= 1 && number <= kDayCategoryCount) {
        selection[static_cast<std::size_t>(number - 1)] = true;
        known = true;
      }
    }
    for (int i = 0; i < kDayCategoryCount && !known; ++i) {
      if (SameWord(item, CategoryName(CategoryAt(i)))) {
        selection[static_cast<std::size_t>(i)] = true;
        known = true;
      }
    }
    for (int k = 0; k < 3 && !known; ++k) {
      if (SameWord(item, KindName(static_cast<DayKind>(k)))) {
        // A kind of value 1 sets indexes 7 to 13, the numbers 8 to 14.
        for (int i = 0; i < kCategoriesPerKind; ++i) {
          selection[static_cast<std::size_t>(k * kCategoriesPerKind + i)] = true;
        }
        known = true;
      }
    }
    // An empty item matches nothing either, so an empty list or a trailing comma is an error, as
    // is a blank after a comma.
    if (!known) {
      error = Filled(TrMessage("{1} is no category (1 to 21, a name such as critical-p or "
                               "positive-ei, or critical, positive, negative)"),
                     {Quoted(item)});
      return std::nullopt;
    }
    if (comma == std::string_view::npos) return selection;
    start = comma + 1;
  }
}

std::string CalendarText(DayCategory category) {
  // The triple categories in the words the program asks for them with
  // ("TROJNÁSOBNE"), as the doubles are written ("DVOJNÁSOBNE").
  const std::string utf8 = KamToUtf8(SelectionQuestion(category));
  std::string out;
  // A blank is only noted and then written before the next character kept, so a run shrinks to one
  // and those at either end vanish, also one before the closing colon.
  bool blank = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Char c = DecodeUtf8(std::string_view(utf8).substr(i));
    i += c.length;
    if (c.cp == U' ') {
      blank = true;
      continue;
    }
    if (c.cp == U':') continue;
    if (blank && !out.empty()) out += ' ';
    blank = false;
    AppendUtf8(out, Lower(c.cp));
  }
  return out;
}

}  // namespace vlnoskop::cli
