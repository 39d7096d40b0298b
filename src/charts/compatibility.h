// Menu entry 7: a second person, three compatibility percentages and both people's curves.
#pragma once

#include <cstdint>

void compatibility_test(std::int16_t page);
