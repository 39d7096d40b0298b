/*
 * Makes the unit name, the service and timer texts and the crontab line of a reminder, and reads
 * installed reminders back from a folder. The writers and installed_reminders share the name
 * prefix, the header line and the two keys, so a change to one of these also decides which
 * existing units are still recognised. Nothing here writes a file or runs a command: the texts go
 * back to the caller.
 */
#include "reminders/unit_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "book/name_text.h"
#include "calendar/time_of_day.h"

namespace {

constexpr std::string_view UNIT_PREFIX = "zorvantic-remind";
constexpr std::size_t MOST_SLUG_CHARACTERS = 32;
// The key systemd leaves alone (X- keys are the user's) that names the
// person, so that list reads it back without parsing the command line.
constexpr std::string_view PERSON_KEY = "X-Zorvantic-Person=";
// Every day at the time that follows; installed_reminders takes the five characters after this key
// as that time.
constexpr std::string_view CALENDAR_KEY = "OnCalendar=*-*-* ";

std::uint32_t fnv1a(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) {
        // Without the cast a signed char would spread its sign bit, 0xC3 becoming 0xFFFFFFC3, and
        // names beyond ASCII would hash differently from one platform to another. The
        // multiplication wraps at 32 bits by design.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string description(const reminder_setup& setup) {
    std::string who = setup.person ? *setup.person : EVERYONE_IN_THE_BOOK;
    // Description expands specifiers: a % of the name stays a %.
    std::string escaped;
    for (const char c : who) escaped += c == '%' ? "%%" : std::string(1, c);
    return "Zorvantic: tell of the critical days of " + escaped + ", at " + clock_text(setup.at_minute);
}

// Both units open with this exact text, and a timer that does not begin with it is not listed, so
// new wording would hide units already installed.
std::string header() { return "# Written by zorvantic remind install; zorvantic remind uninstall removes it.\n"; }

std::string sh_quoted(std::string_view word) {
    std::string out = "'";
    // Nothing is special inside single quotes but the quote itself, so it closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : word) out += c == '\'' ? "'\\''" : std::string(1, c);
    return out + "'";
}

// A unit's text: only a regular file of a unit's size is read, so that no
// FIFO or device someone put in the folder under a unit's name holds list up.
constexpr std::size_t MOST_UNIT_BYTES = 64 * 1024;
std::optional<std::string> file_text(const std::string& path) {
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > MOST_UNIT_BYTES)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of the line starting with `key`, if one does.
std::optional<std::string> value_of(const std::string& text, std::string_view key) {
    std::istringstream lines(text);
    // The first matching line wins, and the key must stand at its very start.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    return std::nullopt;
}

}  // namespace

std::string user_unit_folder(const char* config_home, const char* home) {
    // A relative path counts as unset and falls through to the home folder; "" means that neither
    // was usable.
    if (config_home != nullptr && config_home[0] == '/') return std::string(config_home) + "/systemd/user";
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/systemd/user";
    return "";
}

std::string reminder_unit_name(const std::optional<std::string>& person) {
    if (!person) return std::string(UNIT_PREFIX);
    // Normalised first, so that a name typed with composed or with combining accents gives the
    // same unit.
    const std::string name = nfc(*person);
    std::string slug;
    for (const char c : name) {
        // The cut affects only the readable part: the hash below covers the whole name and tells
        // apart people whose slugs are equal. "Ann Lee" gives annlee, then the hash; a name
        // without ASCII letters or digits gives the hash alone.
        if (slug.size() == MOST_SLUG_CHARACTERS) break;
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) slug += c;
        else if (c >= 'A' && c <= 'Z') slug += static_cast<char>(c - 'A' + 'a');
    }
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(fnv1a(name)));
    return std::string(UNIT_PREFIX) + "-" + (slug.empty() ? "" : slug + "-") + hash;
}

std::string systemd_quoted(std::string_view word, bool in_command_line) {
    std::string out = "\"";
    for (const char c : word) {
        if (c == '\\' || c == '"') out += '\\';
        if (c == '%') out += '%';
        // systemd expands variables in command lines, so a $ is doubled only there: a%b$c becomes
        // "a%%b$$c" in ExecStart and "a%%b$c" elsewhere.
        if (c == '$' && in_command_line) out += '$';
        out += c;
    }
    return out + "\"";
}

