/*
 * Computes three cycle percentages from two birth dates and writes them as one JSON object, which
 * also carries the distance between the births, or as three text lines in the request's language.
 */
#include "commands/commands.h"
#include "formats/json_array.h"
#include "formats/text_forms.h"
#include "charts/compatibility.h"
#include "charts/compatibility_percent.h"

int run_compat(const batch_request& request, record_sink& sink) {
    std::int16_t percents[3];
    compatibility_percents(request.birth, request.second_birth, percents);
    if (request.format == output_format::json) {
        json_array array(sink);
        array.add_object({{"physical", percents[0]},
                          {"emotional", percents[1]},
                          {"intellectual", percents[2]},
                          {"days_between_births", birth_distance(request.birth, request.second_birth)}});
        array.finish();
        return 0;
    }
    // k picks both the percentage and the cycle the line is worded for.
    for (int k = 0; k < 3; ++k) {
        line_buffer line;
        format_compatibility_line(request.speaks, k, percents[k], line);
        sink.add(screen_text_utf8(line) + "\n");
    }
    return 0;
}
