// What one terminal cell shows for one cell of the screen model: a glyph
// that is always a printable code point, and the PC attribute to colour it.
#pragma once

#include <cstdint>

#include "console/screen_model.h"

// The glyph shown in place of anything that is not safe to send.
inline constexpr char32_t UNSHOWABLE_GLYPH = U'\uFFFD';

// True for a code point a terminal prints rather than obeys: not a C0 or C1
// control, not DEL, not a surrogate, within Unicode.
bool is_printable_code_point(char32_t code_point);

// How a graphics cell's pixels are drawn in characters.
enum class pixel_cells { braille, half_blocks };

// Text mode: the cell's code page 866 glyph. Graphics mode: the character
// written into the cell, or the braille (or half-block) picture of its pixels.
char32_t cell_glyph(const screen_model& screen, int row, int column, pixel_cells drawing = pixel_cells::braille);

// The parts of cell_glyph: whether the cell shows the framebuffer's pixels
// (graphics mode, no character written into it), the picture of its
// pixels, and the glyph of a character byte.
bool cell_shows_pixels(const screen_model& screen, int row, int column);
char32_t pixels_glyph(const screen_model& screen, int row, int column, pixel_cells drawing);
char32_t byte_glyph(std::uint8_t byte);

// Text mode: the cell's attribute. Graphics mode: white on black, the two
// colours of the mode.
std::uint8_t cell_attribute(const screen_model& screen, int row, int column);
