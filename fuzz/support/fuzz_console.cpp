/*
 * Feeds a fuzz target's keys to the console and judges the screens shown at key waits. wait_key
 * passes the screen to the target's check, whose signature check_screen_is_printable fits, and
 * only then takes the next key. In text mode that function looks bytes up in a table built on its
 * first call; in graphics mode it works out the glyph of each cell anew.
 */
#include "support/fuzz_console.h"

#include <utility>

#include "console/cp866.h"
#include "support/fuzz_check.h"
#include "terminal/terminal_cells.h"

fuzz_console::fuzz_console(pc& m, std::vector<key_press> keys, system_date today, screen_check check,
                           memory_file file)
    : keys_(std::move(keys)), today_(today), check_(std::move(check)), file_(file) {
    attach_console_host(m, *this);
}

key_press fuzz_console::wait_key(const screen_model& screen) {
    ++waits_;
    // Checked before a key is taken, so the last screen is still looked at when no key is left. An
    // empty check is skipped, since calling an empty std::function throws.
    if (check_) check_(screen);
    return keys_.next();
}

namespace {

// What the host shows for each byte in text mode, worked out once through
// the host's own cell_glyph: the per-wait check then only looks bytes up.
struct text_glyphs {
    bool printable[256];
    text_glyphs() {
        static screen_model one_cell;
        one_cell.mode = TEXT_MODE;
        for (int byte = 0; byte < 256; ++byte) {
            one_cell.chars[0][0] = static_cast<std::uint8_t>(byte);
            const char32_t glyph = cell_glyph(one_cell, 0, 0);
            // Printable is not enough: a glyph other than the one the code page gives this byte
            // makes the entry false.
            printable[byte] =
                is_printable_code_point(glyph) && glyph != UNSHOWABLE_GLYPH && glyph == cp866::TO_UNICODE[byte];
        }
    }
};

}  // namespace

void check_screen_is_printable(const screen_model& screen) {
    static const text_glyphs text;
    FUZZ_CHECK(screen.mode == TEXT_MODE || screen.mode == GRAPHICS_MODE, "mode %d", screen.mode);
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            if (screen.mode == TEXT_MODE) {
                FUZZ_CHECK(text.printable[screen.chars[row][column]], "row %d column %d: byte %02X", row, column,
                           screen.chars[row][column]);
                continue;
            }
            const char32_t glyph = cell_glyph(screen, row, column);
            FUZZ_CHECK(is_printable_code_point(glyph) && glyph != UNSHOWABLE_GLYPH, "row %d column %d: U+%04X", row,
                       column, static_cast<unsigned>(glyph));
        }
    // A row equal to TEXT_ROWS passes; a column equal to TEXT_COLUMNS does not.
    for (const cursor_pos& cursor : screen.cursor)
        FUZZ_CHECK(cursor.row >= 0 && cursor.row <= TEXT_ROWS && cursor.column >= 0 && cursor.column < TEXT_COLUMNS,
                   "cursor %d %d", cursor.row, cursor.column);
}
