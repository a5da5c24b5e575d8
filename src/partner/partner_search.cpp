#include "partner/partner_search.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar.h"
#include "core/result_texts.h"
#include "partner/partner_text.h"
#include "platform/kamenicky.h"
#include "ui/conventions.h"
#include "ui/date_entry.h"
#include "ui/zodiac_lines.h"

namespace vlnoskop {

namespace {

// The stepwise agreement q = d / h, p = (q - Trunc(q)) * 100 differs from the
// exact triangle wave only by the rounding of q (the fractional part itself
// is taken exactly, and Trunc(q) is the exact quotient because 2d / L is
// either a whole number, held exactly, or at least 1/33 away from one): below
// 2^25 days q < 2^22, so q is off by at most 2^-32 and p by at most
// 100 * 2^-32 (2.33e-8) plus a few units of 1e-14, and the mean of the three
// by no more. Every residue whose exact value lies within kMargin of the
// threshold is handed to the stepwise computation. Only exact ties come that
// close: a cycle's exact value 100k / L is either a whole minimum or at least
// 1/L away from every one, and the exact mean, a multiple of 25/15939, is
// never nearer than 3.1e-7 to a factor threshold m - 0.005.
// Dates of 16-bit years are never 2^25 days apart; the limit only guards the
// bound.
constexpr std::int64_t kExactDistanceLimit = std::int64_t{1} << 25;
constexpr double kMargin = 1e-7;

constexpr int kSoughtSexRow = 15;
constexpr int kKnownBirthRow = 22;
constexpr int kMinimumRow = 8;
constexpr int kStartRow = 13;
constexpr int kEndRow = 18;

char LowerKind(char kind) {
  return (kind >= 'A' && kind <= 'Z') ? static_cast<char>(kind + ('a' - 'A')) : kind;
}

// The exact agreement of a cycle of the given length at remainder r of the
// day distance: 100 * |L - 2r| / L.
double TriangleAgreement(int length, int r) {
  return 100.0 * std::abs(length - 2 * r) / length;
}

bool StepwiseMatch(const MatchFilter& filter, std::int64_t day_distance) {
  return AgreementMember(ComputeAgreement(static_cast<double>(day_distance)), filter.kind) >=
         static_cast<double>(filter.minimum);
}

std::int64_t LargestDistance(const SearchWalk& walk) {
  if (!walk.known_born_after_start) return walk.end_offset;
  return std::max(walk.candidates_before_known, walk.end_offset - walk.candidates_before_known);
}

bool WomanSought(char sex) {
  return sex == 'z' || sex == 'Z';
}

// State of one search; nothing carries over to the next.
struct SearchState {
  char sought_sex = 'z';  // z/Z: a woman is sought, the known person is a man
  CalendarDate known_birth;
  char kind = 'd';
  int minimum = 0;
  CalendarDate start;
  CalendarDate end;
  CalendarDate base;  // candidate dates are counted from here
  SearchWalk walk;
  bool nothing_found = true;
  // The last candidate date written and its offset from the base. Offsets
  // only grow during a walk, so each date is counted on from the previous
  // one rather than across all the years from the base (up to 65,000 of
  // them); the result is the same date.
  CalendarDate last_date;
  std::int64_t last_offset = 0;
};

// The user is the other sex: "prečítala" when a man is sought.
std::string_view PauseText(char sought_sex) {
  return WomanSought(sought_sex) ? "                       < Ak si prečítal, stlač klávesu >"_kam
                                 : "                       < Ak si prečítala, stlač klávesu >"_kam;
}

// Step 1, written below the mode menu, which stays on the screen.
char AskSoughtSex(Console& console) {
  TextScreen& s = console.Screen();
  s.GotoXY(1, kSoughtSexRow);
  s.WriteLn("         Chceš hľadať vhodnú Ženu alebo Muža (Z/M) ?"_kam);
  s.GotoXY(1, kSoughtSexRow + 2);
  s.Write("         ??? - ");
  ShowCursor(console);
  for (;;) {
    const std::uint8_t pressed = console.ReadKey();
    const bool woman = IsLetterKey(pressed, 'Z');
    if (woman || IsLetterKey(pressed, 'M')) {
      s.Write(woman ? "Z" : "M");
      Beep(console);
      return static_cast<char>(pressed);
    }
  }
}

// Step 2: the known person's birth date, also kept as the section's date of
// that person, and filed.
void AskKnownBirth(Console& console, PartnerState& section, SearchState& search) {
  TextScreen& s = console.Screen();
  const bool woman_sought = WomanSought(search.sought_sex);
  HideCursor(console);
  s.GotoXY(1, 20);
  s.WriteLn(woman_sought ? "         Kedy sa narodil muž (dd.mm.rrrr) ?"_kam
                         : "         Kedy sa narodila žena (dd.mm.rrrr) ?"_kam);
  for (;;) {
    s.GotoXY(1, kKnownBirthRow);
    s.Write("         ??? - ");
    ShowCursor(console);
    const CalendarDate date = ReadDate(console);
    if (IsValidDate(date)) {
      search.known_birth = date;
      (woman_sought ? section.man_birth : section.woman_birth) = date;
      Beep(console);
      break;
    }
    HideCursor(console);
    s.GotoXY(1, kKnownBirthRow);
    s.Write(Blanks(71));
  }
  if (section.use_results_file) {
    ResultsFile& file = section.results_file;
    file.Append();
    WriteLines(file, KnownBirthFileLines(woman_sought, search.known_birth));
    file.Close();
  }
}

// Step 3. The letters do not follow the order of the printed table.
char AskAgreementKind(Console& console) {
  TextScreen& s = console.Screen();
  s.Clear();
  s.GotoXY(1, 6);
  s.Write("                        Akú zhodu chceš zistiť ?"_kam);
  s.GotoXY(1, 10);
  s.Write("                        ( A )  V citovom cykle.");
  s.GotoXY(1, 12);
  s.Write("                        ( B )  V intelektuálnom cykle."_kam);
  s.GotoXY(1, 14);
  s.Write("                        ( C )  Vo fyzickom cykle.");
  s.GotoXY(1, 16);
  s.Write("                        ( D )  Faktor úplnej zhody."_kam);
  s.GotoXY(1, 20);
  s.Write("                                ??? - ");
  ShowCursor(console);
  for (;;) {
    const std::uint8_t pressed = console.ReadKey();
    for (char letter : {'A', 'B', 'C', 'D'}) {
      if (IsLetterKey(pressed, letter)) {
        s.Write(std::string(1, letter));
        Beep(console);
        HideCursor(console);
        console.Delay(kAnswerPauseMs);
        return letter;
      }
    }
  }
}

// Step 4. A line that does not convert counts as 0 and is accepted; only an
// empty line and numbers outside 0..100 are refused.
int AskMinimum(Console& console) {
  TextScreen& s = console.Screen();
  s.Clear();
  s.GotoXY(1, 6);
  s.Write("                Akú minimálnu zhodu požaduješ (%) ?"_kam);
  for (;;) {
    s.GotoXY(1, kMinimumRow);
    s.Write("                ??? - ");
    ShowCursor(console);
    const std::string line = console.ReadLine();
    HideCursor(console);
    const std::int32_t value = ParseWholeNumber(line);
    if (!line.empty() && value >= 0 && value <= 100) {
      s.GotoXY(23, kMinimumRow);
      s.Write(std::to_string(value) + " %");
      Beep(console);
      return value;
    }
    // 82 blanks: they run two columns into the next row.
    s.GotoXY(1, kMinimumRow);
    s.Write(Blanks(82));
  }
}

// Steps 5 and 7: a date typed on the given row, wiped from column 7 when it
// is refused. earliest, when given, is the first date accepted.
CalendarDate AskRangeDate(Console& console, int row, const CalendarDate* earliest) {
  TextScreen& s = console.Screen();
  for (;;) {
    s.GotoXY(1, row);
    s.Write("                ??? - ");
    ShowCursor(console);
    const CalendarDate date = ReadDate(console);
    s.WriteLn();
    s.WriteLn();
    if (IsValidDate(date) && (earliest == nullptr || !IsLater(*earliest, date))) {
      Beep(console);
      return date;
    }
    HideCursor(console);
    s.GotoXY(7, row);
    s.Write(Blanks(71));
  }
}

void AskRange(Console& console, SearchState& search) {
  TextScreen& s = console.Screen();
  s.WriteLn();
  s.WriteLn();
  s.WriteLn();
  s.GotoXY(1, kStartRow - 2);
  s.WriteLn("                Napíš začiatočný dátum hľadania."_kam);
  search.start = AskRangeDate(console, kStartRow, nullptr);
  s.WriteLn();
  s.GotoXY(1, kEndRow - 2);
  s.WriteLn("                Napíš  konečný  dátum  hľadania."_kam);
  search.end = AskRangeDate(console, kEndRow, &search.start);
}

// Step 9: one screen per match, and its groups in the file.
void ShowMatch(Console& console, PartnerState& section, SearchState& search) {
  const SearchWalk& walk = search.walk;
  const std::int64_t offset =
      walk.known_born_after_start ? walk.candidate_index : walk.day_distance;
  const CalendarDate date = DateFromOffset(search.last_date, static_cast<double>(offset),
                                           static_cast<double>(search.last_offset));
  search.last_date = date;
  search.last_offset = offset;
  const AgreementResult agreement = ComputeAgreement(static_cast<double>(walk.day_distance));
  const bool woman_sought = WomanSought(search.sought_sex);

  TextScreen& s = console.Screen();
  s.Clear();
  WriteLines(s, MatchScreenLines(woman_sought, date, agreement));

  // The same texts as MatchFileLines, in three groups: the date line, the
  // zodiac line (written as the zodiac writer writes it), the table.
  if (section.use_results_file) {
    ResultsFile& file = section.results_file;
    file.Append();
    file.WriteLn(MatchDateLine(woman_sought, date));
    file.Close();
    WriteZodiacLine(file, date.day, date.month);
    file.Append();
    file.WriteLn();
    file.WriteLn();
    WriteLines(file, AgreementTableLines(agreement));
    file.WriteLn();
    file.Close();
  }

  s.Write(PauseText(search.sought_sex));
  s.WriteLn();
  s.WriteLn();
  console.ReadKey();
  Beep(console);
}

void ShowNothingFound(Console& console, const SearchState& search) {
  TextScreen& s = console.Screen();
  s.Clear();
  HideCursor(console);
  for (int i = 0; i < 7; ++i) s.WriteLn();
  s.WriteLn("                       Je mi ľúto, ale nič som nenašiel."_kam);
  Beep(console);
  Beep(console);
  Beep(console);
  s.GotoXY(2, 24);
  s.Write(PauseText(search.sought_sex));
  s.WriteLn();
  s.WriteLn();  // on the last row: the screen scrolls up by one
  console.ReadKey();
  Beep(console);
}

bool AskToContinue(Console& console) {
  TextScreen& s = console.Screen();
  s.Clear();
  for (int i = 0; i < 5; ++i) s.WriteLn();
  s.WriteLn(kContinueQuestion);
  s.WriteLn();
  s.Write(kContinueAnswerLine);
  return AskYesNo(console);
}

}  // namespace

double AgreementMember(const AgreementResult& result, char kind) {
  switch (LowerKind(kind)) {
    case 'a':
      return result.emotional;
    case 'b':
      return result.intellectual;
    case 'c':
      return result.physical;
    default:
      return result.factor;
  }
}

SearchWalk StartWalk(const CalendarDate& known, const CalendarDate& start,
                     const CalendarDate& end) {
  SearchWalk walk;
  walk.known_born_after_start = IsLater(known, start);
  const CalendarDate& base = walk.known_born_after_start ? start : known;
  walk.day_distance = static_cast<std::int64_t>(
      walk.known_born_after_start ? DaysBetween(start, known) : DaysBetween(known, start));
  walk.candidates_before_known = walk.known_born_after_start ? walk.day_distance : 0;
  walk.candidate_index = 0;
  walk.end_offset = static_cast<std::int64_t>(DaysBetween(base, end));
  return walk;
}

// The last candidate is the search end: counted by index when the count
// starts at the search start, by distance when it starts at the known birth
// date. (">=" rather than "=": a walk that breaks its contract still ends.)
bool WalkDone(const SearchWalk& walk) {
  return (walk.known_born_after_start ? walk.candidate_index : walk.day_distance) >=
         walk.end_offset + 1;
}

void AdvanceWalk(SearchWalk& walk) {
  if (walk.candidate_index < walk.candidates_before_known) {
    --walk.day_distance;  // still before the known birth date, approaching it
  } else {
    ++walk.day_distance;
  }
  ++walk.candidate_index;
}

void AdvanceWalkBy(SearchWalk& walk, std::int64_t steps) {
  const std::int64_t down =
      std::clamp(walk.candidates_before_known - walk.candidate_index, std::int64_t{0}, steps);
  walk.day_distance += (steps - down) - down;
  walk.candidate_index += steps;
}

MatchFilter MakeMatchFilter(char kind, int minimum, std::int64_t largest_distance) {
  constexpr int kPeriod = MatchFilter::kPeriod;
  MatchFilter filter;
  filter.kind = LowerKind(kind);
  filter.minimum = minimum;
  filter.decision.assign(kPeriod, MatchFilter::kAsk);
  if (largest_distance < kExactDistanceLimit) {
    // The exact value of each cycle at each of its positions.
    std::array<std::vector<double>, kCycleCount> exact;
    for (int c = 0; c < kCycleCount; ++c) {
      const int length = kCycleLengths[static_cast<std::size_t>(c)];
      for (int r = 0; r < length; ++r) exact[static_cast<std::size_t>(c)].push_back(TriangleAgreement(length, r));
    }
    const auto at = [&exact](Cycle cycle, std::uint32_t residue) {
      return exact[static_cast<std::size_t>(cycle)][static_cast<std::size_t>(CyclePosition(residue, cycle))];
    };
    // The factor is the mean rounded half up to hundredths: it reaches the
    // minimum exactly when the mean reaches the minimum less 0.005.
    const double threshold = filter.kind == 'd' ? minimum - 0.005 : minimum;
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(kPeriod); ++r) {
      const double physical = at(Cycle::kPhysical, r);
      const double emotional = at(Cycle::kEmotional, r);
      const double intellectual = at(Cycle::kIntellectual, r);
      double value = 0;
      switch (filter.kind) {
        case 'a':
          value = emotional;
          break;
        case 'b':
          value = intellectual;
          break;
        case 'c':
          value = physical;
          break;
        default:
          value = ((physical + emotional) + intellectual) / 3.0;
          break;
      }
      if (value >= threshold + kMargin) {
        filter.decision[r] = MatchFilter::kYes;
      } else if (value < threshold - kMargin) {
        filter.decision[r] = MatchFilter::kNo;
      }
    }
  }

