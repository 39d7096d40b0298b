// Every option of the command line, written once: its name, the form of its
// value, what a refusal says it wants, where it is taken and its help line
// there. The parser's declarations, every --help listing, the refusals of
// a value given wrong or not at all, and the list of the interactive
// program's own options all come from this table; the man page and the
// shells' completions are held to it by a test, command by command.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "cli/command_table.h"

// Where an option is taken: the program itself, a command, or one of the
// people commands.
enum option_scope : std::uint32_t {
    on_program = 1u << 0,
    on_critical = 1u << 1,
    on_triple = 1u << 2,
    on_values = 1u << 3,
    on_compat = 1u << 4,
    on_chart = 1u << 5,
    on_people = 1u << 6,
    on_people_add = 1u << 7,
    on_people_list = 1u << 8,
    on_people_remove = 1u << 9,
    on_people_default = 1u << 10,
    on_remind = 1u << 11,
    on_remind_install = 1u << 12,
    on_remind_uninstall = 1u << 13,
    on_remind_list = 1u << 14,
};

inline constexpr std::uint32_t ON_DAY_COMMANDS = on_critical | on_triple | on_values | on_chart;
inline constexpr std::uint32_t ON_COMMANDS = ON_DAY_COMMANDS | on_compat;
inline constexpr std::uint32_t ON_PERSON = on_program | ON_COMMANDS;

// The scope of a command of COMMANDS, and of a people command.
constexpr std::uint32_t scope_of(batch_command command) {
    switch (command) {
        case batch_command::critical: return on_critical;
        case batch_command::triple: return on_triple;
        case batch_command::values: return on_values;
        case batch_command::compat: return on_compat;
        case batch_command::chart: return on_chart;
        case batch_command::people: return on_people;
        case batch_command::remind: return on_remind;
        case batch_command::none: break;
    }
    return on_program;
}
constexpr std::uint32_t scope_of(people_action action) {
    switch (action) {
        case people_action::add: return on_people_add;
        case people_action::list: return on_people_list;
        case people_action::remove: return on_people_remove;
        case people_action::set_default: return on_people_default;
    }
    return on_people;
}
constexpr std::uint32_t scope_of(remind_action action) {
    switch (action) {
        case remind_action::install: return on_remind_install;
        case remind_action::uninstall: return on_remind_uninstall;
        case remind_action::list: return on_remind_list;
        case remind_action::tell: break;
    }
    return on_remind;
}

enum class option_id {
    today, keys, dump, png, size, graphics, picture_limit, name, birth, person, start, with, with_person, with_name,
    days, min, format, width, language, version, replace, no_default, alarm, notify, at,
};

// The help line of an option where it is taken. In the text, {formats}
// stands for the command's formats, {days} for its default day count,
// {language} for what its language chooses, {codes} for the language
// codes and {default_code} for the first.
struct option_help {
    std::uint32_t scopes;
    const char* text;
};

struct option_row {
    option_id id;
    const char* name;
    const char* value;  // the form of its value in the help ("DATE"); nullptr for a flag
    const char* wants;  // what a value must be, as a refusal says it ("1, 2 or 3")
    std::uint32_t scopes;
    // The interactive program's own: a command given it is told so.
    bool interactive;
    // The first whose scopes hold the scope asked is its help there.
    std::array<option_help, 4> help;
};

inline constexpr const char* DAYS_WANTED = "a whole number from 0 to 100000000";
inline constexpr const char* SIZE_WANTED = "WxH (each 1 to 8192) or 4:3";
inline constexpr const char* LIMIT_WANTED = "WxH, each 1 to 8192";
inline constexpr const char* WIDTH_WANTED = "a whole number of columns from 80 to 2048";
inline constexpr const char* ALARM_WANTED = "HH:MM, or -NdHH:MM for N days before (N from 1 to 365)";
inline constexpr const char* AT_WANTED = "a time of day as HH:MM, 00:00 to 23:59";

