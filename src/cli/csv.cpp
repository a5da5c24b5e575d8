#include "cli/csv.h"

#include <charconv>
#include <system_error>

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
      row += field;
      continue;
    }
    row += '"';
    for (char c : field) {
      if (c == '"') row += '"';
      row += c;
    }
    row += '"';
  }
  row += "\r\n";
  return row;
}

std::string NumberText(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  if (result.ec != std::errc()) return "0";
  return std::string(text, result.ptr);
}

}  // namespace vlnoskop::cli
