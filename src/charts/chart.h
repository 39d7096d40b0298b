// Folder src/charts: the curve pen, entry 1 (the chart) and entry 7
// (compatibility). Uses person, dialog, machine, cycles and below.
//
// Menu entry 1: the 65-day chart of the three cycle curves in graphics mode.
#pragma once

#include <cstdint>

#include "calendar/date.h"
#include "machine/machine.h"

// The chart of the machine's person from its start date, in graphics mode:
// everything the entry shows but the line that asks for a key.
void draw_chart(machine& m);

// Menu entry 1: the chart, then a key.
void show_chart(machine& m);
