// Judging the command line once it is read: every value typed checked in
// this program's words, the options that go together, and the values turned
// into what the run uses. Knows nothing of the option library.
#pragma once

#include <optional>
#include <string>

#include "cli/option_syntax.h"
#include "console/platform.h"
#include "texts/language.h"

struct options;
struct parsed_options;

// The environment's settings that options stand in for, each null when unset.
struct option_variables {
    const char* language;       // ZORVANTIC_LANGUAGE
    const char* picture_limit;  // ZORVANTIC_PICTURE_LIMIT
};

// Fills `parsed` from what was read; its error is set (and the values past
// it left as they are) at the first refusal.
void judge_options(const read_command_line& line, const option_variables& variables, parsed_options& parsed);

// The language of a code ("ru", "en"), if it names one.
std::optional<language> language_named(const std::string& code);

// Parses YYYY-MM-DD (a year of four or five digits, 1800 to 32767) into a
// calendar-valid date.
std::optional<system_date> parse_iso_date(const std::string& text);

// The refusal of a date given to `option`: the range when the date is in
// the right form but outside it, else the forms taken (YYYY-MM-DD alone
// when `iso_only`).
std::string refuse_date(const char* option, const std::string& text, bool iso_only);
