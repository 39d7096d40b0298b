// Folder src/terminal: the interactive frontend over curses, by job: the
// session (set-up and restore, signals), the screen (frame writer, the
// picture on a terminal, the probe and what the environment says of the
// terminal), the key loop, and the host that joins them. Uses pictures,
// keys, os, machine.
//
// The interactive frontend: shows the screen model in the user's terminal
// through curses and takes the keys from it.
#pragma once

#include <optional>

#include "console/platform.h"
#include "machine/machine.h"
#include "pictures/graphics_mode.h"
#include "terminal/terminal_identity.h"
#include "terminal/terminal_picture.h"

// What the command line may choose for a terminal run, and what it is known by.
struct terminal_settings {
    graphics_mode graphics = graphics_mode::automatic;
    std::optional<system_date> today;  // the clock's date when not given
    // The largest sixel image of a terminal that does not answer
    // XTSMGRAPHICS (--picture-limit).
    pixel_limit untold_sixel_limit = UNTOLD_SIXEL_LIMIT;
    terminal_environment environment;
};

// Runs the program on the machine, with the terminal as its host (keys,
// today, and the help file found as os/help_files.h says). Exit status: the
// program's own; 2 when there is no terminal or it cannot be used (message
// on standard error); 128 + the signal number when Ctrl-C (as SIGINT, 130),
// SIGINT, SIGTERM or SIGHUP ended it. The terminal is left in the modes it
// was found in.
int run_in_terminal(const terminal_settings& given, machine& m, program_body program);
