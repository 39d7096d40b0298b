// Graphics mode on a character terminal: an 8x8-pixel cell becomes one
// braille character, whose eight dots (two across, four down) each stand for
// a block of 4x2 pixels. A dot is raised when any pixel of its block is set,
// so a one-pixel line still shows.
#pragma once

#include "console/screen_model.h"

inline constexpr char32_t BRAILLE_BLANK = U'\u2800';

// The braille character for text cell (column, row) of the framebuffer.
char32_t braille_for_cell(const screen_model& screen, int row, int column);
