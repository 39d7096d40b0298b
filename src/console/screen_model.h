// The emulated PC display: what the video adapter holds, and nothing about
// how a host shows it. The host reads it to draw; the platform operations
// are the only code that writes it.
#pragma once

#include <cstdint>

inline constexpr int TEXT_COLUMNS = 80;
inline constexpr int TEXT_ROWS = 25;
inline constexpr int GRAPHICS_WIDTH = 640;
inline constexpr int GRAPHICS_HEIGHT = 200;
inline constexpr int GRAPHICS_ROW_BYTES = GRAPHICS_WIDTH / 8;
inline constexpr int DISPLAY_PAGES = 8;

inline constexpr std::int16_t TEXT_MODE = 3;
inline constexpr std::int16_t GRAPHICS_MODE = 6;

inline constexpr std::uint8_t BLANK_ATTRIBUTE = 7;

// Any cursor start line with bit 5 set hides the cursor.
inline constexpr std::int16_t CURSOR_HIDDEN_BIT = 0x20;
inline constexpr std::int16_t DEFAULT_CURSOR_START = 6;
inline constexpr std::int16_t DEFAULT_CURSOR_END = 7;

struct cursor_pos {
    std::int16_t row;
    std::int16_t column;
};

struct screen_model {
    std::int16_t mode = TEXT_MODE;
    std::int16_t active_page = 0;
    // Text cells: the code page 866 byte and its attribute. In graphics mode
    // the character is kept too, and text_written marks the 8x8 cells that a
    // character was written into since the mode was set, so a host can show
    // text as text rather than as pixels.
    std::uint8_t chars[TEXT_ROWS][TEXT_COLUMNS];
    std::uint8_t attrs[TEXT_ROWS][TEXT_COLUMNS];
    bool text_written[TEXT_ROWS][TEXT_COLUMNS];
    // Graphics mode 6: one bit per pixel, most significant bit leftmost.
    std::uint8_t pixels[GRAPHICS_HEIGHT][GRAPHICS_ROW_BYTES];
    cursor_pos cursor[DISPLAY_PAGES];
    std::int16_t cursor_start = DEFAULT_CURSOR_START;
    std::int16_t cursor_end = DEFAULT_CURSOR_END;
};

inline bool cursor_visible(const screen_model& screen) {
    return (screen.cursor_start & CURSOR_HIDDEN_BIT) == 0;
}

inline bool pixel_at(const screen_model& screen, int x, int y) {
    return (screen.pixels[y][x / 8] >> (7 - x % 8)) & 1;
}
