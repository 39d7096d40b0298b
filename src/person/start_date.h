// Menu entry 5: a new start date.
#pragma once

#include <cstdint>
#include "machine/machine.h"

// Shows the current start date, asks a new one (an empty answer is today,
// a date before the birth date is refused) and stores it. Returns the new
// start weekday.
std::int16_t set_start_date(machine& m, std::int16_t page);
