#include "host/terminal_frontend.h"

#include <iostream>

int run_in_terminal(const options&) {
    std::cerr << "zorvantic: the terminal frontend is not built yet; use --keys FILE\n";
    return 2;
}
