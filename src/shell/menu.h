// The main menu: nine entries, a highlight moved by the arrows and digits,
// Enter to run, and the exit question.
#pragma once

#include <cstdint>
#include "machine/machine.h"

inline constexpr int MENU_ENTRIES = 9;

void draw_menu(machine& m, std::int16_t page, int highlighted);
// True when the user answers Y or y, false for N or n; every other key is
// ignored.
bool confirm_exit(machine& m, std::int16_t page);
// Runs the menu until the exit is confirmed.
void run_menu(machine& m, std::int16_t page);
