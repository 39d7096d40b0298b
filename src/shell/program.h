// Folder src/shell: the program's top, the start-up dialog and the menu. Uses
// every entry.
//
// The whole life of the program: the start-up dialog that fills the
// machine's person (or the answers given beforehand), the menu, and giving
// the screen back in the mode it was found in.
#pragma once

#include "calendar/date.h"
#include "console/text_io.h"
#include "machine/machine.h"

// The start-up dialog's answers given beforehand: the name as input_line
// would have stored it, both dates accepted by the prompts' rules.
struct startup_answers {
    line_buffer name;
    date_rec birth;
    date_rec start;
};

// Runs the program on a machine whose host is plugged in: with `answers`,
// it takes them instead of asking and opens straight on the menu. Returns
// 0 once the exit is confirmed.
int run_program(machine& m, const startup_answers* answers = nullptr);
