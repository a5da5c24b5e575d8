// Shared by the partner tests: file contents and the expected texts written
// as readable UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/kamenicky.h"
#include "platform/results_file.h"
#include "platform/runtime_error.h"
#include "platform/scripted_console.h"
#include "support/key_script.h"
#include "support/test_files.h"

namespace vlnoskop::partner_test {

namespace fs = std::filesystem;

using testing::ReadBytes;

// UTF-8 lines ended by "\n" as the Kamenický bytes with CR LF of a results
// file.
inline std::string FileBytes(std::string_view utf8_lines) {
  std::string out;
  for (char c : Utf8ToKam(utf8_lines)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Lines joined, each followed by "\n".
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

using testing::Blanks;

// The table of agreements as it is written, for printed fields such as
// " 91.30" (UTF-8, without line ends).
inline std::vector<std::string> AgreementTableText(const std::string& physical,
                                                   const std::string& emotional,
                                                   const std::string& intellectual,
                                                   const std::string& factor) {
  const std::string stars42 = Blanks(18) + std::string(42, '*');
  const std::string stars47 = Blanks(16) + std::string(47, '*');
  return {
      stars42,
      "                   ***  VÝPOČET  VHODNOSTI  PARTNEROV  ***",
      stars42,
      "",
      stars47,
      "                *  Zhoda vo Fyzickom        cykle : " + physical + " %  *",
      "                *  Zhoda v  Citovom         cykle : " + emotional + " %  *",
      "                *  Zhoda v  Intelektuálnom  cykle : " + intellectual + " %  *",
      stars47,
      "                *  Faktor  Úplnej  zhody          : " + factor + " %  *",
      stars47,
  };
}

// Screen rows first..last as UTF-8 without trailing blanks.
inline std::vector<std::string> ScreenRows(const TextScreen& s, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) rows.push_back(s.RowText(row));
  return rows;
}

// Trailing blanks removed, as RowText gives them.
inline std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

inline std::vector<std::string> TrimmedAll(std::vector<std::string> lines) {
  for (auto& line : lines) line = Trimmed(line);
  return lines;
}

}  // namespace vlnoskop::partner_test
