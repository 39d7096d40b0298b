// Menu entry 8: the paged help text.
#pragma once

#include <cstdint>

void show_help(std::int16_t page);
