// Menu entry 6: a new name and birth date.
#pragma once

#include <cstdint>

void change_person(std::int16_t page);
