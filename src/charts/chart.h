// Folder src/charts: the curve pen, entry 1 (the chart) and entry 7
// (compatibility). Uses person, dialog, cycles and below.
//
// Menu entry 1: the 65-day chart of the three cycle curves in graphics mode.
#pragma once

#include <cstdint>

#include "calendar/date.h"

void show_chart();

// The chart's whole screen for someone born on `birth`, seen from `start`,
// up to and including its any-key line; no key is read.
void draw_chart_screen(const date_rec& birth, const date_rec& start);
