// What a command line asks a run to do, judged whole: one request for the
// interactive program, a screenless command or the people book, with the
// people of the book it names read in and every date judged against today.
// Nothing is written and no screen is taken here, so a test judges a
// command line without running the program.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "book/book_place.h"
#include "cli/options.h"
#include "commands/batch_request.h"
#include "commands/people_request.h"
#include "commands/remind_request.h"
#include "shell/program.h"

// The interactive program's: the start-up answers, when the command line
// (or the book's default person) gave them.
struct program_request {
    std::optional<startup_answers> answers;
};

using run_request = std::variant<program_request, batch_request, people_request, remind_request>;

struct judged_run {
    std::optional<run_request> request;  // none when refused
    // A refusal of the command line, which points to the help; or a line
    // of the book's (a name it does not hold, a book that does not read),
    // said as it is. Either gives status 2.
    std::string refusal;
    std::string book_error;
    std::string note;  // told before the run, which goes on (a value ignored)
};

// `given` as parse_options judged it; `today` the date the run takes as
// today; `place` where the people book is.
judged_run judge_run(const options& given, system_date today, const book_place& place);
