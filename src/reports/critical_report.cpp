#include "reports/reports.h"
#include "formats/csv.h"
#include "formats/day_fields.h"
#include "formats/day_names.h"
#include "reports/day_steps.h"
#include "formats/ics.h"
#include "formats/json_array.h"
#include "formats/placed_text.h"
#include "formats/text_forms.h"
#include "lists/critical_days_screen.h"
#include "texts/screen_texts.h"

namespace {

std::string event_summary(const day_report& report, std::int16_t bits) {
    std::string summary = cp866_utf8(text_in(text_id::critical_day_summary, report.speaks).c_str());
    // A name of blanks alone names nobody: no empty brackets for it.
    const std::string name = report.name_utf8.empty() ? screen_text_utf8(report.name) : report.name_utf8;
    if (!name.empty()) summary += " (" + name + ")";
    summary += ":";
    bool first = true;
    for (int k = 0; k < 3; ++k) {
        if (!((bits >> k) & 1)) continue;
        summary += first ? " " : ", ";
        summary += cp866_utf8(text_in(text_id::physical_name, k, report.speaks).c_str());
        first = false;
    }
    return summary;
}

// The days an ICS calendar can hold from the start: its dates have four digits.
std::int64_t ics_days_left(const day_report& report) {
    if (date_after(report.start, ICS_LAST_DAY)) return 0;
    return static_cast<std::int64_t>(days_between(report.start, ICS_LAST_DAY)) + 1;
}

// The days walk_critical_days hands on (at least min_critical cycles
// critical): on_day(day, bits) for each, until it returns false. The walk
// jumps from one listed day to the next by the gaps of the cycles' repeat.
// The walk is a local of its own, whose address goes nowhere, so the
// compiler keeps it in registers while a record's bytes are stored. True
// when any day was handed on.
template <typename OnDay>
bool walk_listed_days(const day_walk& first, std::int64_t days, int min_critical, OnDay&& on_day) {
    stepped_walk day = first_stepped_walk(first);
    const listed_gap_table& gaps = listed_gaps(min_critical);
    const repeat_day_table& by_day = by_repeat_day();
    std::int32_t repeat_day = day.walk.count % CYCLES_REPEAT;
    std::int64_t t = 0;
    const auto jump = [&](std::uint32_t by) {
        t += by;
        if (t >= days) return false;
        advance_walk(day, by);
        repeat_day += static_cast<std::int32_t>(by);
        if (repeat_day >= CYCLES_REPEAT) repeat_day -= CYCLES_REPEAT;
        return true;
    };
    if (days <= 0) return false;
    if (by_day[repeat_day] >> 3 < min_critical && !jump(gaps[repeat_day])) return false;
    do {
        const day_walk listed = day.walk;
        if (!on_day(listed, static_cast<std::int16_t>(by_day[repeat_day] & 7))) break;
    } while (jump(gaps[repeat_day]));
    return true;
}

}  // namespace

namespace {

// The counts of the days listed as digits, moved on only to those days.
struct listed_counts {
    day_texts texts;
    day_counter_text from_start{0};
    std::int32_t counted;
    explicit listed_counts(const day_walk& first) : texts(first.count), counted(first.count) {}
    void count_to(const day_walk& day) {
        const auto days_on = static_cast<std::uint32_t>(day.count - counted);
        if (days_on == 0) return;
        texts.from_birth.advance(days_on);
        from_start.advance(days_on);
        counted = day.count;
    }
};

// Each record goes straight into the output buffer: no string of its own,
// no JSON document built and freed for every day. The place in the buffer
// is kept across records and handed back only when the buffer is full
// enough to go out. True when any day was listed.
template <typename PutRecord>
bool walk_critical(const day_report& report, const day_walk& first, record_sink& sink, PutRecord&& put_record) {
    char* p = sink.place();
    const char* full_at = sink.full_at();
    const bool any_day =
        walk_listed_days(first, report.days, report.min_critical, [&](const day_walk& day, std::int16_t bits) {
            p = put_record(p, day, bits);
            if (p < full_at) return true;
            sink.placed(p);
            p = sink.place();
            return !sink.failed();
        });
    sink.placed(p);
    return any_day;
}

}  // namespace

