// Menu entry 1: the 65-day chart of the three cycle curves in graphics mode.
#pragma once

#include <cstdint>

void show_chart();
