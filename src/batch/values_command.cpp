#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "batch/commands.h"
#include "batch/csv.h"
#include "batch/json_array.h"
#include "batch/text_forms.h"
#include "cycles/cycle.h"
#include "lists/critical_days_screen.h"
#include "texts/screen_texts.h"

namespace {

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

// The names and markers as UTF-8 in the run's language, converted once
// for the table: a long table repeats them on every line.
struct utf8_names {
    std::string weekdays[7];
    std::string months[13];
    std::string markers[8][3];
    utf8_names() {
        for (int i = 0; i < 7; ++i) weekdays[i] = cp866_utf8(weekday_abbr(i).c_str());
        for (int i = 1; i < 13; ++i) months[i] = cp866_utf8(month_abbr(i).c_str());
        for (std::int16_t bits = 0; bits < 8; ++bits)
            for (int k = 0; k < 3; ++k) markers[bits][k] = cp866_utf8(cycle_marker(bits, k));
    }
};

void append_number(std::string& out, long value, int width) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<int>(end - digits);
    if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
    out.append(digits, end);
}

// "Втр 11 Июл 1972    10717   -27  -100  -100  фэи", blanks at the end taken off.
void append_text_line(std::string& out, const utf8_names& names, const day_walk& day, const day_values& values) {
    out += names.weekdays[day.wday];
    out += ' ';
    append_number(out, day.date.day, 2);
    out += ' ';
    out += names.months[day.date.month];
    out += ' ';
    append_number(out, day.date.year, 0);
    out += "  ";
    append_number(out, day.count, 7);
    for (const int percent : values.percent) append_number(out, percent, 6);
    out += "  ";
    for (int k = 0; k < 3; ++k) out += names.markers[values.bits & 7][k];
    out.erase(out.find_last_not_of(' ') + 1);
    out += '\n';
}

}  // namespace

int run_values(const batch_request& request, record_sink& sink) {
    day_walk day = request_walk(request);
    json_array array(sink);
    const utf8_names names;
    std::string line;
    if (request.format == output_format::text) sink.add(cp866_utf8(text_of(text_id::values_heading).c_str()) + "\n");
    if (request.format == output_format::csv)
        sink.add(csv_record({"date", "weekday", "days_from_birth", "physical", "emotional", "intellectual",
                             "physical_critical", "emotional_critical", "intellectual_critical"}));
    for (std::int64_t t = 0; t < request.days && !sink.failed(); ++t, walk_next_day(day)) {
        const day_values values = values_of(day.count);
        switch (request.format) {
            case output_format::text:
            case output_format::ics:
                line.clear();
                append_text_line(line, names, day, values);
                sink.add(line);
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
