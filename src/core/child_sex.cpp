#include "core/child_sex.h"

#include <cmath>

#include "calendar/calendar.h"
#include "platform/kamenicky.h"
#include "platform/texts.h"

namespace vlnoskop {

std::string_view CellText(CellVerdict verdict) {
  switch (verdict) {
    case CellVerdict::kBoy:
      return TrField("I  Chlapec   "_kam);
    case CellVerdict::kGirl:
      return TrField("I  Dievča    "_kam);
    case CellVerdict::kTwins:
      return TrField("I  Dvojičky  "_kam);
    case CellVerdict::kUndetermined:
      break;
  }
  return TrField("I  Neurčité  "_kam);
}

std::int16_t ConceptionDayCount(std::int16_t woman_days, std::int16_t man_days,
                                std::int32_t conception_year) {
  const std::int16_t difference = Wrap16(woman_days - man_days);
  const std::int16_t distance = Wrap16(difference < 0 ? -difference : difference);
  // The year term may leave the 32-bit range; only its low 16 bits matter,
  // and those are the same when it is computed wider.
  return Wrap16(distance + 3 * (std::int64_t{conception_year} - 1880));
}

double ConceptionBase(std::int16_t day_count) {
  const double n = day_count;
  const double whole_years = std::trunc(n / 365.0);
  return whole_years + (n - 365.0 * whole_years) / 30.0;
}

CellVerdict VerdictOfPercent(double h) {
  const double rounded = std::round(h);  // halves away from zero
  const double tens = std::trunc(rounded / 10.0);
  if (tens == 5) return std::trunc(h) == 55 ? CellVerdict::kTwins : CellVerdict::kUndetermined;
  // cos(V * pi) is negative exactly for odd whole V.
  return std::fmod(tens, 2.0) != 0 ? CellVerdict::kGirl : CellVerdict::kBoy;
}

CellVerdict VerdictOfCell(double x) {
  const double q = x / 7.0;
  const double f = q - std::trunc(q);  // keeps the sign of x
  const double t = f * 10.0;
  const double h = t * 10.0;
  return VerdictOfPercent(h);
}

ChildSexGrid ChildSexCells(double base) {
  ChildSexGrid grid{};
  double s = 0;
  for (auto& month : grid) {
    for (CellVerdict& cell : month) {
      s += 0.2;
      cell = VerdictOfCell(base + s);
    }
  }
  return grid;
}

}  // namespace vlnoskop
