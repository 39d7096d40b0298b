#include "console/platform.h"

#include <cstring>

#include "console/font.h"

namespace {

int page_index(std::int16_t page) {
    // Every page is the one visible screen; the index only selects the cursor.
    return page >= 0 && page < DISPLAY_PAGES ? page : 0;
}

void draw_glyph_cell(screen_model& display, int row, int column, std::uint8_t character) {
    for (int line = 0; line < 8; ++line)
        display.pixels[row * 8 + line][column] = FONT_8X8[character][line];
}

}  // namespace

void attach_console_host(pc& m, console_host& host) {
    m.host = &host;
    m.file_open = false;
    set_video_mode(m, TEXT_MODE);
}

video_state get_video_state(const pc& m) { return {m.display.mode, m.display.active_page}; }

void set_video_mode(pc& m, std::int16_t mode) {
    screen_model& display = m.display;
    // Only the two modes the system draws in exist here; any other request
    // (the start-up mode is always one of them) falls back to text.
    display.mode = mode == GRAPHICS_MODE ? GRAPHICS_MODE : TEXT_MODE;
    display.active_page = 0;
    std::memset(display.chars, ' ', sizeof display.chars);
    std::memset(display.attrs, BLANK_ATTRIBUTE, sizeof display.attrs);
    std::memset(display.text_written, 0, sizeof display.text_written);
    std::memset(display.pixels, 0, sizeof display.pixels);
    for (auto& cursor : display.cursor) cursor = {0, 0};
    display.cursor_start = DEFAULT_CURSOR_START;
    display.cursor_end = DEFAULT_CURSOR_END;
}

void set_cursor_shape(pc& m, std::int16_t start_line, std::int16_t end_line) {
    m.display.cursor_start = start_line;
    m.display.cursor_end = end_line;
}

void set_cursor_pos(pc& m, std::int16_t page, std::int16_t row, std::int16_t column) {
    m.display.cursor[page_index(page)] = {row, column};
}

cursor_pos get_cursor_pos(const pc& m, std::int16_t page) { return m.display.cursor[page_index(page)]; }

void write_char_attr(pc& m, std::int16_t page, std::uint8_t character, std::uint8_t attribute, std::int16_t count) {
    screen_model& display = m.display;
    const cursor_pos at = display.cursor[page_index(page)];
    int cell = at.row * TEXT_COLUMNS + at.column;
    for (int k = 0; k < count; ++k, ++cell) {
        const int row = cell / TEXT_COLUMNS;
        const int column = cell % TEXT_COLUMNS;
        // Cells off the screen (a negative position or past row 24) are dropped.
        if (cell < 0 || row >= TEXT_ROWS) continue;
        display.chars[row][column] = character;
        display.attrs[row][column] = attribute;
        if (display.mode == GRAPHICS_MODE) {
            display.text_written[row][column] = true;
            draw_glyph_cell(display, row, column, character);
        }
    }
}

key_press read_key(pc& m) { return m.host->wait_key(m.display); }

system_date get_system_date(pc& m) { return m.host->today(); }
