/*
 * Works out what a terminal should show for one screen cell: a code point and a PC attribute.
 * Cells of a graphics screen without written text are drawn from their pixels, the others from
 * their character byte through the CP866 table.
 */
#include "terminal/terminal_cells.h"

#include "console/cp866.h"
#include "pictures/braille.h"
#include "pictures/half_blocks.h"

namespace {

// Stands in for the stored attributes on a graphics screen, for pixel and text cells alike.
constexpr std::uint8_t GRAPHICS_ATTRIBUTE = 0x0F;

}  // namespace

bool is_printable_code_point(char32_t code_point) {
    // A terminal acts on control codes instead of showing them, which would upset the cursor and
    // the layout.
    if (code_point < 0x20 || code_point == 0x7F) return false;
    if (code_point >= 0x80 && code_point <= 0x9F) return false;
    // Surrogates are not characters and have no valid UTF-8 form.
    if (code_point >= 0xD800 && code_point <= 0xDFFF) return false;
    return code_point <= 0x10FFFF;
}

bool cell_shows_pixels(const screen_model& screen, int row, int column) {
    return screen.mode == GRAPHICS_MODE && !screen.text_written[row][column];
}

char32_t pixels_glyph(const screen_model& screen, int row, int column, pixel_cells drawing) {
    return drawing == pixel_cells::half_blocks ? half_blocks_for_cell(screen, row, column)
                                               : braille_for_cell(screen, row, column);
}

char32_t byte_glyph(std::uint8_t byte) {
    const char32_t glyph = cp866::TO_UNICODE[byte];
    // The test is on the translated code point, not the byte: 0x9B is a control code in Unicode
    // but a Cyrillic letter in CP866, so it passes.
    return is_printable_code_point(glyph) ? glyph : UNSHOWABLE_GLYPH;
}

char32_t cell_glyph(const screen_model& screen, int row, int column, pixel_cells drawing) {
    return cell_shows_pixels(screen, row, column) ? pixels_glyph(screen, row, column, drawing)
                                                  : byte_glyph(screen.chars[row][column]);
}

std::uint8_t cell_attribute(const screen_model& screen, int row, int column) {
    return screen.mode == GRAPHICS_MODE ? GRAPHICS_ATTRIBUTE : screen.attrs[row][column];
}
