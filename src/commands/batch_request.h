// What a screenless command is asked to do, its dates already judged by the
// prompts' rules.
#pragma once

#include "pictures/picture_size.h"

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "formats/ics.h"
#include "lists/day_walk.h"
#include "texts/language.h"

// The screenless commands; none runs the interactive program, people
// keeps the book (its own request: people_request), remind tells of the
// days ahead and sets a daily reminder up (remind_request).
enum class batch_command { none, critical, triple, values, compat, chart, people, remind };
enum class output_format { text, csv, json, ics };

struct batch_request {
    batch_command command = batch_command::none;
    line_buffer name = {};       // as a typed line: characters 32..127
    std::string name_utf8;       // a name of the people book, any script: the calendar's name when set
    date_rec birth = {};
    date_rec start = {};         // never before birth
    bool has_second = false;     // compat, chart --with
    line_buffer second_name = {};
    date_rec second_birth = {};
    std::int64_t days = 0;       // critical, values
    std::int16_t min_critical = 1;
    output_format format = output_format::text;
    std::vector<ics_alarm> alarms;  // critical --format ics: on every event
    std::string png_path;        // chart ("-" for standard output)
    bool chart_text = false;     // chart --format text: braille on standard output
    int text_width = 80;         // its columns
    picture_size png_size;       // chart --size; {} for the exact 640x200
    system_date today = {};
    language speaks = language::russian;  // of the text and ics output
};

// The walk standing on the request's start date, where every command that
// walks days begins.
inline day_walk request_walk(const batch_request& request) {
    return walk_from(request.birth, request.start, weekday_of(request.start));
}
