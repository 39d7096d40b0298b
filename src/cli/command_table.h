// The screenless commands as the command line knows them: each one's name,
// its help's words and the output formats it writes, stated once for the
// options it declares and the judging of what was given.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_request.h"

struct command_entry {
    batch_command command;
    const char* name;
    const char* summary;  // the line of the program's help
    const char* written;  // what status 4 says could not be written
    // The --format values it takes, "text" first as the default; empty past
    // the last.
    std::array<std::string_view, 4> formats;
};

inline constexpr command_entry COMMANDS[] = {
    {batch_command::critical, "critical", "the days on which at least --min cycles are critical", "the output",
     {"text", "csv", "json", "ics"}},
    {batch_command::triple, "triple", "the next day on which all three cycles are critical", "the output",
     {"text", "json"}},
    {batch_command::values, "values", "the three cycles' values in percent, day by day", "the output",
     {"text", "csv", "json"}},
    {batch_command::compat, "compat", "the compatibility percentages of two people", "the output", {"text", "json"}},
    {batch_command::chart, "chart", "the chart, in braille or as PNG (two people: --with)", "the picture or the text",
     {"text", "png"}},
};

inline std::vector<std::string> format_names(const command_entry& entry) {
    std::vector<std::string> names;
    for (const std::string_view format : entry.formats)
        if (!format.empty()) names.emplace_back(format);
    return names;
}
