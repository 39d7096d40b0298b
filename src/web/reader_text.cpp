/*
 * Scans each row once, holding back a single blank until another readable character arrives, so no
 * line needs trimming afterwards.
 */
#include "web/reader_text.h"

#include "console/glyph_utf8.h"

namespace {

// Code page 866's shades, blocks and box-drawing pieces: 0xB0..0xDF.
bool drawing_byte(unsigned char byte) { return byte >= 0xB0 && byte <= 0xDF; }

}  // namespace

std::string reader_text(const screen_model& screen) {
    std::string text;
    const bool graphics = screen.mode == GRAPHICS_MODE;
    for (int row = 0; row < TEXT_ROWS; ++row) {
        std::string line;
        bool blank_pending = false;
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const unsigned char byte = screen.chars[row][column];
            const bool shown = !graphics || screen.text_written[row][column];
            if (!shown || byte == 0 || byte == ' ' || drawing_byte(byte)) {
                // Stays false until the row has text, so leading blanks vanish; one still pending
                // at the row's end is never written.
                blank_pending = !line.empty();
                continue;
            }
            if (blank_pending) line += ' ';
            blank_pending = false;
            append_cell_glyph_utf8(line, byte);
        }
        // A row with nothing readable adds no line, so line numbers need not match rows.
        if (!line.empty()) text += line + "\n";
    }
    return text;
}