// Undoes systemd_quoted, given the same in_command_line; text that function could not have closed
// or escaped properly gives nullopt.
std::optional<std::string> systemd_unquoted(std::string_view quoted, bool in_command_line) {
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    quoted = quoted.substr(1, quoted.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        const bool doubled = c == '%' || (c == '$' && in_command_line);
        if (c == '\\' || doubled) {
            // An escape with nothing after it means the last quote was itself escaped, so the word
            // never ended.
            if (i + 1 == quoted.size()) return std::nullopt;
            if (doubled && quoted[i + 1] != c) return std::nullopt;
            ++i;
        } else if (c == '"') {
            return std::nullopt;
        }
        out += quoted[i];
    }
    return out;
}

std::string service_text(const reminder_setup& setup) {
    std::string out = header() + "[Unit]\nDescription=" + description(setup) + "\n";
    if (setup.person) out += std::string(PERSON_KEY) + systemd_quoted(*setup.person, false) + "\n";
    out += "\n[Service]\nType=oneshot\n";
    // The assignment is quoted as a whole, so a folder with spaces stays one value; a null or
    // relative folder is left out.
    if (setup.data_home != nullptr && setup.data_home[0] == '/')
        out += "Environment=" + systemd_quoted(std::string("XDG_DATA_HOME=") + setup.data_home, false) + "\n";
    out += "ExecStart=";
    for (std::size_t i = 0; i < setup.command.size(); ++i)
        out += (i == 0 ? "" : " ") + systemd_quoted(setup.command[i], true);
    return out + "\n";
}

// No Unit= line is written, so systemd starts the service of the same name: both files must share
// the name from reminder_unit_name.
std::string timer_text(const reminder_setup& setup) {
    // Persistent: a time missed while the machine was off is told at the
    // next start, once.
    return header() + "[Unit]\nDescription=" + description(setup) + "\n\n[Timer]\n" + std::string(CALENDAR_KEY) +
           clock_text(setup.at_minute) + ":00\nPersistent=true\n\n[Install]\nWantedBy=timers.target\n";
}

std::string crontab_line(const reminder_setup& setup) {
    // cron wants the minute before the hour: 510 gives "30 8 * * *".
    std::string out = std::to_string(setup.at_minute % 60) + " " + std::to_string(setup.at_minute / 60) + " * * *";
    if (setup.data_home != nullptr && setup.data_home[0] == '/')
        out += " XDG_DATA_HOME=" + sh_quoted(setup.data_home);
    for (const std::string& word : setup.command) out += " " + sh_quoted(word);
    // cron ends the command at a bare %.
    std::string escaped;
    // Done last, over the finished line, so that the data folder and every command word are
    // covered.
    for (const char c : out) escaped += c == '%' ? "\\%" : std::string(1, c);
    return escaped;
}

std::vector<installed_reminder> installed_reminders(const std::string& folder) {
    std::vector<installed_reminder> found;
    DIR* directory = opendir(folder.c_str());
    // A folder that cannot be opened counts as holding no reminders.
    if (directory == nullptr) return found;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        const std::string_view suffix = ".timer";
        if (name.rfind(UNIT_PREFIX, 0) == 0 && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name.substr(0, name.size() - suffix.size()));
    }
    closedir(directory);
    // readdir promises no order; sorting keeps the list the same from call to call.
    std::sort(names.begin(), names.end());
    for (const std::string& unit : names) {
        const std::optional<std::string> timer = file_text(folder + "/" + unit + ".timer");
        const std::optional<std::string> service = file_text(folder + "/" + unit + ".service");
        // A reminder needs both of its files; half a pair is passed over, as is a timer with
        // another beginning.
        if (!timer || !service || timer->find(header()) != 0) continue;
        installed_reminder reminder;
        reminder.unit = unit;
        const std::optional<std::string> at = value_of(*timer, CALENDAR_KEY);
        // Drops the seconds: "08:30:00" is read as "08:30".
        const std::optional<int> minute = at ? minute_of_day(at->substr(0, 5)) : std::nullopt;
        if (!minute) continue;
        reminder.at_minute = *minute;
        // A service without this key is the one for everyone, so person is not set. The false
        // matches how service_text quoted the name.
        if (const std::optional<std::string> person = value_of(*service, PERSON_KEY))
            reminder.person = systemd_unquoted(*person, false);
        found.push_back(reminder);
    }
    return found;
}
