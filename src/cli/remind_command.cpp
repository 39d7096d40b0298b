/*
 * Tells of the coming days for the people asked about, and installs, lists or takes away the
 * systemd user units that do so daily. judge_remind_people settles today and the people first;
 * run_remind then picks the action. An installed timer comes back through this same program:
 * install writes a remind command into the service, and that later run ends in tell_lines. The
 * units' folder and the name from reminder_unit_name tie install and uninstall together, so both
 * must derive them alike.
 */
#include "commands/output_fd.h"
#include "cli/remind_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "book/book.h"
#include "book/book_file.h"
#include "calendar/time_of_day.h"
#include "cli/book_people.h"
#include "cli/person_arguments.h"
#include "commands/remind_lines.h"
#include "formats/record_sink.h"
#include "os/exit_status.h"
#include "os/file_paths.h"
#include "os/safe_text.h"
#include "os/whole_files.h"
#include "reminders/notification.h"
#include "reminders/unit_files.h"
#include "reminders/user_manager.h"
#include "texts/language.h"

namespace {

void tell(const std::string& line) { std::cerr << "zorvantic: " << printable(line) << "\n"; }

// The program's own path, which the units run: the same program at the
// same place, whatever PATH the user manager has.
std::string running_program_path() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    // readlink writes no ending zero, so the length it returns bounds the string. An error (-1)
    // and an empty link both give "", which install refuses.
    return std::string(path, static_cast<std::size_t>(length));
}

// The folders install made, taken away once empty, up to the
// configuration folder itself; one that holds anything stays.
void remove_empty_folders(const std::string& folder) {
    const std::string user = folder;
    // For a folder ending in "/systemd/user" this is the part up to "/systemd". The order runs
    // from the inside out: the wants folder must go before the folder around it can be empty.
    const std::string systemd = folder.substr(0, folder.rfind('/'));
    rmdir((user + "/timers.target.wants").c_str());
    if (rmdir(user.c_str()) == 0) rmdir(systemd.c_str());
}

std::string who(const std::optional<std::string>& person) {
    return person ? quoted_echo(*person) : std::string(EVERYONE_IN_THE_BOOK);
}

int tell_lines(const remind_request& request) {
    const std::vector<std::string> lines = reminder_lines(request);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    record_sink sink(record_fd(STDOUT_FILENO));
    sink.add(text);
    // The text goes out before the notification, and a failed write ends the run without one.
    if (!sink.finish()) {
        tell("cannot write the output");
        return exit_status::write_failed;
    }
    // With no lines there is nothing to notify of, and pop_back below, which drops the last line's
    // newline, needs a text that is not empty.
    if (!request.notify || lines.empty()) return 0;
    text.pop_back();
    if (const std::string error = send_notification("Zorvantic", text); !error.empty()) {
        tell(error);
        return exit_status::write_failed;
    }
    return 0;
}

int install(const remind_request& request, const remind_environment& environment, const std::string& folder) {
    reminder_setup setup;
    setup.person = request.person;
    setup.at_minute = request.at_minute;
    setup.data_home = environment.data_home;
    const std::string program = running_program_path();
    if (program.empty()) {
        tell("cannot install the reminder: the program's own path cannot be read from /proc/self/exe");
        return exit_status::write_failed;
    }
    // Kept as separate arguments, not one line, so a name with a space stays one argument here.
    setup.command = {program, "remind"};
    if (request.person) setup.command.insert(setup.command.end(), {"--person", *request.person});
    // The request's choices are fixed at install time: 7 days and a minimum of 1 become "--days 7
    // --min 1" in each later run. The language is looked up by its enum value, so LANGUAGE_CODES
    // must keep the enum's order. The hour is not among the arguments, as it belongs to the timer.
    setup.command.insert(setup.command.end(),
                         {"--days", std::to_string(request.days), "--min", std::to_string(request.min_critical),
                          "--language", LANGUAGE_CODES[static_cast<int>(request.speaks)], "--notify"});
    const std::string unit = reminder_unit_name(request.person);
    if (std::string error; !make_folders(folder, error)) {
        tell("cannot install the reminder: " + error);
        return exit_status::write_failed;
    }
    // Both units or neither: a timer without its service would fail daily.
    const std::string error = write_whole_files(
        {{folder + "/" + unit + ".service", service_text(setup)}, {folder + "/" + unit + ".timer", timer_text(setup)}});
    if (!error.empty()) {
        tell("cannot write the reminder's units: " + error);
        return exit_status::write_failed;
    }
    std::cout << "the reminder for " << printable(who(request.person)) << " at " << clock_text(request.at_minute)
              << " is " << printable(folder + "/" + unit + ".timer") << "\n";
    // The reload comes first so that the manager knows the new files before it is asked to enable
    // one; if it fails, enable is not tried.
    if (ask_user_manager({"daemon-reload"}) && ask_user_manager({"enable", "--now", unit + ".timer"})) {
        std::cout << "enabled: systemctl --user list-timers shows it\n";
        return 0;
    }
    tell("no systemd user manager answered, so the timer is not enabled; to be told by cron instead, add the "
         "line below with crontab -e");
    // The units stay on disk and the status is 0: the user is left with a line for cron that does
    // the same work.
    std::cout << crontab_line(setup) << "\n";
    return 0;
}

