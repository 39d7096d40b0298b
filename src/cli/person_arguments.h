// The person a command line names (--name, --birth, --start, --with,
// --with-name), judged by the same rules as the start-up dialog's prompts.
// Pure functions: nothing here reads the clock or writes a machine.
#pragma once

#include <optional>
#include <string>

#include "commands/batch_request.h"
#include "cli/options.h"

// YYYY-MM-DD, or a line the date prompts accept (D/M/YY, D/M/YYYY; a
// two-digit year means 19YY), as a complete calendar date from 1800 on.
std::optional<date_rec> parse_date_argument(const std::string& text);

// A birth date given to --birth (of the program, a command or people add):
// in a form the options take and not after today. "" when taken into
// `birth`, else the refusal.
std::string judge_birth(const std::string& text, system_date today, date_rec& birth);

// A name as a typed line takes it: characters 32..127, at most 79.
bool name_argument_ok(const std::string& text);

// The people of the people book a run is about, as found there: names as
// the book has them (UTF-8) and birth dates, which stand for --birth and
// --with.
struct book_people {
    std::string first;  // --person, or the default person of the program
    std::optional<date_rec> first_birth;
    std::string second;  // --with-person
    std::optional<date_rec> second_birth;
};

// Fills the request's person from the options and the people of the book,
// with today for the prompts' tests (birth not after today, start not
// before birth, start today when not given). Empty string when accepted,
// else one line naming the option, or the person of the book whose date
// it was.
std::string judge_person_arguments(const options& given, system_date today, batch_request& request,
                                   const book_people& book = {});
