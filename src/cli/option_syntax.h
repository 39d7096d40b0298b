// The command line's syntax: every option of the program and of each
// command declared with its help line and the field its value is typed
// into, and the arguments read against them. Nothing is judged here; what a
// value must be is option_judging's. The one unit that includes the option
// library (CLI11), whose header costs seconds to compile.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <vector>

#include "cli/command_table.h"

// Every value as it was typed: each refusal then names the option and what
// it wants in this program's words, not the option library's.
struct typed_options {
    std::string today;
    std::string keys;
    std::string dump;
    std::string png;
    std::string size;
    std::string graphics;
    std::string picture_limit;
    std::string format = "text";
    std::string width;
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
    // Names of the people book, standing for --name and --birth, and for
    // --with and --with-name.
    std::optional<std::string> person;
    std::optional<std::string> with_person;
    std::string chart_png;                 // chart --png
    bool version = false;
    // The people commands: the NAME of add, remove and default, add
    // --replace and default --none.
    std::optional<std::string> book_name;
    bool replace = false;
    bool no_default = false;
    // critical --alarm, as often as given; remind --notify and install --at.
    std::vector<std::string> alarms;
    bool notify = false;
    std::string at;
};

// What reading the arguments found, before any value is judged.
struct read_command_line {
    typed_options typed;
    const command_entry* command = nullptr;  // the command given, if any
    const people_entry* people = nullptr;    // with people: its command, if any
    const remind_entry* remind = nullptr;    // with remind: its command, if any
    // Options given a value, by name: those the program took (a command
    // falls through to it with the program's own options), and those the
    // command took itself.
    std::vector<std::string> program_given;
    std::vector<std::string> command_given;
    // Of program_given, the options the command given has no use for
    // (--today, --help and --version apart), in the order declared.
    std::vector<std::string> unused_by_command;
    std::vector<std::string> extras;  // what the parser did not recognise
    bool help_asked = false;
    std::string help_text;  // of the program, or of the command given
    std::string refusal;    // the parser's own, in this program's words
};

// Options take both the `--opt value` and the `--opt=value` form; a
// repeated option keeps its last value.
read_command_line read_options(int argc, const char* const* argv);
