// Menu entry 4: the next day on which all three cycles are critical.
#pragma once

#include <cstdint>

void find_next_triple(std::int16_t page);
