// Runs the program on keys read from a file instead of the keyboard, with
// no terminal at all; optionally dumps the screen at the end.
#pragma once

#include "host/options.h"

// Exit status: the program's own at its end, 3 when the keys ran out first,
// 2 when the key file cannot be read or understood, 4 when the dump asked
// for could not be written (host/exit_status.h).
int run_with_key_script(const options& given);
