// The command line's values once judged: what the run was given, and what
// parsing the command line gives back. Records alone, for the judging that
// fills them and for what reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/batch_request.h"
#include "commands/people_request.h"
#include "commands/remind_request.h"
#include "formats/ics.h"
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
    std::vector<ics_alarm> alarms;         // critical --alarm
    // remind: what it is asked (its people are found once today and the
    // book are known).
    remind_request remind;
};

struct parsed_options {
    options values;
    std::string error;      // empty when the command line is good
    std::string help_text;  // the --help text, when show_help is set
    std::string help_command;  // the command whose help a refusal points to ("" for the program)
};
