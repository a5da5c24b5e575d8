// The zodiac texts of a date written where the partner section shows or
// files them. A day and month without a sign write nothing at all, and leave
// the file untouched.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "platform/results_file.h"

namespace vlnoskop {

// ZodiacTagText ("   Znamenie :  BÝK ") at the cursor, no line end.
void WriteZodiacTag(Console& console, std::uint8_t day, std::uint8_t month);
// Opens the file for appending, writes the tag without a line end, closes it.
void WriteZodiacTag(ResultsFile& file, std::uint8_t day, std::uint8_t month);
// A line end, then the centred ZodiacLineText and a line end.
void WriteZodiacLine(Console& console, std::uint8_t day, std::uint8_t month);
// The same appended to the file (opened for appending and closed again).
void WriteZodiacLine(ResultsFile& file, std::uint8_t day, std::uint8_t month);

}  // namespace vlnoskop
