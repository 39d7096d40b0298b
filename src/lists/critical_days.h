// Folder src/lists: entries 2, 3 and 4, the critical-day lists and the next
// triple day. Uses person, dialog, machine, cycles and below.
//
// Menu entries 2 and 3: the critical days of the coming 200 days (type 1), or the doubly and triply critical days of the coming 2000 (type 2).
#pragma once

#include <cstdint>
#include "machine/machine.h"

void list_critical_days(machine& m, std::int16_t page, std::int16_t type);
