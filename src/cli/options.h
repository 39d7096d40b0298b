// Folder src/cli: main, the options, the person given on the command line
// (typed, or named from the people book).
// Uses every folder; nothing uses it.
//
// Command-line options. With none, the program runs in the terminal exactly
// as the system defines it.
#pragma once

#include <string>

#include "cli/option_values.h"

// Options take both the `--opt value` and the `--opt=value` form; a
// repeated option keeps its last value. The options are declared and the
// arguments read against them (option_syntax), then judged (option_judging).
// The environment's settings are given by the caller: ZORVANTIC_LANGUAGE
// and ZORVANTIC_PICTURE_LIMIT.
parsed_options parse_options(int argc, const char* const* argv, const char* language_variable = nullptr,
                             const char* picture_limit_variable = nullptr);

// What standard error gets for a refused command line: one line, so a
// script's log keeps the reason next to the command, made printable, and
// pointing to the help of the command (or of the program, for "").
std::string refusal_line(const std::string& error, const std::string& command);
