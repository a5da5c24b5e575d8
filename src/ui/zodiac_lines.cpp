/*
 * Writes the sign of a day and month to the screen or the results file, as a tag within a line or
 * as a line of its own.
 */
#include "ui/zodiac_lines.h"

#include <string>

#include "calendar/calendar.h"

namespace vlnoskop {

void WriteZodiacTag(Console& console, std::uint8_t day, std::uint8_t month) {
  console.Screen().Write(ZodiacTagText(day, month));
}

void WriteZodiacTag(ResultsFile& file, std::uint8_t day, std::uint8_t month) {
  const std::string tag = ZodiacTagText(day, month);
  // Returning before Append keeps the file unopened; the screen's tag needs no test, as an empty
  // text writes nothing.
  if (tag.empty()) return;
  file.Append();
  file.Write(tag);
  file.Close();
}

void WriteZodiacLine(Console& console, std::uint8_t day, std::uint8_t month) {
  const std::string line = ZodiacLineText(day, month);
  if (line.empty()) return;
  TextScreen& screen = console.Screen();
  screen.WriteLn();
  screen.WriteLn(line);
}

void WriteZodiacLine(ResultsFile& file, std::uint8_t day, std::uint8_t month) {
  const std::string line = ZodiacLineText(day, month);
  if (line.empty()) return;
  file.Append();
  file.WriteLn();
  file.WriteLn(line);
  file.Close();
}

}  // namespace vlnoskop
