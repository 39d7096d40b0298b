// The interactive frontend: shows the screen model in the user's terminal
// through ncurses and takes the keys from it.
#pragma once

#include "host/options.h"

// Exit status: the program's own, or 2 when the terminal cannot be used.
int run_in_terminal(const options& given);
