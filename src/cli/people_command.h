// The people commands (zorvantic people add|list|remove|default) once their
// options are judged: the birth date of add judged against today, the book
// found, the command run.
#pragma once

#include "commands/people_request.h"
#include "cli/options.h"
#include "book/book_place.h"

// Fills request.birth for people add from given.birth (the prompts' forms,
// not after today) and checks the name; "" when taken, else one line.
std::string judge_people_arguments(const options& given, system_date today, people_request& request);

// The whole of a judged people command on the book at `place`: messages on
// standard error. Returns the exit status.
int run_people(people_request request, const book_place& place);
