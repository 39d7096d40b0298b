// Folder src/script: scripted runs (key files, key scripts, the runner, the
// screen dump). Uses pictures, keys, os, machine.
//
// Runs the program on keys read from a file instead of the keyboard, with
// no terminal at all; optionally dumps the screen at the end.
#pragma once

#include <optional>
#include <string>

#include "console/platform.h"
#include "machine/machine.h"
#include "pictures/picture_size.h"

// What the command line gives a scripted run.
struct script_settings {
    std::string keys_path;                 // "-" for standard input
    std::optional<std::string> dump_path;  // the screen as text (and PATH.pbm)
    std::optional<std::string> png_path;   // the screen as a picture ("-" for standard output)
    picture_size png_size;                 // a graphics screen's picture scaled to this; {} 640x200
    std::optional<system_date> today;      // the clock's date when not given
};

// Runs the program on the machine, with the keys of the file as its
// keyboard (the help file found as os/help_files.h says). Exit status: the
// program's own at its end, 3 when the keys ran out first, 2 when the key
// file cannot be read or understood, 4 when the dump asked for could not be
// written (os/exit_status.h).
int run_with_key_script(const script_settings& given, machine& m, program_body program);
