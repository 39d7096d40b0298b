// What remind tells: a line for each person and day, from today on, whose
// cycles are critical, in the order of the days and, within a day, of the
// people. The same days as critical lists for the same birth date.
#pragma once

#include <string>
#include <vector>

#include "commands/remind_request.h"

// "Tomorrow, Tue 5 Jan 2027: physical and emotional cycles critical (Ivan)";
// none when no day of the range is critical for anyone.
std::vector<std::string> reminder_lines(const remind_request& request);
