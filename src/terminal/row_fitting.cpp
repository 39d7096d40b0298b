/*
 * Chooses which of the PC's 25 rows can be dropped with the least loss. Rows are tried from the
 * bottom up, each by the blank test for the current mode, and the screen model is only read.
 */
#include "terminal/row_fitting.h"

namespace {

bool blank_glyph(std::uint8_t byte) { return byte == 0x00 || byte == 0x20 || byte == 0xFF; }

bool text_row_blank(const screen_model& screen, int row) {
    // The high four bits of an attribute are the background. Attributes 0x07 and 0x0F both give 0
    // and match, while 0x17 gives 1, a visible change of colour even under spaces.
    const int background = screen.attrs[row][0] >> 4;
    for (int column = 0; column < TEXT_COLUMNS; ++column)
        if (!blank_glyph(screen.chars[row][column]) || screen.attrs[row][column] >> 4 != background) return false;
    return true;
}

bool graphics_row_blank(const screen_model& screen, int row) {
    // A cell marked as written counts as content even when its pixels are all zero.
    for (int column = 0; column < TEXT_COLUMNS; ++column)
        if (screen.text_written[row][column]) return false;
    for (int y = row * 8; y < row * 8 + 8; ++y)
        for (int byte = 0; byte < GRAPHICS_ROW_BYTES; ++byte)
            if (screen.pixels[y][byte] != 0) return false;
    return true;
}

}  // namespace

bool cursor_shown_at(const screen_model& screen, int row) {
    const cursor_pos cursor = screen.cursor[screen.active_page];
    // The PC draws no cursor in graphics mode, nor one off the screen.
    return screen.mode != GRAPHICS_MODE && cursor_visible(screen) && cursor.row == row && row >= 0 &&
           row < TEXT_ROWS && cursor.column >= 0 && cursor.column < TEXT_COLUMNS;
}

bool row_shows_nothing(const screen_model& screen, int row) {
    if (cursor_shown_at(screen, row)) return false;
    return screen.mode == GRAPHICS_MODE ? graphics_row_blank(screen, row) : text_row_blank(screen, row);
}

int row_to_leave_out(const screen_model& screen) {
    for (int row = TEXT_ROWS - 1; row >= 0; --row)
        if (row_shows_nothing(screen, row)) return row;
    // Reached only when no row is blank; the row with a visible cursor is kept in either case.
    return cursor_shown_at(screen, 0) ? TEXT_ROWS - 1 : 0;
}
