/*
 * Searches from the report's start for the next triple day and writes it as a JSON object, or as a
 * heading and one line, with its distance from the start.
 */
#include "commands/commands.h"
#include "formats/json_array.h"
#include "formats/text_forms.h"
#include "lists/next_triple.h"
#include "lists/triple_search.h"
#include "texts/screen_texts.h"

int run_triple(const batch_request& request, record_sink& sink) {
    day_walk walk = report_walk(request);
    // Counts run in days from birth, so the difference of two is the days between them: a start at
    // 1000 and a find at 1250 give 250.
    const std::int32_t start_count = walk.count;
    // The callback is empty: nothing is reported while the search runs.
    const day_walk found = search_next_triple(walk, [](std::int32_t) {});
    const std::int32_t from_start = found.count - start_count;
    if (request.format == output_format::json) {
        json_array array(sink);
        array.add_object({{"date", iso_date(found.date)},
                          {"weekday", english_weekday(found.wday)},
                          {"days_from_start", from_start},
                          {"days_from_birth", found.count}});
        array.finish();
        return 0;
    }
    line_buffer line;
    format_triple_result(request.speaks, line, found);
    // What the number after the day is, as the values command heads its columns.
    sink.add(cp866_utf8(text_in(text_id::triple_heading, request.speaks).c_str()) + "\n");
    sink.add(screen_text_utf8(line) + "  " + std::to_string(from_start) + "\n");
    return 0;
}
