// Folder src/shell: the program's top, the start-up dialog and the menu. Uses
// every entry.
//
// The whole life of the program: the start-up dialog that fills the
// machine's person (or the answers given beforehand, m.answers), the menu,
// and giving the screen back in the mode it was found in.
#pragma once

#include "machine/machine.h"

// Runs the program on a machine whose host is plugged in. Returns 0 once
// the exit is confirmed.
int run_program(machine& m);
