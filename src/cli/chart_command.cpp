// vlnoskop chart BIRTH [FROM] --png FILE: the chart page of the 33 days from
// FROM, the same 640 x 480 surface that the terminal shows, as a PNG.
#include <string>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "chart/chart.h"
#include "cli/commands.h"
#include "image/page_image.h"
#include "platform/surface.h"
#include "platform/texts.h"

namespace vlnoskop::cli {

int ChartCommand(const Arguments& args, Context& context) {
  ExpectOperands("chart", args.positionals, args.command->operands);
  const std::string png = *args.Value("png");
  const CalendarDate birth = DateArgument("chart", "BIRTH", args.positionals[0]);
  const CalendarDate from = args.positionals.size() > 1
                                ? DateArgument("chart", "FROM", args.positionals[1])
                                : context.today;
  if (IsLater(birth, from)) {
    // A FROM left out is today: said so, since the user wrote no FROM.
    const std::string from_text =
        args.positionals.size() > 1 ? "FROM " + PlainDateText(from)
                                    : Filled(TrMessage("FROM (today, {1})"), {PlainDateText(from)});
    throw UsageError("vlnoskop chart: " + Filled(TrMessage("{1} lies before BIRTH {2}"),
                                                 {from_text, PlainDateText(birth)}));
  }
  const double offset = DaysBetween(birth, from);
  Surface page;
  DrawChartPage(page, ChartDays{offset, from, offset});
  const std::string bytes = EncodePng(page);
  if (bytes.empty()) throw OutputFailed("libpng could not encode the chart");
  if (png == "-") {
    context.out.Write(bytes);
  } else {
    context.write_file(png, bytes);
  }
  return 0;
}

}  // namespace vlnoskop::cli
