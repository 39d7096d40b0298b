// remind on the command line: whom it tells of, found in the people book or
// given, and its commands run: the lines (and a notification), or the
// daily reminder's units installed, removed or listed.
#pragma once

#include <string>

#include "book/book_place.h"
#include "cli/options.h"
#include "commands/remind_request.h"

// The people the lines are about: --person, --birth (with --name), or every
// person of the book; install's --person is looked up too. "" when taken;
// else `book_error` is a line of the book's (a name not in it, a book that
// does not read), or the return value a refusal of the command line.
std::string judge_remind_people(const options& given, system_date today, const book_place& place,
                                remind_request& request, std::string& book_error);

// The places a reminder is installed from, as the environment gives them.
struct remind_environment {
    const char* config_home;  // XDG_CONFIG_HOME
    const char* home;         // HOME
    const char* data_home;    // XDG_DATA_HOME, passed on to the units
};

// Exit status: 0 done; 2 nothing to uninstall, or no place for the units;
// 4 the lines, the notification or the units could not be written or sent.
int run_remind(const remind_request& request, const remind_environment& environment);
