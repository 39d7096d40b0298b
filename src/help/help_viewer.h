// Folder src/help: entry 8, the paged help text. Uses dialog, console.
//
// Menu entry 8: the paged help text.
#pragma once

#include <cstdint>

// The help file, by its DOS name; the host decides where it is found.
inline constexpr char HELP_FILE_NAME[] = "ZORHELP.HLP";

// Pages through the help file 20 lines at a time until it ends or X is
// pressed; says so over the menu when the file cannot be opened.
void show_help(std::int16_t page);
