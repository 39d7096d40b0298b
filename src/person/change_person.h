// Menu entry 6: a new name and birth date.
#pragma once

#include <cstdint>
#include "machine/machine.h"

// Takes a new name (typed straight over the old one) and a new birth date;
// a start date that the new birth date has passed moves up to it.
void change_person(machine& m, std::int16_t page);
