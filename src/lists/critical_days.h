// Folder src/lists: entries 2, 3 and 4, the critical-day lists and the next
// triple day. Uses person, dialog, machine, cycles and below.
//
// Menu entries 2 and 3: the critical days of the coming 200 days, or the
// doubly and triply critical days of the coming 2000.
#pragma once

#include <cstdint>

#include "lists/critical_day_table.h"
#include "machine/machine.h"

void list_critical_days(machine& m, std::int16_t page, list_type type);
