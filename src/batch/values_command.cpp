#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "batch/commands.h"
#include "batch/csv.h"
#include "batch/day_fields.h"
#include "batch/day_names.h"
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

// A cycle's values repeat with its period: each phase's sine is worked out
// once, as the charts work it out (cycle_point), not once a day.
struct value_tables {
    static constexpr int MOST_PHASE = 32;  // the longest period less one
    int percent[3][2 * MOST_PHASE + 1];    // by phase + MOST_PHASE (a phase may be negative)
    value_tables() {
        for (int k = 0; k < 3; ++k)
            for (int phase = -MOST_PHASE; phase <= MOST_PHASE; ++phase) {
                std::int16_t flag = 0;
                percent[k][phase + MOST_PHASE] =
                    static_cast<int>(std::lround(100.0 * cycle_point(CYCLES[k], phase, flag)));
            }
    }
};

// The curves' own values, as the charts draw them, in whole percent.
day_values values_of(const value_tables& tables, std::int32_t count) {
    day_values values{};
    for (int k = 0; k < 3; ++k)
        values.percent[k] = tables.percent[k][cycle_phase(CYCLES[k], count) + value_tables::MOST_PHASE];
    values.bits = critical_bits(count);
    return values;
}

// "Втр 11 Июл 1972    10717   -27  -100  -100  фэи", blanks at the end taken off.
void append_text_line(std::string& out, const utf8_day_names& names, const day_walk& day, const day_values& values) {
    append_date_in_words(out, names, day.wday, day.date);
    out += "  ";
    append_number(out, day.count, 7);
    for (const int percent : values.percent) append_number(out, percent, 6);
    out += names.tails[values.bits & 7];
    out += '\n';
}

// 1972-01-03,Mon,10527,-94,-22,0,0,0,1
void append_csv_line(std::string& out, const day_walk& day, const day_values& values) {
    append_csv_day_fields(out, day);
    for (const int percent : values.percent) {
        out += ',';
        append_number(out, percent);
    }
    out += csv_critical_flags(values.bits);
}

// {"date":"1972-01-03","weekday":"Mon","days_from_birth":10527,"physical":-94,
//  "emotional":-22,"intellectual":0,"critical":["intellectual"]}, on one line
void append_json_object(std::string& out, const day_walk& day, const day_values& values) {
    append_json_day_fields(out, day);
    for (int k = 0; k < 3; ++k) {
        out += ",\"";
        out += CYCLE_KEYS[k];
        out += "\":";
        append_number(out, values.percent[k]);
    }
    out += ",\"critical\":";
    out += critical_names_json(values.bits);
    out += '}';
}

}  // namespace

int run_values(const batch_request& request, record_sink& sink) {
    day_walk day = request_walk(request);
    json_array array(sink);
    const value_tables tables;  // 195 sines a run: cheaper than keeping them
    const utf8_day_names names(request.speaks);
    if (request.format == output_format::text) sink.add(cp866_utf8(text_in(text_id::values_heading, request.speaks).c_str()) + "\n");
    if (request.format == output_format::csv)
        sink.add(csv_record({"date", "weekday", "days_from_birth", "physical", "emotional", "intellectual",
                             "physical_critical", "emotional_critical", "intellectual_critical"}));
    // Each record goes straight into the output buffer: no string of its
    // own, no JSON document built and freed for every day.
    for (std::int64_t t = 0; t < request.days && !sink.failed(); ++t, walk_next_day(day)) {
        const day_values values = values_of(tables, day.count);
        switch (request.format) {
            case output_format::text:
            case output_format::ics: append_text_line(sink.record(), names, day, values); break;
            case output_format::csv: append_csv_line(sink.record(), day, values); break;
            case output_format::json: append_json_object(array.next_element(), day, values); break;
        }
        sink.end_record();
    }
    if (request.format == output_format::json) array.finish();
    return 0;
}