  std::vector<bool> worth_a_look(kPeriod);
  for (int r = 0; r < kPeriod; ++r) {
    worth_a_look[static_cast<std::size_t>(r)] = filter.decision[static_cast<std::size_t>(r)] != MatchFilter::kNo;
  }
  filter.next_up = DaysToNextMarked(worth_a_look);
  filter.next_down = DaysToPreviousMarked(worth_a_look);
  return filter;
}

bool Matches(const MatchFilter& filter, std::int64_t day_distance) {
  switch (filter.decision[static_cast<std::size_t>(day_distance % MatchFilter::kPeriod)]) {
    case MatchFilter::kYes:
      return true;
    case MatchFilter::kNo:
      return false;
    default:
      return StepwiseMatch(filter, day_distance);
  }
}

// The walk is cut into its two runs: candidates before the known birth date,
// whose distance falls, and the rest, whose distance rises (from 0 when the
// known birth date is in the range). Within a run the distance moves by one
// per candidate, so the next candidate worth a look is as many candidates
// away as its residue is from the current one.
bool SeekMatch(const MatchFilter& filter, SearchWalk& walk) {
  constexpr std::int64_t kPeriod = MatchFilter::kPeriod;
  const std::int64_t stop = walk.end_offset + 1;
  for (;;) {
    const std::int64_t left =
        stop - (walk.known_born_after_start ? walk.candidate_index : walk.day_distance);
    if (left <= 0) return false;
    const bool falling = walk.candidate_index < walk.candidates_before_known;
    const std::int64_t run =
        falling ? std::min(left, walk.candidates_before_known - walk.candidate_index) : left;
    const auto residue = static_cast<std::size_t>(walk.day_distance % kPeriod);
    const std::uint32_t ahead_steps = falling ? filter.next_down[residue] : filter.next_up[residue];
    const std::int64_t ahead = ahead_steps;
    if (ahead_steps == kNoMarkedDay || ahead >= run) {
      AdvanceWalkBy(walk, run);
      continue;
    }
    AdvanceWalkBy(walk, ahead);
    if (Matches(filter, walk.day_distance)) return true;
    AdvanceWalk(walk);
  }
}

bool PartnerSearch(Console& console, PartnerState& state) {
  SearchState search;
  search.sought_sex = AskSoughtSex(console);
  AskKnownBirth(console, state, search);
  search.kind = AskAgreementKind(console);
  search.minimum = AskMinimum(console);
  AskRange(console, search);

  search.walk = StartWalk(search.known_birth, search.start, search.end);
  search.base = search.walk.known_born_after_start ? search.start : search.known_birth;
  search.last_date = search.base;
  search.last_offset = 0;

  // The walk: nothing is shown between matches.
  search.nothing_found = true;
  console.Screen().Clear();
  const MatchFilter filter =
      MakeMatchFilter(search.kind, search.minimum, LargestDistance(search.walk));
  while (SeekMatch(filter, search.walk)) {
    search.nothing_found = false;
    ShowMatch(console, state, search);
    AdvanceWalk(search.walk);
  }

  if (search.nothing_found) ShowNothingFound(console, search);
  return AskToContinue(console);
}

}  // namespace vlnoskop
