// The whole life of the program: the start-up dialog that fills `person`,
// the menu, and giving the screen back in the mode it was found in.
#pragma once

int run_program();