void write_critical_days_text(const day_report& report, record_sink& sink) {
    const day_walk first = report_walk(report);
    const utf8_day_names names(report.speaks);
    day_texts texts(first.count);
    // The entry as the list shows it (format_list_entry), without the blank
    // before and after it: "  и Пнд  3 Jan 1972".
    walk_critical(report, first, sink, [&](char* p, const day_walk& day, std::int16_t bits) {
        p = put_word(p, names.marks[bits]);
        p = put_date_in_words(p, names, day.wday, day.date, texts.year);
        *p++ = '\n';
        return p;
    });
}

void write_critical_days_csv(const day_report& report, record_sink& sink) {
    const day_walk first = report_walk(report);
    listed_counts counts(first);
    sink.add(csv_record({"date", "weekday", "days_from_birth", "days_from_start", "physical", "emotional",
                         "intellectual"}));
    // 1972-01-03,Mon,10527,2,0,0,1
    walk_critical(report, first, sink, [&](char* p, const day_walk& day, std::int16_t bits) {
        counts.count_to(day);
        p = put_csv_day_fields(p, day, counts.texts);
        *p++ = ',';
        p = put_counter(p, counts.from_start);
        std::memcpy(p, csv_critical_flags(bits), 8);  // ",0,0,1\r\n"
        return p + 8;
    });
}

void write_critical_days_json(const day_report& report, record_sink& sink) {
    const day_walk first = report_walk(report);
    listed_counts counts(first);
    json_array array(sink);
    // {"date":"1972-01-03","weekday":"Mon","days_from_birth":10527,
    //  "days_from_start":2,"critical":["intellectual"]}
    walk_critical(report, first, sink, [&](char* p, const day_walk& day, std::int16_t bits) {
        counts.count_to(day);
        p = put_json_day_fields(array.next_element(p), day, counts.texts);
        p = put_literal(p, ",\"days_from_start\":");
        p = put_counter(p, counts.from_start);
        return put_word(p, JSON_CRITICAL_ENDS[bits]);
    });
    array.finish();
}

bool write_critical_days_ics(const day_report& report, record_sink& sink, std::string& error) {
    // A start past the last day is refused even for no day at all: the
    // calendar would still carry the range's dates.
    if (date_after(report.start, ICS_LAST_DAY)) {
        error = "--format ics holds dates up to 9999-12-30 only; this start is after it";
        return false;
    }
    if (report.days > ics_days_left(report)) {
        const std::int64_t most = ics_days_left(report);
        error = "--format ics holds dates up to 9999-12-30 only; ask for at most " + std::to_string(most) +
                (most == 1 ? " day" : " days") + " from this start";
        return false;
    }
    const day_walk first = report_walk(report);
    sink.add(ics_calendar_begin(ZORVANTIC_VERSION, report.speaks));
    // A day's summary depends on its critical cycles alone: eight of them.
    std::string summaries[8];
    for (std::int16_t bits = 1; bits < 8; ++bits) summaries[bits] = event_summary(report, bits);
    const ics_event_parts events = ics_event_parts_of(report.birth, report.today, summaries, report.alarms);
    const bool any_day = walk_critical(report, first, sink, [&](char* p, const day_walk& day, std::int16_t bits) {
        walk_date next = day.date;
        // Below the 28th the next day is in the same month.
        if (next.day < 28) ++next.day;
        else walk_date_next_day(next);
        p = put_ics_event_opening(p, events, day.date, next);
        if (events.short_closings[bits].length != 0) return put_word(p, events.short_closings[bits]);
        // A long name or many alarms: the closing goes as a record of its
        // own, through the buffer's own growth.
        sink.placed(p);
        sink.add(events.closings[bits]);
        return sink.place();
    });
    if (!any_day) {
        walk_date end = first.date;
        for (std::int64_t t = 0; t < report.days; ++t) walk_date_next_day(end);
        sink.add(ics_range_without_events(report.birth, first.date, end, report.today));
    }
    sink.add(ics_calendar_end());
    return true;
}

bool write_critical_days(const day_report& report, record_sink& sink, std::string& error) {
    switch (report.format) {
        case output_format::text: write_critical_days_text(report, sink); break;
        case output_format::csv: write_critical_days_csv(report, sink); break;
        case output_format::json: write_critical_days_json(report, sink); break;
        case output_format::ics: return write_critical_days_ics(report, sink, error);
    }
    return true;
}
