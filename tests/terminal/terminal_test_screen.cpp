// Screens for the terminal frontend's tests that the program itself does
// not (yet) show, drawn with the platform operations and shown by the real
// frontend until a key is pressed:
//   terminal_test_screen bytes     every code page 866 byte, each in the
//                                  attribute of the same number
//   terminal_test_screen graphics  mode 6 with lines, a dot and text
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "console/platform.h"
#include "console/text_io.h"
#include "machine/machine.h"
#include "terminal/terminal_frontend.h"

namespace {

int every_byte(machine& m) {
    set_video_mode(m, TEXT_MODE);
    for (int byte = 0; byte < 256; ++byte) {
        set_cursor_pos(m, 0, static_cast<std::int16_t>(2 + byte / 16), static_cast<std::int16_t>(5 * (byte % 16)));
        write_char_attr(m, 0, static_cast<std::uint8_t>(byte), static_cast<std::uint8_t>(byte), 1);
    }
    set_cursor_pos(m, 0, 20, 40);
    read_key(m);
    return 0;
}

int graphics(machine& m) {
    set_video_mode(m, GRAPHICS_MODE);
    // A line through the top two pixel rows of text row 10...
    for (std::int16_t x = 0; x < GRAPHICS_WIDTH; ++x) put_pixel(m, 81, x, 1);
    // ...one pixel in the lower right block of cell (0, 0)...
    put_pixel(m, 7, 5, 1);
    // ...a full cell at column 79 of row 24...
    for (std::int16_t y = 192; y < 200; ++y)
        for (std::int16_t x = 632; x < 640; ++x) put_pixel(m, y, x, 1);
    // ...and text written over the line, which shows as text.
    put_text(m, 0, "Graph", 30, 10, ATTR_NORMAL);
    read_key(m);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    terminal_settings given;
    machine m;
    given.today = system_date{22, 12, 2026};
    // As the program's main hands it over.
    given.environment = {{std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"), std::getenv("XTERM_VERSION")},
                         std::getenv("NO_COLOR"),
                         std::getenv("LINES"),
                         std::getenv("COLUMNS")};
    if (argc == 2 && std::strcmp(argv[1], "bytes") == 0) return run_in_terminal(given, m, every_byte);
    if (argc == 2 && std::strcmp(argv[1], "graphics") == 0) return run_in_terminal(given, m, graphics);
    std::cerr << "usage: terminal_test_screen bytes|graphics\n";
    return 2;
}
