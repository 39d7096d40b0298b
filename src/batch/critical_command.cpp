/*
 * Lists the critical days of a requested range as text, CSV, JSON or an ICS calendar. run_critical
 * refuses dates a calendar cannot hold before anything reaches the sink, then writes the opening
 * of the format, one record for each day the walk hands over, and the closing. The records are
 * appended straight to the sink's buffer, so each has to be complete before end_record, which may
 * flush. The first day's count is kept to number the days from the start.
 */
#include <nlohmann/json.hpp>

#include "batch/commands.h"
#include "batch/csv.h"
#include "batch/day_fields.h"
#include "batch/day_names.h"
#include "batch/ics.h"
#include "batch/json_array.h"
#include "batch/text_forms.h"
#include "os/exit_status.h"
#include "lists/critical_day_table.h"
#include "lists/critical_days_screen.h"
#include "texts/screen_texts.h"

namespace {

// Builds "summary (name): cycle, cycle", the parts of it that come from code page 866 texts turned
// into UTF-8. A UTF-8 name in the request wins over the screen form of the name.
std::string event_summary(const batch_request& request, std::int16_t bits) {
    std::string summary = cp866_utf8(text_in(text_id::critical_day_summary, request.speaks).c_str());
    // A name of blanks alone names nobody: no empty brackets for it.
    const std::string name = request.name_utf8.empty() ? screen_text_utf8(request.name) : request.name_utf8;
    if (!name.empty()) summary += " (" + name + ")";
    summary += ":";
    bool first = true;
    for (int k = 0; k < 3; ++k) {
        // Bit k stands for cycle k: bits 5 (binary 101) names cycles 0 and 2, with the comma only
        // before the second.
        if (!((bits >> k) & 1)) continue;
        summary += first ? " " : ", ";
        summary += cp866_utf8(text_in(text_id::physical_name, k, request.speaks).c_str());
        first = false;
    }
    return summary;
}

// The days an ICS calendar can hold from the start: its dates have four digits.
std::int64_t ics_days_left(const batch_request& request) {
    if (date_after(request.start, ICS_LAST_DAY)) return 0;
    // Both ends count: a start on ICS_LAST_DAY itself leaves 0 + 1 = 1 day. Widened before the
    // addition, so the sum is made in 64 bits.
    return static_cast<std::int64_t>(days_between(request.start, ICS_LAST_DAY)) + 1;
}

}  // namespace

int run_critical(const batch_request& request, record_sink& sink, std::string& error) {
    // A start past the last day is refused even for no day at all: the
    // calendar would still carry the range's dates.
    if (request.format == output_format::ics && date_after(request.start, ICS_LAST_DAY)) {
        error = "--format ics holds dates up to 9999-12-30 only; this start is after it";
        return exit_status::usage_error;
    }
    if (request.format == output_format::ics && request.days > ics_days_left(request)) {
        // At least 1 here, because a start after the last day has already been refused.
        const std::int64_t most = ics_days_left(request);
        error = "--format ics holds dates up to 9999-12-30 only; ask for at most " + std::to_string(most) +
                (most == 1 ? " day" : " days") + " from this start";
        return exit_status::usage_error;
    }
    const day_walk first = request_walk(request);
    // Subtracted from each day's count to give days_from_start: with 10525 here, a day counted
    // 10527 is 2 days from the start.
    const std::int32_t start_count = first.count;
    bool any_day = false;
    json_array array(sink);
    // The header goes out even if no critical day follows.
    if (request.format == output_format::csv)
        sink.add(csv_record({"date", "weekday", "days_from_birth", "days_from_start", "physical", "emotional",
                             "intellectual"}));
    if (request.format == output_format::ics) sink.add(ics_calendar_begin(ZORVANTIC_VERSION, request.speaks));

    const utf8_day_names names(request.speaks);
    // A day's summary depends on its critical cycles alone: eight of them.
    std::string summaries[8];
    // Slot 0, no critical cycle, stays empty.
    if (request.format == output_format::ics)
        for (std::int16_t bits = 1; bits < 8; ++bits) summaries[bits] = event_summary(request, bits);

    // Each record goes straight into the output buffer: no string of its
    // own, no JSON document built and freed for every day.
    walk_critical_days(first, static_cast<std::int32_t>(request.days), request.min_critical,
                       [&](const day_walk& day, std::int16_t bits) {
                           any_day = true;
                           switch (request.format) {
                               case output_format::text: {
                                   // The entry as the list shows it (format_list_day), without
                                   // the blank before and after it: "  и Пнд  3 Jan 1972".
                                   std::string& out = sink.record();
                                   out += names.marks[bits & 7];
                                   out += ' ';
                                   append_date_in_words(out, names, day.wday, day.date);
                                   out += '\n';
                                   break;
                               }
                               case output_format::csv: {
                                   // 1972-01-03,Mon,10527,2,0,0,1
                                   std::string& out = sink.record();
                                   append_csv_day_fields(out, day);
                                   out += ',';
                                   append_number(out, day.count - start_count);
                                   // Neither a comma nor a line end is added here, so
                                   // csv_critical_flags has to bring both.
                                   out += csv_critical_flags(bits);
                                   break;
                               }
                               case output_format::json: {
                                   // {"date":"1972-01-03","weekday":"Mon","days_from_birth":10527,
                                   //  "days_from_start":2,"critical":["intellectual"]}
                                   std::string& out = array.next_element();
                                   // Leaves the object open; the brace appended last closes it.
                                   append_json_day_fields(out, day);
                                   out += ",\"days_from_start\":";
                                   append_number(out, day.count - start_count);
                                   out += ",\"critical\":";
                                   out += critical_names_json(bits);
                                   out += '}';
                                   break;
                               }
                               case output_format::ics:
                                   sink.record() += ics_event(request.birth, day.date, request.today, summaries[bits & 7]);
                                   break;
                           }
                           sink.end_record();
                           // A false ends the walk, so no further days are worked out once a write
                           // has failed.
                           return !sink.failed();
                       });

    // Also needed when no day was found: the array then comes out as "[]".
    if (request.format == output_format::json) array.finish();
    if (request.format == output_format::ics) {
        // RFC 5545 wants at least one component in a calendar, so a range with no critical day
        // gets an entry of its own.
        if (!any_day) {
            walk_date end = first.date;
            // Ends on the day after the range: 3 days from 1972-01-01 give 1972-01-04, and 0 days
            // leave the start itself. The limit checked above keeps it within 9999-12-31.
            for (std::int64_t day = 0; day < request.days; ++day) walk_date_next_day(end);
            sink.add(ics_range_without_events(request.birth, first.date, end, request.today));
        }
        sink.add(ics_calendar_end());
    }
    // A failed write does not change this result; it stays recorded in the sink, for failed() and
    // finish() to tell.
    return 0;
}
