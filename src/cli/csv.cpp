/*
 * Builds CSV rows and number texts in memory and returns them as strings; nothing is written here.
 */
#include "cli/csv.h"

#include <cstdio>
#include <cstdlib>

namespace vlnoskop::cli {

std::string CsvRow(std::initializer_list<std::string_view> fields) {
  std::string row;
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) row += ',';
    first = false;
    bool plain = true;
    for (char c : field) plain = plain && c != ',' && c != '"' && c != '\r' && c != '\n';
    if (plain) {
      // An empty field counts as plain and adds nothing between its commas.
      row += field;
      continue;
    }
    row += '"';
    for (char c : field) {
      // The field a"b thus comes out as "a""b".
      if (c == '"') row += '"';
      row += c;
    }
    row += '"';
  }
  row += "\r\n";
  return row;
}

std::string WholeText(double value) {
  // The cast drops any fraction, so the value must be whole and fit 64 bits.
  return std::to_string(static_cast<std::int64_t>(value));
}

std::string PercentText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", kPercentDecimals, value);
  return text;
}

double PercentValue(double value) {
  // The number the text says, so that CSV and JSON never differ.
  return std::strtod(PercentText(value).c_str(), nullptr);
}

}  // namespace vlnoskop::cli
