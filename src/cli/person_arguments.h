// The person a command line names (--name, --birth, --start, --with,
// --with-name), judged by the same rules as the start-up dialog's prompts.
// Pure functions: nothing here reads the clock or writes a machine.
#pragma once

#include <optional>
#include <string>

#include "batch/batch_request.h"
#include "cli/options.h"

// YYYY-MM-DD, or a line the date prompts accept (D/M/YY, D/M/YYYY; a
// two-digit year means 19YY), as a complete calendar date from 1800 on.
std::optional<date_rec> parse_date_argument(const std::string& text);

// A name as a typed line takes it: characters 32..127, at most 79.
bool name_argument_ok(const std::string& text);

// Fills the request's person from the options, with today for the
// prompts' tests (birth not after today, start not before birth, start
// today when not given). Empty string when accepted, else one line naming
// the option.
std::string judge_person_arguments(const options& given, system_date today, batch_request& request);
