// Pieces of the shell's screens shared between start-up and the menu.
#pragma once

#include <cstdint>
#include "machine/machine.h"

// The title banner's column, at start-up and on the menu.
inline constexpr std::int16_t TITLE_COLUMN = 27;

// Text mode 3 on a cleared screen with the cursor hidden: the state every
// feature finds and the menu is drawn on.
void reset_text_screen(machine& m);
