// The people commands: the book listed, a person added or removed, the
// default person chosen.
#pragma once

#include <string>

#include "commands/people_request.h"

// Exit status: 0 done; 2 the book could not be read whole, or the change
// is refused (a name there already, or not there); 4 the book or the
// output could not be written. `error` is then one line; `note` may hold a
// line worth telling even when done.
int run_people_command(const people_request& request, int out_fd, std::string& error, std::string& note);
