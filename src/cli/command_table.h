// The screenless commands as the command line knows them: each one's name,
// its help's words and the output formats it writes, stated once for the
// options it declares and the judging of what was given.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/batch_request.h"
#include "commands/people_request.h"
#include "commands/remind_request.h"

struct command_entry {
    batch_command command;
    const char* name;
    const char* summary;  // the line of the program's help
    const char* written;  // what status 4 says could not be written
    // The --format values it takes, "text" first as the default; empty past
    // the last.
    std::array<std::string_view, 4> formats;
    const char* language_what;  // what its --language chooses the language of
    std::int64_t default_days;  // of --days, where it takes it
};

// remind's days after today: tomorrow.
inline constexpr std::int64_t DEFAULT_REMIND_DAYS = 1;

inline constexpr command_entry COMMANDS[] = {
    {batch_command::critical, "critical", "the days on which at least --min cycles are critical", "the output",
     {"text", "csv", "json", "ics"}, "the text and the calendar", DEFAULT_CRITICAL_DAYS},
    {batch_command::triple, "triple", "the next day on which all three cycles are critical", "the output",
     {"text", "json"}, "the text", 0},
    {batch_command::values, "values", "the three cycles' values in percent, day by day", "the output",
     {"text", "csv", "json"}, "the text", DEFAULT_VALUES_DAYS},
    {batch_command::compat, "compat", "the compatibility percentages of two people", "the output", {"text", "json"},
     "the text", 0},
    {batch_command::chart, "chart", "the chart, in braille or as PNG (two people: --with)", "the picture or the text",
     {"text", "png"}, "the chart's labels", 0},
    // Its formats are those of people list; the book holds names and dates
    // alone, but --language is taken as on every command.
    {batch_command::people, "people", "the people book: add, list, remove, default", "the book or the output",
     {"text", "csv", "json"}, "the other commands' words", 0},
    {batch_command::remind, "remind", "the critical days from today; a daily reminder",
     "the lines, the notification or the units", {}, "the lines and the notification", DEFAULT_REMIND_DAYS},
};

// A command's own commands (people add, remind install): the action, its
// word and its line of the command's help.
template <typename Action>
struct action_entry {
    Action action;
    const char* name;
    const char* summary;
};

// The people book's own commands: zorvantic people add|list|remove|default.
using people_entry = action_entry<people_action>;

inline constexpr people_entry PEOPLE_ACTIONS[] = {
    {people_action::add, "add", "keep a person's birth date under a name"},
    {people_action::list, "list", "the people of the book, the default marked *"},
    {people_action::remove, "remove", "take a person out of the book"},
    {people_action::set_default, "default", "the person the program starts with"},
};

// remind's own commands beside telling: zorvantic remind install|uninstall|list.
using remind_entry = action_entry<remind_action>;

inline constexpr remind_entry REMIND_ACTIONS[] = {
    {remind_action::install, "install", "a daily reminder at --at, from a systemd user timer"},
    {remind_action::uninstall, "uninstall", "take away what install wrote"},
    {remind_action::list, "list", "the reminders installed"},
};

inline std::vector<std::string> format_names(const command_entry& entry) {
    std::vector<std::string> names;
    for (const std::string_view format : entry.formats)
        if (!format.empty()) names.emplace_back(format);
    return names;
}
