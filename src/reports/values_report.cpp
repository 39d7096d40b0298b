#include <cmath>

#include "reports/reports.h"
#include "formats/csv.h"
#include "formats/day_fields.h"
#include "formats/day_names.h"
#include "reports/day_steps.h"
#include "formats/json_array.h"
#include "formats/placed_text.h"
#include "formats/text_forms.h"
#include "cycles/cycle.h"
#include "texts/screen_texts.h"

namespace {

// A cycle's values repeat with its period: each phase's sine is worked out
// once, as the charts work it out (cycle_point), not once a day. The
// curves' own values, as the charts draw them, in whole percent.
// Kept as the texts each format writes: a value's digits are made once per
// phase, not once a day.
struct value_tables {
    slot_word<8> plain[3][33];    // by cycle and phase (0 .. period - 1): "-27"
    slot_word<8> columns[3][33];  // the same in six columns: "   -27"
    value_tables() {
        for (int k = 0; k < 3; ++k)
            for (int phase = 0; phase < CYCLE_PERIODS[k]; ++phase) {
                const int percent = cycle_percent(CYCLES[k], phase);
                char text[16];
                plain[k][phase].set({text, static_cast<std::size_t>(put_number(text, percent) - text)});
                columns[k][phase].set({text, static_cast<std::size_t>(put_number(text, percent, 6) - text)});
            }
    }
    const slot_word<8>& of(const cycle_phases& phases, int k) const { return plain[k][phases.phase[k]]; }
    const slot_word<8>& in_columns(const cycle_phases& phases, int k) const { return columns[k][phases.phase[k]]; }
};

// "Втр 11 Июл 1972    10717   -27  -100  -100  фэи", blanks at the end taken off.
char* put_text_line(char* p, const utf8_day_names& names, const value_tables& tables, const stepped_walk& day,
                    day_texts& texts, const cycle_phases& phases, std::int16_t bits) {
    p = put_date_in_words(p, names, day.walk.wday, day.walk.date, texts.year);
    p = put_literal(p, "  ");
    p = put_counter(p, texts.from_birth, 7);
    for (int k = 0; k < 3; ++k) p = put_word(p, tables.in_columns(phases, k));
    return put_word(p, names.tails[bits]);
}

// 1972-01-03,Mon,10527,-94,-22,0,0,0,1
char* put_csv_line(char* p, const value_tables& tables, const stepped_walk& day, day_texts& texts,
                   const cycle_phases& phases, std::int16_t bits) {
    p = put_csv_day_fields(p, day.walk, texts);
    for (int k = 0; k < 3; ++k) {
        *p++ = ',';
        p = put_word(p, tables.of(phases, k));
    }
    std::memcpy(p, csv_critical_flags(bits), 8);  // ",0,0,1\r\n"
    return p + 8;
}

// {"date":"1972-01-03","weekday":"Mon","days_from_birth":10527,"physical":-94,
//  "emotional":-22,"intellectual":0,"critical":["intellectual"]}, on one line
char* put_json_object(char* p, const value_tables& tables, const stepped_walk& day, day_texts& texts,
                      const cycle_phases& phases, std::int16_t bits) {
    p = put_json_day_fields(p, day.walk, texts);
    p = put_literal(p, ",\"physical\":");
    p = put_word(p, tables.of(phases, 0));
    p = put_literal(p, ",\"emotional\":");
    p = put_word(p, tables.of(phases, 1));
    p = put_literal(p, ",\"intellectual\":");
    p = put_word(p, tables.of(phases, 2));
    return put_word(p, JSON_CRITICAL_ENDS[bits]);
}

}  // namespace

namespace {

// What every format's walk over the days keeps: the day, its phases, the
// values' texts, the counts as digits.
struct values_walk {
    stepped_walk day;
    cycle_phases phases;
    const value_tables tables;  // 84 sines a run: cheaper than keeping them
    day_texts texts;
    explicit values_walk(const day_report& report)
        : day(first_stepped_walk(report_walk(report))), phases(phases_of(day.walk.count)), texts(day.walk.count) {}
};

// Each record goes straight into the output buffer: no string of its own,
// no JSON document built and freed for every day. The place in the buffer
// is kept across records and handed back only when the buffer is full
// enough to go out.
template <typename PutRecord>
void walk_values(values_walk& walk, std::int64_t days, record_sink& sink, PutRecord&& put_record) {
    char* p = sink.place();
    const char* full_at = sink.full_at();
    for (std::int64_t t = 0; t < days;
         ++t, step_walk(walk.day), step_phases(walk.phases), walk.texts.from_birth.step()) {
        p = put_record(p, critical_bits_of(walk.phases));
        if (p < full_at) continue;
        sink.placed(p);
        p = sink.place();
        if (sink.failed()) break;
    }
    sink.placed(p);
}

}  // namespace

void write_values_text(const day_report& report, record_sink& sink) {
    values_walk walk(report);
    const utf8_day_names names(report.speaks);
    sink.add(cp866_utf8(text_in(text_id::values_heading, report.speaks).c_str()) + "\n");
    walk_values(walk, report.days, sink, [&](char* p, std::int16_t bits) {
        return put_text_line(p, names, walk.tables, walk.day, walk.texts, walk.phases, bits);
    });
}

void write_values_csv(const day_report& report, record_sink& sink) {
    values_walk walk(report);
    sink.add(csv_record({"date", "weekday", "days_from_birth", "physical", "emotional", "intellectual",
                         "physical_critical", "emotional_critical", "intellectual_critical"}));
    walk_values(walk, report.days, sink, [&](char* p, std::int16_t bits) {
        return put_csv_line(p, walk.tables, walk.day, walk.texts, walk.phases, bits);
    });
}

void write_values_json(const day_report& report, record_sink& sink) {
    values_walk walk(report);
    json_array array(sink);
    walk_values(walk, report.days, sink, [&](char* p, std::int16_t bits) {
        return put_json_object(array.next_element(p), walk.tables, walk.day, walk.texts, walk.phases, bits);
    });
    array.finish();
}

void write_values(const day_report& report, record_sink& sink) {
    switch (report.format) {
        case output_format::text:
        case output_format::ics: write_values_text(report, sink); break;
        case output_format::csv: write_values_csv(report, sink); break;
        case output_format::json: write_values_json(report, sink); break;
    }
}
