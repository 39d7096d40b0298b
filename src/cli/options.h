// Folder src/cli: main, the options, the person given on the command line
// (typed, or named from the people book).
// Uses every folder; nothing uses it.
//
// Command-line options. With none, the program runs in the terminal exactly
// as the system defines it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "commands/batch_request.h"
#include "commands/people_request.h"
#include "console/platform.h"
#include "pictures/graphics_mode.h"
#include "pictures/picture_size.h"
#include "texts/language.h"

struct options {
    std::optional<std::string> keys_path;  // --keys FILE ("-" for standard input)
    std::optional<std::string> dump_path;  // --dump PATH
    std::optional<std::string> png_path;   // --png PATH ("-" for standard output)
    picture_size png_size;                 // --size WxH or 4:3, of --png and chart --png
    graphics_mode graphics = graphics_mode::automatic;  // --graphics MODE
    // --picture-limit WxH, else ZORVANTIC_PICTURE_LIMIT: the largest sixel
    // image of a terminal that does not tell it; {} for the usual guess.
    picture_size picture_limit;
    std::optional<system_date> today;      // --today YYYY-MM-DD
    // --language, else ZORVANTIC_LANGUAGE; never the locale, so the program
    // with neither is the Russian one whatever the host's settings.
    language screen_language = language::russian;
    bool show_help = false;
    bool show_version = false;

    // The start-up dialog's answers (--name, --birth, --start) or a
    // command's person, as typed: dates are judged once today is known.
    std::optional<std::string> name;
    std::optional<std::string> birth;
    std::optional<std::string> start;

    // --person and --with-person: names of the people book, standing for
    // --name and --birth, and for --with and --with-name.
    std::optional<std::string> person;
    std::optional<std::string> with_person;

    batch_command command = batch_command::none;
    std::optional<std::string> with;       // compat, chart: the second birth date
    std::optional<std::string> with_name;  // chart: the second name
    std::int64_t days = 0;                 // critical, values: days from the start
    std::int16_t min_critical = 1;         // critical
    output_format format = output_format::text;
    std::string chart_png_path;            // chart --png
    int chart_width = 0;                   // chart --width (columns of the text), 0 for 80
    // people: what it is asked (add's birth date is judged once today is
    // known, from `birth`; the book's place is the caller's).
    people_request people;
};

struct parsed_options {
    options values;
    std::string error;      // empty when the command line is good
    std::string help_text;  // the --help text, when show_help is set
    std::string help_command;  // the command whose help a refusal points to ("" for the program)
};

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
