// Folder src/shell: the program's top, the start-up dialog and the menu. Uses
// every entry.
//
// The whole life of the program: the start-up dialog that fills `person`,
// the menu, and giving the screen back in the mode it was found in.
#pragma once

#include "calendar/date.h"
#include "console/text_io.h"

int run_program();

// The start-up dialog's answers given beforehand: the name as input_line
// would have stored it, both dates accepted by the prompts' rules.
struct startup_answers {
    line_buffer name;
    date_rec birth;
    date_rec start;
};

// From then on run_program takes these answers instead of asking and opens
// straight on the menu.
void answer_startup_dialog(const startup_answers& answers);
