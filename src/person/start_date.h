// Menu entry 5: a new start date.
#pragma once

#include <cstdint>

std::int16_t set_start_date(std::int16_t page);
