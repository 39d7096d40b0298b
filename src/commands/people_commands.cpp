/*
 * Lists the people book or changes it, one action a call. Listing refuses a book that reads with
 * an error before anything is written, then passes the people one by one through a record sink to
 * the descriptor. Each change gives change_book a function that edits the book and answers with an
 * empty string when done or with the refusal's text.
 */
#include "commands/output_fd.h"
#include "commands/people_commands.h"

#include "formats/csv.h"
#include "calendar/iso_date.h"
#include "formats/json_array.h"
#include "formats/record_sink.h"
#include "os/exit_status.h"
#include "book/book_file.h"
#include "book/name_text.h"
#include "book/person_lookup.h"

namespace {

// Text: one person a line as the book writes them, the default marked with
// a star in front; a name holds no control character, so the lines stay
// lines.
int list_people(const people_request& request, int out_fd, std::string& error) {
    const book_reading reading = read_book(request.book_path);
    if (!reading.error.empty()) {
        error = reading.error;
        return exit_status::usage_error;
    }
    // The default as the book names it, in NFC as names are compared.
    const std::optional<std::string> chosen = default_name(reading.book);
    // The empty text for no default is never compared, since `chosen` is tested first below.
    const std::string chosen_nfc = chosen ? nfc(*chosen) : "";
    record_sink sink(record_fd(out_fd));
    // Made for every format, but filled and finished only for JSON.
    json_array array(sink);
    if (request.format == output_format::csv) sink.add(csv_record({"name", "birth"}));
    // One line's text, its room kept from line to line.
    std::string text;
    for (const book_line& line : reading.book.lines) {
        if (line.what != book_line::kind::person) continue;
        const book_person& person = line.person;
        const std::string birth = iso_date_text(person.birth);
        if (request.format == output_format::json) {
            array.add_object({{"name", person.name}, {"birth", birth}});
        } else if (request.format == output_format::csv) {
            sink.add(csv_record({person.name, birth}));
        } else {
            // Both marks are two characters wide, so the dates line up. Normalizing both names
            // lets differently composed spellings of one name match.
            text.assign(chosen && nfc(person.name) == chosen_nfc ? "* " : "  ");
            text.append(birth).append(" ").append(person.name).append("\n");
            sink.add(text);
        }
    }
    if (request.format == output_format::json) array.finish();
    // Failed writes are looked for once, here, after the last row.
    if (!sink.finish()) {
        error = "cannot write the output";
        return exit_status::write_failed;
    }
    return 0;
}

}  // namespace

int run_people_command(const people_request& request, int out_fd, std::string& error, std::string& note) {
    const std::string& path = request.book_path;
    switch (request.action) {
        case people_action::list: return list_people(request, out_fd, error);
        case people_action::add:
            return change_book(path, [&](people_book& book) {
                return add_person(book, {request.name, request.birth}, request.replace);
            }, error);
        case people_action::remove:
            return change_book(path, [&](people_book& book) -> std::string {
                // Looked up first, so an absent name is refused before any removal.
                if (find_person(book, request.name) == nullptr) return unknown_person_line(book, request.name, path);
                bool was_default = false;
                remove_person(book, request.name, was_default);
                if (was_default) note = "'" + request.name + "' was the default person; now there is none";
                return "";
            }, error);
        case people_action::set_default:
            return change_book(path, [&](people_book& book) -> std::string {
                // With --none there is no name to look up, and set_default gets the empty
                // optional.
                if (request.default_name && find_person(book, *request.default_name) == nullptr)
                    return unknown_person_line(book, *request.default_name, path);
                return set_default(book, request.default_name);
            }, error);
    }
    return 0;
}
