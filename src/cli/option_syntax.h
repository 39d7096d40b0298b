// Declaring the command line: every option of the program and of each
// command, its help line and the field its value is typed into. Nothing is
// judged here; what a value must be is option_judging's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "cli/command_table.h"

namespace CLI {
class App;
}

// Every value as it was typed: each refusal then names the option and what
// it wants in this program's words, not the option library's.
struct typed_options {
    std::string today;
    std::string keys;
    std::string dump;
    std::string png;
    std::string size;
    std::string graphics;
    std::string format = "text";
    std::string days;
    std::string min;
    std::string language;
    // The start-up dialog's answers or a command's person: dates are judged
    // once today is known.
    std::optional<std::string> name;
    std::optional<std::string> birth;
    std::optional<std::string> start;
    std::optional<std::string> with;       // compat, chart: the second birth date
    std::optional<std::string> with_name;  // chart: the second name
    std::string chart_png;                 // chart --png
    bool version = false;
};

// The commands' own parsers, in the order of COMMANDS.
struct command_parsers {
    CLI::App* of[std::size(COMMANDS)];
};

// The program's options and its commands declared on `app`, each bound to
// its field of `typed`, which must outlive the parse.
command_parsers declare_options(CLI::App& app, typed_options& typed);