inline constexpr option_row OPTIONS[] = {
    {option_id::today, "--today", "YYYY-MM-DD", "a date as YYYY-MM-DD", on_program, false,
     {{{on_program, "take this date as today instead of the host's date"}}}},
    {option_id::keys, "--keys", "FILE", "a key file ('-' for standard input)", on_program, true,
     {{{on_program, "read the keys from FILE ('-' for standard input)\ninstead of the keyboard; no terminal is needed"}}}},
    {option_id::dump, "--dump", "PATH", "the path to write the screen to", on_program, true,
     {{{on_program, "with --keys: write the screen to PATH when the keys\n"
                    "run out or at exit (PATH.pbm too in graphics mode)"}}}},
    {option_id::png, "--png", "PATH", "the path to write the picture to", on_program | on_chart, true,
     {{{on_program, "with --keys: write the screen as a PNG picture to PATH\n"
                    "when the keys run out or at exit ('-' for standard\n"
                    "output; 640x200 for a chart, 640x400 for a text screen)"},
       {on_chart, "write the picture to FILE ('-' for stdout, not a\nterminal)"}}}},
    {option_id::size, "--size", "WxH", SIZE_WANTED, on_program | on_chart, true,
     {{{on_program, "with --png: the chart's picture scaled to WxH, or 4:3\nfor the 640x480 the PC's monitor showed"},
       {on_chart, "the picture scaled to WxH, or 4:3 for the 640x480\n"
                  "the PC's monitor showed (default: the exact 640x200)"}}}},
    {option_id::graphics, "--graphics", "MODE", "auto, kitty, sixel, braille or blocks", on_program, true,
     {{{on_program, "how the charts are shown: auto (ask the terminal),\n"
                    "kitty or sixel (the exact picture), braille, or\n"
                    "blocks (for fonts without braille); default auto"}}}},
    {option_id::picture_limit, "--picture-limit", "WxH", LIMIT_WANTED, on_program, true,
     {{{on_program, "the largest sixel image a terminal that does not\n"
                    "tell it draws (default 1000x1000, xterm's own, or\n"
                    "ZORVANTIC_PICTURE_LIMIT)"}}}},
    {option_id::name, "--name", "NAME", "a name", on_program | on_critical | on_chart | on_remind, false,
     {{{on_program, "answer the start-up dialog: the name (characters\n"
                    "32..127, at most 79); with --birth, the program\n"
                    "opens on the menu"},
       {on_critical, "the name the calendar's events carry (ics)"},
       {on_chart, "the first name of the compatibility chart"},
       {on_remind, "with --birth: the name the lines carry"}}}},
    {option_id::birth, "--birth", "DATE", "a date", ON_PERSON | on_people_add | on_remind, false,
     {{{ON_PERSON | on_remind, "the birth date, not after today"},
       {on_people_add, "the birth date, not after today: YYYY-MM-DD,\nD/M/YY or D/M/YYYY"}}}},
    {option_id::person, "--person", "NAME", "a name of the people book",
     ON_PERSON | on_remind | on_remind_install | on_remind_uninstall, false,
     {{{on_program | on_critical | on_chart,
        "a person of the people book: the name and birth\ndate, in place of --name and --birth"},
       {ON_PERSON, "a person of the people book: the birth date, in\nplace of --birth"},
       {on_remind | on_remind_install,
        "a person of the people book, in place of --birth\n(default: every person of the book)"},
       {on_remind_uninstall, "the person whose reminder to take away (default:\nthe one for every person)"}}}},
    {option_id::start, "--start", "DATE", "a date", on_program | ON_DAY_COMMANDS, false,
     {{{on_program | ON_DAY_COMMANDS, "the day counting starts from (default: today),\nnot before the birth date"}}}},
    {option_id::with, "--with", "DATE", "the second birth date", on_compat | on_chart, false,
     {{{on_compat, "the second person's birth date"},
       {on_chart, "draw the compatibility chart with this second\nbirth date"}}}},
    {option_id::with_person, "--with-person", "NAME", "a name of the people book", on_compat | on_chart, false,
     {{{on_compat, "a person of the people book, in place of --with"},
       {on_chart, "a person of the people book, in place of\n--with and --with-name"}}}},
    {option_id::with_name, "--with-name", "NAME", "a name", on_chart, false,
     {{{on_chart, "the second name of the compatibility chart"}}}},
    {option_id::days, "--days", "N", DAYS_WANTED, on_critical | on_values | on_remind | on_remind_install, false,
     {{{on_critical | on_values, "how many days from the start date, the start\nincluded (default {days}, at most 100000000)"},
       {on_remind | on_remind_install, "how many days after today to tell of as well\n(default {days}: today and tomorrow)"}}}},
    {option_id::min, "--min", "1|2|3", "1, 2 or 3", on_critical | on_remind | on_remind_install, false,
     {{{on_critical | on_remind | on_remind_install, "how many cycles must be critical: 1, 2 or 3\n(default 1)"}}}},
    {option_id::format, "--format", "FORMAT", "the name of an output format", ON_COMMANDS | on_people_list, false,
     {{{on_chart, "the output: {formats} (default text, or png\nwith --png)"},
       {ON_COMMANDS | on_people_list, "the output: {formats} (default text)"}}}},
    {option_id::width, "--width", "N", WIDTH_WANTED, on_chart, false,
     {{{on_chart, "the text's columns, 80 to 2048 (default 80);\nthe chart grows to keep the screen's shape"}}}},
    {option_id::language, "--language", "LANG", "ru or en", ON_PERSON | on_people | on_remind | on_remind_install, false,
     {{{on_program, "the language of the screens and their help: {codes}\n(default {default_code}, or ZORVANTIC_LANGUAGE)"},
       {ON_COMMANDS | on_people | on_remind | on_remind_install, "the language of {language}: {codes}\n(default {default_code}, or ZORVANTIC_LANGUAGE)"}}}},
    {option_id::version, "--version", nullptr, "", on_program, false, {{{on_program, "show the version and exit"}}}},
    {option_id::replace, "--replace", nullptr, "", on_people_add, false,
     {{{on_people_add, "change the date of a name already there"}}}},
    {option_id::no_default, "--none", nullptr, "", on_people_default, false,
     {{{on_people_default, "no default: the program asks at start-up"}}}},
    {option_id::alarm, "--alarm", "WHEN", ALARM_WANTED, on_critical, false,
     {{{on_critical, "with --format ics: an alarm on every event, at HH:MM\n"
                     "on the day, or -NdHH:MM N days before (-1d20:00);\n"
                     "give it again for more alarms"}}}},
    {option_id::notify, "--notify", nullptr, "", on_remind, false,
     {{{on_remind, "send the lines as a desktop notification too"}}}},
    {option_id::at, "--at", "HH:MM", AT_WANTED, on_remind_install, false,
     {{{on_remind_install, "the time of day to tell at, every day"}}}},
};

// The row of an option: the table is in the order of option_id.
constexpr const option_row& option(option_id id) { return OPTIONS[static_cast<std::size_t>(id)]; }
constexpr const char* option_name(option_id id) { return option(id).name; }

constexpr bool in_the_order_of_the_ids() {
    for (std::size_t i = 0; i < std::size(OPTIONS); ++i)
        if (static_cast<std::size_t>(OPTIONS[i].id) != i) return false;
    return true;
}
static_assert(in_the_order_of_the_ids(), "OPTIONS must list the options in the order of option_id");
