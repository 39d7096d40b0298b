// What a screenless command is asked to do, its dates already judged by the
// prompts' rules.
#pragma once

#include "pictures/picture_size.h"

#include <string>

#include "console/text_io.h"
#include "reports/day_report.h"

// The screenless commands; none runs the interactive program, people
// keeps the book (its own request: people_request), remind tells of the
// days ahead and sets a daily reminder up (remind_request).
enum class batch_command { none, critical, triple, values, compat, chart, people, remind };

// The person, the days and the form are a report's (critical, values);
// the rest is the other commands' own.
struct batch_request : day_report {
    batch_command command = batch_command::none;
    bool has_second = false;     // compat, chart --with
    line_buffer second_name = {};
    date_rec second_birth = {};
    std::string png_path;        // chart ("-" for standard output)
    bool chart_text = false;     // chart --format text: braille on standard output
    int text_width = 80;         // its columns
    picture_size png_size;       // chart --size; {} for the exact 640x200
};
