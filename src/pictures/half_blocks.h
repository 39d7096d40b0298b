// Graphics mode on a console whose font has no braille: an 8x8-pixel cell
// becomes its upper and lower half, each lit (a half block) when any of its
// 8x4 pixels is set, so a one-pixel line still shows.
#pragma once

#include "console/screen_model.h"

inline constexpr char32_t UPPER_HALF_BLOCK = U'\u2580';
inline constexpr char32_t LOWER_HALF_BLOCK = U'\u2584';
inline constexpr char32_t FULL_BLOCK = U'\u2588';

// ' ', ▀, ▄ or █ for text cell (column, row) of the framebuffer.
char32_t half_blocks_for_cell(const screen_model& screen, int row, int column);
