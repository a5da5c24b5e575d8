// The texts that the screens show and the results files keep, built once
// for every place that writes them: the screens, the results files and the
// command line. Every builder is pure and returns Kamenický bytes: a line
// without its line end, or the lines of a block in order ("" for an empty
// line). A screen writes each line with a line end; a results file writes each
// line as one WriteLn, so that its bytes are the lines joined by CR LF.
//
// The zodiac texts of a date are built in calendar/calendar.h
// (ZodiacTagText, ZodiacLineText), beside the sign table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "core/agreement.h"
#include "core/child_sex.h"
#include "core/day_classification.h"
#include "core/sex.h"

namespace vlnoskop {

// One group of a results file: the bytes written between one opening of the
// file and its close, line ends (CR LF) included. A group may end inside a
// line that the next group goes on with. The section writes each group as it
// reaches the file, whole or not at all; the command line writes them joined.
struct FileGroup {
  std::string bytes;

  friend bool operator==(const FileGroup&, const FileGroup&) = default;
};
// In the order they are written; never an empty group.
using FileGroups = std::vector<FileGroup>;

// ---- The biorhythm section ----

// One finding of the scan: a day and the category it was found in.
struct FoundDay {
  DayCategory category = DayCategory::kCriticalP;
  CalendarDate date;

  friend bool operator==(const FoundDay&, const FoundDay&) = default;
};

// The category's listing label after its leading blanks: what the listing
// writes before the date of a found day.
std::string FoundDayLabel(DayCategory category);

// The listing's line of a found day: FoundDayLabel, then the date with day and
// month in two columns ("...cykle :  5. 3.1995"). On the screen a double or
// triple category stands between empty lines.
std::string FoundDayLine(const FoundDay& day);

// The page summary's line of a found day: the category's summary title (its
// own spelling of some titles) after the leading blanks, then the date as in
// the listing.
std::string FoundDaySummaryLine(const FoundDay& day);

// The page summary as the screen shows it (from row 4 of a cleared screen)
// and the results file keeps it: every found day's summary line, those of
// double and triple categories between empty lines.
std::vector<std::string> PageSummaryLines(std::span<const FoundDay> days);

// The biorhythm results file begins with one empty line when it is created,
// and ends with three empty lines after the last page summary.
std::vector<std::string> BiorhythmFileOpeningLines();
std::vector<std::string> BiorhythmFileClosingLines();

// The end of a scan that found nothing on its last pages: "Je mi ľúto, ale
// nič viac som nenašiel." when earlier pages had findings, "... nič som
// nenašiel." when the whole range had none; with the leading blanks.
std::string NothingFoundLine(bool found_earlier);

// ---- The agreement of a couple ----

// The 11 lines of the boxed agreement table: title, the three cycles, the
// full-agreement factor, every value field starting in column 53.
std::vector<std::string> AgreementTableLines(const AgreementResult& result);

// The line of one partner's birth date in the couple's table (mode A):
// "               Muž  sa  narodil : 12. 3.1960" (the woman's "Žena sa
// narodila : "), without the zodiac tag that follows it.
std::string CoupleBirthLine(Sex sex, const CalendarDate& birth);

// The couple's screen from row 4 of a cleared screen: the man's line, then
// two rows lower the woman's, each with its zodiac tag, then the agreement
// table from row 9.
std::vector<std::string> CoupleScreenLines(const CalendarDate& woman, const CalendarDate& man,
                                           const AgreementResult& result);

// What mode A adds to the results file for a couple, between the empty lines
// the file has: the man's line and its zodiac tag, the woman's line and its
// tag, and the agreement table; each birth line and each tag a group of its
// own (a date without a sign has no tag group).
FileGroups CoupleFileGroups(const CalendarDate& woman, const CalendarDate& man,
                            const AgreementResult& result);

// ---- The child sex table ----

// The table's own 17 lines, from the rule above its header to the rule below
// December: the same on the screen and in the file.
std::vector<std::string> ChildSexGridLines(const ChildSexGrid& grid);

// The table's screen from row 1 of a cleared screen: two empty lines, the
// title between star rules, two empty lines, the grid.
std::vector<std::string> ChildSexScreenLines(const ChildSexGrid& grid);

// What the results file gets for one table: an empty line, "Tabuľka pre rok
// počatia 1995.", the title, the grid and an empty line.
std::vector<std::string> ChildSexFileLines(std::int32_t year, const ChildSexGrid& grid);

// ---- The partner search ----

// The known person's line filed when the search starts, between empty lines:
// "Muž  sa  narodil : " or "Žena sa narodila : " and the date.
std::vector<std::string> KnownBirthFileLines(Sex known, const CalendarDate& known_birth);

// The line of a match: "                           Žena sa narodila :
// 5.3.1995" (or "Muž  sa  narodil : " when a man is sought); its label is
// all of it before the date.
std::string MatchDateLine(Sex sought, const CalendarDate& birth);
std::string MatchDateLabel(Sex sought);

// The lines of a match below its date line: an empty line and its zodiac
// line (none for a date without a sign) ...
std::vector<std::string> MatchZodiacLines(const CalendarDate& birth);
// ... then two empty lines and the agreement table, the same on the screen
// and in the file (the file's group of them ends in one more empty line).
std::vector<std::string> MatchAgreementLines(const AgreementResult& agreement);
std::string MatchAgreementFileBytes(const AgreementResult& agreement);

// One match's screen from row 1 of a cleared screen, down to the empty lines
// above the pause text: the date line, its zodiac line, the agreement table.
std::vector<std::string> MatchScreenLines(Sex sought, const CalendarDate& birth,
                                          const AgreementResult& agreement);

// What the results file gets for one match, in three groups: the date line;
// an empty line and its zodiac line (no group for a date without a sign);
// two empty lines, the agreement table and an empty line.
FileGroups MatchFileGroups(Sex sought, const CalendarDate& birth, const AgreementResult& agreement);

// A block of lines joined as a results file holds them: each line followed by
// CR LF.
std::string ResultsFileBytes(const std::vector<std::string>& lines);
// Groups joined as the file holds them once they are all written.
std::string ResultsFileBytes(const FileGroups& groups);

}  // namespace vlnoskop