int uninstall(const remind_request& request, const std::string& folder) {
    const std::string unit = reminder_unit_name(request.person);
    const std::string timer = folder + "/" + unit + ".timer";
    const std::string service = folder + "/" + unit + ".service";
    struct stat status = {};
    // Refused only when both files are missing, so a half-removed reminder can still be cleared.
    // lstat looks at the entry itself, so a link whose target is gone counts as present.
    if (lstat(timer.c_str(), &status) != 0 && lstat(service.c_str(), &status) != 0) {
        tell("no reminder is installed for " + who(request.person) + " (zorvantic remind list shows those that are)");
        return exit_status::usage_error;
    }
    // Asked while the unit files are still there, as systemctl reads them to find what to disable.
    // The answer is kept to decide on the reload below.
    const bool manager = ask_user_manager({"disable", "--now", unit + ".timer"});
    // What enable linked, when no manager was there to take it away.
    const std::string wanted = folder + "/timers.target.wants/" + unit + ".timer";
    if (lstat(wanted.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) unlink(wanted.c_str());
    for (const std::string& path : {timer, service})
        if (unlink(path.c_str()) != 0 && errno != ENOENT) {
            tell("cannot remove " + quoted_echo(path) + ": " + std::strerror(errno));
            return exit_status::write_failed;
        }
    // Reloaded after the files are removed, so that the manager forgets them.
    if (manager) ask_user_manager({"daemon-reload"});
    remove_empty_folders(folder);
    std::cout << "the reminder for " << printable(who(request.person)) << " is taken away\n";
    return 0;
}

int list(const std::string& folder) {
    std::string text;
    // A reminder without a person is the one for the whole book, and is shown so.
    for (const installed_reminder& reminder : installed_reminders(folder))
        text += clock_text(reminder.at_minute) + "  " + reminder.unit + ".timer  " +
                printable(reminder.person ? *reminder.person : EVERYONE_IN_THE_BOOK) + "\n";
    record_sink sink(record_fd(STDOUT_FILENO));
    sink.add(text);
    if (sink.finish()) return 0;
    tell("cannot write the output");
    return exit_status::write_failed;
}

}  // namespace

// Answers in two ways: the returned text refuses an option, while book_error tells of trouble with
// the people book. An empty return alone is therefore not success; the caller must look at both.
std::string judge_remind_people(const options& given, system_date today, const book_place& place,
                                remind_request& request, std::string& book_error) {
    request.today = today;
    // Neither needs the book, so a reminder can be taken away even after its person has left it.
    if (request.action == remind_action::uninstall || request.action == remind_action::list) return "";
    // install runs remind --person later: a name the book has not is
    // refused now, not every morning.
    if (given.person) {
        book_people found;
        book_error = take_book_people(given, place, found);
        if (!book_error.empty()) return "";
        if (request.action == remind_action::install) request.person = found.first;
        // Relies on take_book_people having filled first_birth whenever it reports no error.
        request.people = {{found.first, *found.first_birth}};
        return "";
    }
    // Without --person the reminder is for everyone: request.person stays unset, no name goes into
    // the command, and the book is read afresh at each run, so people added later are told of too.
    if (request.action == remind_action::install) return "";
    // A typed birth date needs no book at all. The name is optional, and only one that is not
    // empty is checked.
    if (given.birth) {
        date_rec birth = {};
        if (std::string refusal = judge_birth(*given.birth, today, birth); !refusal.empty()) return refusal;
        const std::string name = given.name.value_or("");
        if (!name.empty())
            if (std::string fault = name_fault(name); !fault.empty())
                return "--name: " + fault + ", not " + quoted_echo(name);
        request.people = {{name, birth}};
        return "";
    }
    if (place.path.empty()) {
        book_error = place.error;
        return "";
    }
    const book_reading reading = read_book(place.path);
    if (!reading.error.empty()) {
        book_error = reading.error;
        return "";
    }
    for (const book_person& person : people_of(reading.book)) request.people.push_back({person.name, person.birth});
    if (request.people.empty())
        book_error = "remind has nobody to tell of: the people book " + quoted_echo(place.path) +
                     " holds no one (zorvantic people add, or give --person or --birth)";
    return "";
}

int run_remind(const remind_request& request, const remind_environment& environment) {
    // Handled before the folder is sought, so telling works even where neither home variable gives
    // a place for units.
    if (request.action == remind_action::tell) return tell_lines(request);
    const std::string folder = user_unit_folder(environment.config_home, environment.home);
    if (folder.empty()) {
        tell("there is no place for the reminder's units: neither XDG_CONFIG_HOME nor HOME is an absolute path");
        return exit_status::usage_error;
    }
    switch (request.action) {
        case remind_action::install: return install(request, environment, folder);
        case remind_action::uninstall: return uninstall(request, folder);
        case remind_action::list: return list(folder);
        case remind_action::tell: break;
    }
    return 0;
}
