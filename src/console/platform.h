// Folder src/console: the emulated PC (screen model, keyboard, clock), text
// output and line input. Uses nothing.
//
// The nine platform operations: the PC's video, keyboard and date services,
// here realised over the emulated screen model and a host that supplies keys
// and today's date. No other code of the system reaches the screen, the
// keyboard or the clock.
#pragma once

#include <cstdint>

#include "console/screen_model.h"

struct key_press {
    std::uint8_t character;
    std::uint8_t scan;
};

struct system_date {
    std::int16_t day;
    std::int16_t month;
    std::int16_t year;
};

struct video_state {
    std::int16_t mode;
    std::int16_t page;
};

// What the host provides: the keyboard and the calendar clock. wait_key
// is handed the screen so the host can show it before it blocks.
struct console_host {
    virtual key_press wait_key(const screen_model& screen) = 0;
    virtual system_date today() = 0;

  protected:
    ~console_host() = default;
};

// Plugs a host in and resets the display to a cleared text screen. The
// host must outlive every later platform call.
void attach_console_host(console_host& host);

// The display the platform operations maintain, for hosts and tests.
const screen_model& current_screen();

video_state get_video_state();
void set_video_mode(std::int16_t mode);
void set_cursor_shape(std::int16_t start_line, std::int16_t end_line);
void set_cursor_pos(std::int16_t page, std::int16_t row, std::int16_t column);
cursor_pos get_cursor_pos(std::int16_t page);
void write_char_attr(std::int16_t page, std::uint8_t character, std::uint8_t attribute, std::int16_t count);
key_press read_key();
system_date get_system_date();

// The emulated adapter's memory: the one piece of hardware state, written
// by the platform operations alone. It is declared here only so that
// put_pixel, which the charts call for every pixel, is inlined.
namespace platform_state {
extern screen_model display;
}

// A pixel in colour 0 or 1 (only the lowest bit counts); outside graphics
// mode or off the screen it is dropped.
inline void put_pixel(std::int16_t y, std::int16_t x, std::int16_t colour) {
    screen_model& display = platform_state::display;
    if (display.mode != GRAPHICS_MODE) return;
    if (x < 0 || x >= GRAPHICS_WIDTH || y < 0 || y >= GRAPHICS_HEIGHT) return;
    const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
    if (colour & 1)
        display.pixels[y][x / 8] |= bit;
    else
        display.pixels[y][x / 8] &= static_cast<std::uint8_t>(~bit);
}
