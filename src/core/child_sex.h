// The table that predicts boy, girl, twins or undetermined for a couple, by
// month and fifth of the month of conception, from the distance between the
// parents' birth dates and the year of conception.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vlnoskop {

enum class CellVerdict { kBoy, kGirl, kTwins, kUndetermined };

// The cell text, 13 characters starting with the column rule "I".
std::string_view CellText(CellVerdict verdict);

// N = |W - M| + 3 * (Y - 1880), with W and M the parents' DaysUntilYear
// values. The arithmetic is 16-bit and wraps, the difference and its absolute
// value included, so that |W - M| is the parents' true day distance whenever
// it is below 32768 days, however far back W and M themselves have wrapped.
std::int16_t ConceptionDayCount(std::int16_t woman_days, std::int16_t man_days,
                                std::int32_t conception_year);

// B = Yq + (N - 365 * Yq) / 30 with Yq = Trunc(N / 365): whole 365-day years
// and the remaining days in 30-day months.
double ConceptionBase(std::int16_t day_count);

// The verdict for h, the fractional part of X / 7 in percent: the tens digit
// V of h rounded (halves away from zero) decides; V = 5 is twins for
// 55 <= h < 56 and undetermined otherwise; odd V is girl, even V boy.
CellVerdict VerdictOfPercent(double h);

// The verdict of the cell with X = B + S.
CellVerdict VerdictOfCell(double x);

// The 12 x 5 cells in reading order. S starts at 0 and grows by repeated
// addition of 0.2 before every cell, so that every cell gets exactly the
// accumulated offset that the table has always used.
using ChildSexGrid = std::array<std::array<CellVerdict, 5>, 12>;
ChildSexGrid ChildSexCells(double base);

}  // namespace vlnoskop
