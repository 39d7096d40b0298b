// Graphics mode on a character terminal: an 8x8-pixel cell becomes one
// braille character, whose eight dots (two across, four down) each stand for
// a block of 4x2 pixels. A dot is raised when any pixel of its block is set,
// so a one-pixel line still shows. A cell with no dot raised is a plain
// space, not the empty braille pattern: copied text stays clean and a font
// without braille still shows the texts.
#pragma once

#include "console/screen_model.h"

inline constexpr char32_t BRAILLE_FIRST = U'\u2800';
inline constexpr char32_t EMPTY_GRAPHICS_CELL = U' ';

// The braille character (or space) for text cell (column, row) of the
// framebuffer.
char32_t braille_for_cell(const screen_model& screen, int row, int column);
