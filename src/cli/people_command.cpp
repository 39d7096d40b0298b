/*
 * Judges what a people command was given, then runs it on the book and turns its messages into
 * lines on standard error. The judging comes first, since it fills the birth date that an add
 * hands on in the request.
 */
#include "cli/people_command.h"

#include <unistd.h>

#include <iostream>

#include "commands/people_commands.h"
#include "cli/book_people.h"
#include "cli/person_arguments.h"
#include "os/exit_status.h"
#include "os/safe_text.h"
#include "book/book.h"

std::string judge_people_arguments(const options& given, system_date today, people_request& request) {
    // The default person opens the program's screens, which write the PC's
    // letters: a name they cannot write is refused here, not at start-up.
    line_buffer shown;
    if (request.action == people_action::set_default && request.default_name &&
        !screen_name_bytes(*request.default_name, shown))
        return "people default wants a name the program's screens can write (the PC's letters: Latin, Cyrillic, at "
               "most 79), not " + quoted_echo(*request.default_name) + "; the commands take it with --person";
    if (request.action != people_action::add) return "";
    if (std::string fault = name_fault(request.name); !fault.empty()) return fault + ", not " + quoted_echo(request.name);
    // An add needs given.birth to be set before this call: it is read here without a test.
    return judge_birth(*given.birth, today, request.birth);
}

int run_people(people_request request, const book_place& place) {
    if (!place.note.empty()) std::cerr << "zorvantic: " << printable(place.note) << "\n";
    // An empty path means there is no book to work on; place.error holds the reason, and the
    // command is not run.
    if (place.path.empty()) {
        std::cerr << "zorvantic: " << printable(place.error) << "\n";
        return exit_status::usage_error;
    }
    request.book_path = place.path;
    std::string error;
    std::string note;
    const int status = run_people_command(request, STDOUT_FILENO, error, note);
    // Both texts are told whatever the status, so a run that succeeds can still leave a note.
    if (!note.empty()) std::cerr << "zorvantic: " << printable(note) << "\n";
    if (!error.empty()) std::cerr << "zorvantic: " << printable(error) << "\n";
    return status;
}
