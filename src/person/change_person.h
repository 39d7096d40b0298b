// Menu entry 6: a new name and birth date.
#pragma once

#include <cstdint>

// Takes a new name (typed straight over the old one) and a new birth date;
// a start date that the new birth date has passed moves up to it.
void change_person(std::int16_t page);
