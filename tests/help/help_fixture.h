// An in-memory help file for the viewer tests: the scripted console's own
// memory_file (support/scripted_console.h), served as the help file.
#pragma once

#include "support/scripted_console.h"
