// The people commands' command line: zorvantic people add|list|remove|default.
#pragma once

#include <optional>
#include <string>

#include "batch/people_request.h"
#include "console/platform.h"

struct parsed_people_options {
    people_request request;           // book_path left to the caller
    std::optional<std::string> birth; // add --birth, as typed: judged once today is known
    std::optional<system_date> today; // --today
    bool show_help = false;
    std::string help_text;
    std::string error;                // empty when the command line is good
    std::string help_command;         // "people" or "people add", ... for a refusal
};

// argv[0] is the program, argv[1] "people".
parsed_people_options parse_people_options(int argc, const char* const* argv);

// Whether a command line asks for a people command.
bool asks_for_people(int argc, const char* const* argv);

// The whole of a people command: parsed, judged, run; messages on standard
// error. Returns the exit status.
int run_people_command_line(int argc, const char* const* argv, const char* data_home, const char* home);
