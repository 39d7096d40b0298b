// What the environment says of the terminal, and what follows from it
// before the terminal is asked anything.
#pragma once

#include <optional>

#include "pictures/graphics_mode.h"

struct terminal_identity {
    const char* term = nullptr;  // TERM
    const char* tmux = nullptr;  // TMUX
    const char* sty = nullptr;   // STY (screen)
    const char* xterm_version = nullptr;  // XTERM_VERSION, which xterm sets for what runs in it
};

// Inside tmux or screen: they answer the questions for themselves, pass
// no kitty picture on, and sixel only when built to.
bool inside_multiplexer(const terminal_identity& identity);

// Whether a sixel image leaves the cursor on its own last row, as xterm's
// do (xterm, not inside a multiplexer), rather than on the row below it,
// as the VT340's and most other terminals' do: the safe guess for a
// terminal not known, since an image kept off the last row shows whole in
// either.
bool cursor_stays_on_sixel_image(const terminal_identity& identity);

// What `auto` settles on without asking the terminal: half blocks on the
// Linux console, whose fonts have no braille; nullopt when the terminal
// (or the multiplexer) has to be asked.
std::optional<graphics_mode> graphics_mode_without_probe(const terminal_identity& identity);

// The environment a terminal run is known by, read by the caller: nothing
// under the frontend reads the environment itself. Each null when unset.
struct terminal_environment {
    terminal_identity identity;      // TERM, TMUX, STY, XTERM_VERSION
    const char* no_color = nullptr;  // NO_COLOR: no colours when set and not empty
    // LINES and COLUMNS, which curses would take over the window's own size.
    const char* lines_variable = nullptr;
    const char* columns_variable = nullptr;
};
