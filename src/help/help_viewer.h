// Folder src/help: entry 8, the paged help text. Uses dialog, machine, texts,
// console.
//
// Menu entry 8: the paged help text.
#pragma once

#include <cstdint>

#include "texts/text_table.h"
#include "machine/machine.h"

// The help file, by its DOS name; the host decides where it is found. Each
// language has its own file: help_file_name(in) is that language's, the Russian
// one, which the program run with no option opens, HELP_FILE_NAME.
const char* help_file_name(language in);
inline constexpr const char* HELP_FILE_NAME =
    TEXT_TABLE[static_cast<int>(text_id::help_file_name)].by_language[static_cast<int>(language::russian)].c_str();

// Pages through the help file 20 lines at a time until it ends or X is
// pressed; says so over the menu when the file cannot be opened.
void show_help(machine& m, std::int16_t page);
