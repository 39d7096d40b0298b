// Folder src/console: the emulated PC (screen model, keyboard, clock, disk),
// text output and line input, the PC key codes, glyphs as UTF-8. Uses
// nothing.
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

// What read_byte gives besides a byte 0..255.
inline constexpr int FILE_END = -1;    // no byte left
inline constexpr int FILE_ERROR = -2;  // the read failed

struct video_state {
    std::int16_t mode;
    std::int16_t page;
};

// What the host provides: the keyboard, the calendar clock and the disk
// that holds the help file. wait_key is handed the screen so the host can
// show it before it blocks. A run that ends before the program does ends
// inside wait_key: a host whose keys run out (a key file, a test's or a
// fuzz target's list) or whose user quits (a signal in the terminal)
// throws from it, and the runner that plugged the host in catches it and
// gives the status. The program itself never sees that end; the page's
// host never ends a run so, as a closed page takes the program with it.
// A host without files (a test screen, a chart drawn for a picture) keeps
// the default file calls: nothing is found.
struct console_host {
    virtual key_press wait_key(const screen_model& screen) = 0;
    virtual system_date today() = 0;

    // True when a readable file of that DOS name was found and opened. One
    // file is open at a time; opening another closes the first.
    virtual bool open_read(const char* /*dos_name*/) { return false; }
    // The next byte, or FILE_END / FILE_ERROR.
    virtual int read_byte() { return FILE_END; }
    virtual void close() {}

  protected:
    ~console_host() = default;
};

// The emulated PC: the video adapter's memory and the host behind its
// keyboard, clock and disk. The platform operations are the only code that
// writes the display; the program's own state (the person, the pen, the
// language) is in the machine record that extends this one
// (machine/machine.h).
struct pc {
    screen_model display;
    console_host* host = nullptr;
    bool file_open = false;  // a file of the host's is open for reading
};

// Plugs a host in and resets the display to a cleared text screen. The
// host must outlive every later platform call on this PC.
void attach_console_host(pc& m, console_host& host);

video_state get_video_state(const pc& m);
void set_video_mode(pc& m, std::int16_t mode);
void set_cursor_shape(pc& m, std::int16_t start_line, std::int16_t end_line);
void set_cursor_pos(pc& m, std::int16_t page, std::int16_t row, std::int16_t column);
cursor_pos get_cursor_pos(const pc& m, std::int16_t page);
void write_char_attr(pc& m, std::int16_t page, std::uint8_t character, std::uint8_t attribute, std::int16_t count);
key_press read_key(pc& m);
system_date get_system_date(pc& m);

// A pixel in colour 0 or 1 (only the lowest bit counts); outside graphics
// mode or off the screen it is dropped. Inline: the charts call it for
// every pixel.
inline void put_pixel(pc& m, std::int16_t y, std::int16_t x, std::int16_t colour) {
    screen_model& display = m.display;
    if (display.mode != GRAPHICS_MODE) return;
    if (x < 0 || x >= GRAPHICS_WIDTH || y < 0 || y >= GRAPHICS_HEIGHT) return;
    const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
    if (colour & 1)
        display.pixels[y][x / 8] |= bit;
    else
        display.pixels[y][x / 8] &= static_cast<std::uint8_t>(~bit);
}
