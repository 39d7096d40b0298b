// Folder src/charts: the curve pen, entry 1 (the chart) and entry 7
// (compatibility). Uses person, dialog, machine, cycles and below.
//
// Menu entry 1: the 65-day chart of the three cycle curves in graphics mode.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/date.h"
#include "machine/machine.h"
#include "texts/language.h"

// The row of the chart's header, which says which days it shows.
inline constexpr std::int16_t CHART_HEADER_ROW = 22;

// That header for a chart from `start`: "Chart of 65 days from Thu 17 Dec
// 2026; ...", as the screen shows it (code page 866).
std::string chart_header(const date_rec& start, language in);

// The chart of the machine's person from its start date, in graphics mode:
// everything the entry shows but the line that asks for a key.
void draw_chart(machine& m);

// Menu entry 1: the chart, then a key.
void show_chart(machine& m);
