// Setting up the dates and the person a feature under test works on.
#pragma once

#include <string_view>

#include "calendar/date.h"
#include "machine/machine.h"
#include "support/checked_date.h"

// Fills the machine's person as the start-up dialog would: the name (cut to
// 79 characters), both dates and their true weekdays.
void fill_person(machine& m, std::string_view name, const date_rec& birth, const date_rec& start);
