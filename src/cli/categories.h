// The 21 day categories as the command line names them: by their number in
// the category table (1 to 21) or by an English name made of the kind and
// the cycles ("critical-p", "positive-ei", "negative-pei"), and the Slovak
// sentence a calendar shows for them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/day_classification.h"

namespace vlnoskop::cli {

// 1 to 21, the category table's numbering.
constexpr int CategoryNumber(DayCategory category) {
  return CategoryIndex(category) + 1;
}

// "critical-p" ... "negative-pei".
std::string CategoryName(DayCategory category);

// "critical", "positive" or "negative".
std::string_view KindName(DayKind kind);

// The words a list may hold besides the numbers, as a shell offers them:
// the kinds' names, then the categories' in the table's order.
std::span<const std::string> CategoryWords();

// The selection a comma-separated list names: numbers 1 to 21, category
// names, or a kind's name for its seven categories ("critical"). Nothing,
// with error set to the item and why, when an item names no category.
std::optional<CategorySelection> ParseCategoryList(std::string_view list, std::string& error);

// The listing label as a sentence, in UTF-8: lower case, single blanks,
// without the closing colon ("trojnásobne kritický deň vo fyzickom, citovom
// a intelektuálnom cykle").
std::string CalendarText(DayCategory category);

}  // namespace vlnoskop::cli
