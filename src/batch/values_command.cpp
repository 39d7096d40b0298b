#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "batch/commands.h"
#include "batch/csv.h"
#include "batch/json_array.h"
#include "batch/text_forms.h"
#include "calendar/names.h"
#include "cycles/cycle.h"
#include "lists/critical_days_screen.h"

namespace {

constexpr const char* TEXT_HEADING = "День                Дней   Физ   Эмо   Инт  Крит\n";

struct day_values {
    int percent[3];     // round(100 * value)
    std::int16_t bits;  // the critical cycles
};

// The curves' own values, as the charts draw them, in whole percent.
day_values values_of(std::int32_t count) {
    day_values values{};
    for (int k = 0; k < 3; ++k) {
        std::int16_t flag = 0;
        values.percent[k] = static_cast<int>(std::lround(100.0 * cycle_point(CYCLES[k], count, flag)));
        values.bits = static_cast<std::int16_t>(values.bits | flag << k);
    }
    return values;
}

std::string text_line(const day_walk& day, const day_values& values) {
    line_buffer date;
    std::snprintf(date, sizeof date, "%s %2d %s %d", WDAY_ABBR[day.wday].c_str(), day.date.day,
                  MONTH_ABBR[day.date.month].c_str(), static_cast<int>(day.date.year));
    line_buffer numbers;
    std::snprintf(numbers, sizeof numbers, "  %7d %5d %5d %5d  %s%s%s", static_cast<int>(day.count),
                  values.percent[0], values.percent[1], values.percent[2], cycle_marker(values.bits, 0),
                  cycle_marker(values.bits, 1), cycle_marker(values.bits, 2));
    return screen_text_utf8(std::string(date) + numbers) + "\n";
}

}  // namespace

int run_values(const batch_request& request, record_sink& sink) {
    day_walk day = request_walk(request);
    json_array array(sink);
    if (request.format == output_format::text) sink.add(TEXT_HEADING);
    if (request.format == output_format::csv)
        sink.add(csv_record({"date", "weekday", "days_from_birth", "physical", "emotional", "intellectual",
                             "physical_critical", "emotional_critical", "intellectual_critical"}));
    for (std::int64_t t = 0; t < request.days && !sink.failed(); ++t, walk_next_day(day)) {
        const day_values values = values_of(day.count);
        switch (request.format) {
            case output_format::text:
            case output_format::ics:
                sink.add(text_line(day, values));
                break;
            case output_format::csv:
                sink.add(csv_record({iso_date(day.date), english_weekday(day.wday), std::to_string(day.count),
                                     std::to_string(values.percent[0]), std::to_string(values.percent[1]),
                                     std::to_string(values.percent[2]), (values.bits & 1) ? "1" : "0",
                                     (values.bits & 2) ? "1" : "0", (values.bits & 4) ? "1" : "0"}));
                break;
            case output_format::json:
                array.add({{"date", iso_date(day.date)},
                           {"weekday", english_weekday(day.wday)},
                           {"days_from_birth", day.count},
                           {"physical", values.percent[0]},
                           {"emotional", values.percent[1]},
                           {"intellectual", values.percent[2]},
                           {"critical", critical_names(values.bits)}});
                break;
        }
    }
    if (request.format == output_format::json) array.finish();
    return 0;
}
