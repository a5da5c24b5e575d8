// vlnoskop chart BIRTH [FROM] --png FILE: the chart page of the 33 days from
// FROM, the same 640 x 480 surface that the terminal shows, as a PNG.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "chart/chart.h"
#include "cli/commands.h"
#include "image/page_image.h"
#include "platform/surface.h"

namespace vlnoskop::cli {

namespace {

constexpr OptionRule kOptions[] = {kTodayOption, {"png", true}};
constexpr std::string_view kPositionals[] = {"BIRTH", "FROM"};

void WriteFile(const std::string& path, const std::string& bytes) {
  // A file that cannot be opened (no such folder, a folder, no right) is
  // output that cannot be written, as a full disk is: not a wrong argument.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw OutputFailed("'" + path + "': " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int write_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    throw OutputFailed("'" + path + "': " + std::strerror(written ? errno : write_errno));
  }
}

}  // namespace

std::span<const OptionRule> ChartOptions() {
  return kOptions;
}

std::string_view ChartHelp() {
  return "Usage: vlnoskop chart BIRTH [FROM] --png FILE [--today DATE]\n"
         "\n"
         "The chart of the biorhythm section for the 33 days from FROM (today when left\n"
         "out) of a person born on BIRTH: the three cycle curves, the legend and the\n"
         "dates, on the 640 x 480 page in 16 colours that the terminal shows, written\n"
         "to FILE as a PNG (\"-\" for standard output). FROM may not lie before BIRTH.\n"
         "\n"
         "Dates: D.M.YEAR with points, blanks allowed (1.3.1995, \" 1. 3.1995\", 1.3.-42),\n"
         "or ISO YYYY-MM-DD (1995-03-01); no other separator.\n"
         "\n"
         "Example: vlnoskop chart 1.3.1995 5.3.2026 --png chart.png\n";
}

int ChartCommand(const Arguments& args, Context& context) {
  ExpectPositionals(args, kPositionals, 1);
  const auto png = args.Value("png");
  if (!png) throw UsageError("vlnoskop chart: --png is missing (the file to write, or -)");
  if (png->empty()) throw UsageError("vlnoskop chart: --png needs a file name");
  const CalendarDate birth = DateArgument("chart", "BIRTH", args.positionals[0]);
  const CalendarDate from = args.positionals.size() > 1
                                ? DateArgument("chart", "FROM", args.positionals[1])
                                : context.today;
  if (IsLater(birth, from)) {
    // A FROM left out is today: said so, since the user wrote no FROM.
    const std::string from_text = args.positionals.size() > 1
                                      ? "FROM " + PlainDateText(from)
                                      : "FROM (today, " + PlainDateText(from) + ")";
    throw UsageError("vlnoskop chart: " + from_text + " lies before BIRTH " + PlainDateText(birth));
  }
  const double offset = DaysBetween(birth, from);
  Surface page;
  DrawChartPage(page, ChartDays{offset, from, offset});
  const std::string bytes = EncodePng(page);
  if (bytes.empty()) throw OutputFailed("libpng could not encode the chart");
  if (*png == "-") {
    context.out.Write(bytes);
  } else {
    WriteFile(*png, bytes);
  }
  return 0;
}

}  // namespace vlnoskop::cli
