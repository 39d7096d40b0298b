// The line under the chart and list screens that asks for any key.
#pragma once

#include <cstdint>
#include "machine/machine.h"

// "Любая кнопка-продолжение " at column 26 of row 24, in attribute 7.
void show_any_key_line(machine& m, std::int16_t page);
