// The fields every day's record opens with, the same in values and critical,
// so a script reads both alike: in CSV "1972-01-03,Mon,10527", in JSON
// {"date":"1972-01-03","weekday":"Mon","days_from_birth":10527 with the
// object left open for the command's own fields. Appended without allocating.
#pragma once

#include <string>

#include "lists/day_walk.h"

void append_csv_day_fields(std::string& out, const day_walk& day);
void append_json_day_fields(std::string& out, const day_walk& day);
