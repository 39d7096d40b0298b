// The page as a frontend: it plugs its host into the machine, runs the
// program it is handed, shows the screen the program leaves and tells the
// page the program has ended.
#pragma once

#include <optional>

#include "console/platform.h"
#include "machine/machine.h"

// Returns the program's exit status.
int run_in_page(std::optional<system_date> fixed_today, machine& m, program_body program);
