/*
 * Turns finished results (found days, agreements, child sex grids, matches) into lines of text and
 * into the bytes a results file gets; opening, closing and writing to files or screens is left to
 * the callers. Line builders feed block builders, and the file forms pass those blocks through
 * ResultsFileBytes, which adds the line ends. Screen and file forms share AgreementTableLines and
 * ChildSexGridLines, so a change to either shows in both. The row positions of a screen follow
 * from how many lines come before, so adding an empty line moves everything below it.
 */
#include "core/result_texts.h"

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "core/text_runs.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"

namespace vlnoskop {

namespace {

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

void AppendEmpty(std::vector<std::string>& lines, int count) {
  for (int i = 0; i < count; ++i) lines.emplace_back();
}

// The agreement table's value labels: 16 blanks and 36 characters, so that
// every value field starts in column 53.
constexpr std::string_view kPhysicalLabel =
    FieldKey("                *  Zhoda vo Fyzickom        cykle : "_kam);
constexpr std::string_view kEmotionalLabel =
    FieldKey("                *  Zhoda v  Citovom         cykle : "_kam);
constexpr std::string_view kIntellectualLabel =
    FieldKey("                *  Zhoda v  Intelektuálnom  cykle : "_kam);
constexpr std::string_view kFactorLabel =
    FieldKey("                *  Faktor  Úplnej  zhody          : "_kam);
// One byte is one column here, so 52 bytes put the value in column 53. The check covers the
// constants, not the text that TrField returns for them.
static_assert(kPhysicalLabel.size() == 52 && kEmotionalLabel.size() == 52 &&
              kIntellectualLabel.size() == 52 && kFactorLabel.size() == 52);

constexpr std::string_view kAgreementTitle =
    TextKey("                   ***  VÝPOČET  VHODNOSTI  PARTNEROV  ***"_kam);

// Both labels are 19 characters long, the double blanks in the man's making up for its shorter
// words. After the 15 blanks of CoupleBirthLine both dates therefore start in column 35.
constexpr std::string_view kManLabel = FieldKey("Muž  sa  narodil : "_kam);
constexpr std::string_view kWomanLabel = FieldKey("Žena sa narodila : "_kam);

constexpr std::string_view kChildSeparator =
    "  I---------I------------I------------I------------I------------I------------I";
// The five day ranges head the five cells of a MonthRow, in the same order.
constexpr std::string_view kChildHeader =
    FieldKey("  I Mes/Deň I  1-6       I  7-12      I  13-18     I  19-26     I  od 27     I"_kam);
constexpr std::string_view kChildTitle =
    TextKey("                     ***  VÝPOČET  POHLAVIA  DIEŤAŤA  ***"_kam);
static_assert(kChildSeparator.size() == 78 && kChildHeader.size() == 78);

std::vector<std::string> ChildSexTitleLines() {
  const std::string star_line = Blanks(20) + Stars(38);
  return {star_line, std::string(Tr(kChildTitle)), star_line};
}

// The part before the cells is 12 columns wide for any month: 7 + 1 + 4 for month 5, 6 + 2 + 4 for
// month 12. With the closing "I" the five cell texts must fill 65 columns, 13 each with their left
// border, to match the 78 of the separators.
std::string MonthRow(int month, const std::array<CellVerdict, 5>& cells) {
  std::string row = month < 10 ? "  I    " : "  I   ";
  row += std::to_string(month);
  row += ".   ";
  for (CellVerdict v : cells) row += CellText(v);
  row += "I";
  return row;
}

constexpr std::string_view kLineEnd = "\r\n";

std::string LineEnds(int count) {
  std::string ends;
  for (int i = 0; i < count; ++i) ends += kLineEnd;
  return ends;
}

// A group of the bytes, unless there are none.
void AddGroup(FileGroups& groups, std::string bytes) {
  // Keeps the rule that FileGroups holds no empty group: a zodiac tag that comes out empty is
  // dropped here, so callers need not test for it.
  if (!bytes.empty()) groups.push_back(FileGroup{std::move(bytes)});
}

// For the screen, where line and tag go out together; CoupleFileGroups keeps them in two groups
// instead.
std::string BirthLineWithTag(Sex sex, const CalendarDate& birth) {
  return CoupleBirthLine(sex, birth) + ZodiacTagText(birth.day, birth.month);
}

}  // namespace

std::string FoundDayLabel(DayCategory category) {
  const CategoryText& text = TextOf(category);
  return Blanks(text.leading_blanks) + std::string(TrField(text.listing_label));
}

std::string FoundDayLine(const FoundDay& day) {
  return FoundDayLabel(day.category) + PaddedDateText(day.date);
}

// Shares the indent with FoundDayLabel but takes another title field, so an edit to a listing
// label does not reach the summary.
std::string FoundDaySummaryLine(const FoundDay& day) {
  const CategoryText& text = TextOf(day.category);
  return Blanks(text.leading_blanks) + std::string(TrField(text.summary_title)) +
         PaddedDateText(day.date);
}

// Two multiple days in a row get two empty lines between them, one from each: a single day
// followed by two doubles gives 1 + 3 + 3 = 7 lines. No days give no lines.
std::vector<std::string> PageSummaryLines(std::span<const FoundDay> days) {
  std::vector<std::string> lines;
  for (const FoundDay& day : days) {
    const bool multiple = IsMultiple(day.category);
    if (multiple) lines.emplace_back();
    lines.push_back(FoundDaySummaryLine(day));
    if (multiple) lines.emplace_back();
  }
  return lines;
}

// One empty string stands for one empty line; an empty vector would add nothing to the file.
std::vector<std::string> BiorhythmFileOpeningLines() {
  return {std::string()};
}

std::vector<std::string> BiorhythmFileClosingLines() {
  return {"", "", ""};
}

// The indents differ to keep both sentences centred near column 40: 38 characters after 21 blanks,
// 33 after 23.
std::string NothingFoundLine(bool found_earlier) {
  return found_earlier ? Blanks(21) + std::string(Tr("Je mi ľúto, ale nič viac som nenašiel."_kam))
                       : Blanks(23) + std::string(Tr("Je mi ľúto, ale nič som nenašiel."_kam));
}

// The title's rules cover columns 19 to 60, those around the values columns 17 to 63.
// CoupleScreenLines and MatchScreenLines count on the number of lines for their layout.
std::vector<std::string> AgreementTableLines(const AgreementResult& r) {
  const std::string stars42 = Blanks(18) + Stars(42);
  const std::string stars47 = Blanks(16) + Stars(47);
  return {
      stars42,
      std::string(Tr(kAgreementTitle)),
      stars42,
      std::string(),
      stars47,
      std::string(TrField(kPhysicalLabel)) + PercentFieldText(r.physical),
      std::string(TrField(kEmotionalLabel)) + PercentFieldText(r.emotional),
      std::string(TrField(kIntellectualLabel)) + PercentFieldText(r.intellectual),
      stars47,
      std::string(TrField(kFactorLabel)) + PercentFieldText(r.factor),
      stars47,
  };
}

std::string CoupleBirthLine(Sex sex, const CalendarDate& birth) {
  return Blanks(15) + std::string(TrField(sex == Sex::kMan ? kManLabel : kWomanLabel)) +
         PaddedDateText(birth);
}

// The woman comes first in the parameters but second on the screen; both are plain dates, so the
// compiler does not notice a swap. From row 4 the man stands in row 4, the woman in row 6 and the
// table in rows 9 to 19.
std::vector<std::string> CoupleScreenLines(const CalendarDate& woman, const CalendarDate& man,
                                           const AgreementResult& result) {
  std::vector<std::string> lines;
  lines.push_back(BirthLineWithTag(Sex::kMan, man));
  AppendEmpty(lines, 1);
  lines.push_back(BirthLineWithTag(Sex::kWoman, woman));
  AppendEmpty(lines, 2);
  Append(lines, AgreementTableLines(result));
  return lines;
}

// A birth line is left open so that its tag can go on with it; the next group's first line end
// closes it, tag or no tag. Hence the 3 line ends before the table leave 2 empty lines, while the
// 2 after it, where the last line is already ended, leave 2 as well.
FileGroups CoupleFileGroups(const CalendarDate& woman, const CalendarDate& man,
                            const AgreementResult& result) {
  FileGroups groups;
  AddGroup(groups, LineEnds(2) + CoupleBirthLine(Sex::kMan, man));
  AddGroup(groups, ZodiacTagText(man.day, man.month));
  AddGroup(groups, LineEnds(2) + CoupleBirthLine(Sex::kWoman, woman));
  AddGroup(groups, ZodiacTagText(woman.day, woman.month));
  AddGroup(groups, LineEnds(3) + ResultsFileBytes(AgreementTableLines(result)) + LineEnds(2));
  return groups;
}

std::vector<std::string> ChildSexGridLines(const ChildSexGrid& grid) {
  std::vector<std::string> lines;
  lines.emplace_back(kChildSeparator);
  lines.emplace_back(TrField(kChildHeader));
  lines.emplace_back(kChildSeparator);
  for (int month = 1; month <= 12; ++month) {
    // Months count from 1 and the grid from 0: January is grid[0], December grid[11].
    lines.push_back(MonthRow(month, grid[static_cast<std::size_t>(month - 1)]));
  }
  lines.emplace_back(kChildSeparator);
  return lines;
}

// The title block takes rows 3 to 5, so the grid starts in row 8.
std::vector<std::string> ChildSexScreenLines(const ChildSexGrid& grid) {
  std::vector<std::string> lines;
  AppendEmpty(lines, 2);
  Append(lines, ChildSexTitleLines());
  AppendEmpty(lines, 2);
  Append(lines, ChildSexGridLines(grid));
  return lines;
}

// The year is printed as given: 1995 ends the line with "1995.", and the 0 that ParseWholeNumber
// returns for unusable input with "0.".
std::vector<std::string> ChildSexFileLines(std::int32_t year, const ChildSexGrid& grid) {
  std::vector<std::string> lines;
  AppendEmpty(lines, 1);
  lines.push_back(Blanks(24) + std::string(Tr("Tabuľka pre rok počatia "_kam)) +
                  std::to_string(year) + ".");
  AppendEmpty(lines, 1);
  Append(lines, ChildSexTitleLines());
  AppendEmpty(lines, 2);
  Append(lines, ChildSexGridLines(grid));
  AppendEmpty(lines, 1);
  return lines;
}

// The indent is part of the key here, unlike in CoupleBirthLine, and the date is the unpadded
// form.
std::vector<std::string> KnownBirthFileLines(Sex known, const CalendarDate& known_birth) {
  const std::string_view label = known == Sex::kMan
                                     ? TrField("                       Muž  sa  narodil : "_kam)
                                     : TrField("                       Žena sa narodila : "_kam);
  return {std::string(), std::string(label) + PlainDateText(known_birth), std::string()};
}

std::string MatchDateLabel(Sex sought) {
  return std::string(sought == Sex::kWoman
                         ? TrField("                           Žena sa narodila : "_kam)
                         : TrField("                           Muž  sa  narodil : "_kam));
}

std::string MatchDateLine(Sex sought, const CalendarDate& birth) {
  return MatchDateLabel(sought) + PlainDateText(birth);
}

// Without a sign the empty line goes too, so that no gap is left on the screen and AddGroup gets
// no bytes to file.
std::vector<std::string> MatchZodiacLines(const CalendarDate& birth) {
  std::string line = ZodiacLineText(birth.day, birth.month);
  if (line.empty()) return {};
  return {std::string(), std::move(line)};
}

std::vector<std::string> MatchAgreementLines(const AgreementResult& agreement) {
  std::vector<std::string> lines;
  AppendEmpty(lines, 2);
  Append(lines, AgreementTableLines(agreement));
  return lines;
}

// The table's last line is already ended, so this one line end makes an empty line.
std::string MatchAgreementFileBytes(const AgreementResult& agreement) {
  return ResultsFileBytes(MatchAgreementLines(agreement)) + LineEnds(1);
}

// The date is in row 4, the zodiac line in row 6 and the table in rows 9 to 19. For a date without
// a sign the table moves up to row 7.
std::vector<std::string> MatchScreenLines(Sex sought, const CalendarDate& birth,
                                          const AgreementResult& agreement) {
  std::vector<std::string> lines;
  AppendEmpty(lines, 3);
  lines.push_back(MatchDateLine(sought, birth));
  Append(lines, MatchZodiacLines(birth));
  Append(lines, MatchAgreementLines(agreement));
  AppendEmpty(lines, 3);
  return lines;
}

// Unlike the couple's groups, these end at a line end, so leaving out the zodiac group joins no
// lines. The screen's three empty lines above the date are not filed.
FileGroups MatchFileGroups(Sex sought, const CalendarDate& birth,
                           const AgreementResult& agreement) {
  FileGroups groups;
  AddGroup(groups, MatchDateLine(sought, birth) + std::string(kLineEnd));
  AddGroup(groups, ResultsFileBytes(MatchZodiacLines(birth)));
  AddGroup(groups, MatchAgreementFileBytes(agreement));
  return groups;
}

// The last line is ended like the others: "" and "ab" give CR LF, "ab", CR LF, 6 bytes in all. No
// lines give no bytes.
std::string ResultsFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += kLineEnd;
  }
  return bytes;
}

// Nothing goes between the groups, because they carry their own line ends; a separator would tear
// a couple's birth line from its tag.
std::string ResultsFileBytes(const FileGroups& groups) {
  std::string bytes;
  for (const FileGroup& group : groups) bytes += group.bytes;
  return bytes;
}

}  // namespace vlnoskop
