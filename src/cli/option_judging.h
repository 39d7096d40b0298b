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
