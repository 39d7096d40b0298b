// Folder src/reminders: the daily reminder, kept by the desktop's own
// services: a systemd user timer and service, cron where there is no user
// manager, and the freedesktop notification service. Uses book, os,
// calendar and console.
//
// The reminder's two units as text, their names and where they live, and
// what a folder of them holds. Only text and files here; telling the user
// manager is user_manager's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whom a reminder with no person tells of, as its units and messages say.
inline constexpr const char* EVERYONE_IN_THE_BOOK = "every person of the people book";

// The units' folder: $XDG_CONFIG_HOME/systemd/user, or
// ~/.config/systemd/user when that is unset, empty or relative. "" when
// neither variable gives a place.
std::string user_unit_folder(const char* config_home, const char* home);

// What a reminder's units are called, without .service or .timer: one for
// every person of the book, "zorvantic-remind", and one per person, named
// from the letters and digits of the name and a hash of all of it, so any
// name of any script gives a short name systemd takes, the same each time.
std::string reminder_unit_name(const std::optional<std::string>& person);

// A word of a command line or a value as systemd reads it: in double
// quotes, a backslash and a quote escaped, % doubled (a specifier
// otherwise), and in a command line $ doubled (a variable otherwise).
std::string systemd_quoted(std::string_view word, bool in_command_line);
// Back from systemd_quoted; nullopt for a text it did not write.
std::optional<std::string> systemd_unquoted(std::string_view quoted, bool in_command_line);

// What the reminder runs, and for whom (none: every person of the book).
struct reminder_setup {
    std::vector<std::string> command;  // the program's absolute path first
    std::optional<std::string> person;
    int at_minute = 0;                 // after midnight, every day
    const char* data_home = nullptr;   // XDG_DATA_HOME as installed, passed on
};

std::string service_text(const reminder_setup& setup);
std::string timer_text(const reminder_setup& setup);

// The line of a crontab that runs the command at the same time, for a
// machine with no user manager: sh words in single quotes, % escaped.
std::string crontab_line(const reminder_setup& setup);

// A reminder found in the folder: its timer's name, its time and person.
struct installed_reminder {
    std::string unit;  // "zorvantic-remind-ivan-1a2b3c4d"
    int at_minute = 0;
    std::optional<std::string> person;
};
// In the order of their names; units this program did not write are not
// read.
std::vector<installed_reminder> installed_reminders(const std::string& folder);
