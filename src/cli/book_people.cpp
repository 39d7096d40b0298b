#include "cli/book_people.h"

#include "cli/person_arguments.h"
#include "console/glyph_utf8.h"
#include "os/safe_text.h"
#include "book/person_lookup.h"

namespace {

// One name of the book, found: its name as the book has it and its birth.
std::string take(const char* option, const std::string& name, const book_place& place, std::string& found,
                 std::optional<date_rec>& birth) {
    if (place.path.empty()) return std::string(option) + " " + quoted_echo(name) + ": " + place.error;
    const person_lookup lookup = look_up_person(place.path, name);
    if (!lookup.person) return lookup.error;
    found = lookup.person->name;
    birth = lookup.person->birth;
    return "";
}

}  // namespace

std::string take_book_people(const options& given, const book_place& place, book_people& found) {
    if (given.person) {
        if (std::string error = take("--person", *given.person, place, found.first, found.first_birth); !error.empty())
            return error;
    } else if (given.command == batch_command::none && !given.birth && !given.name && !given.start &&
               !place.path.empty()) {
        // The default stands in only where nothing else was asked for, so
        // the program without a book, or without a default, asks as ever.
        const person_lookup lookup = default_person(place.path);
        if (!lookup.error.empty()) return lookup.error;
        if (lookup.person) {
            found.first = lookup.person->name;
            found.first_birth = lookup.person->birth;
        }
    }
    if (given.with_person)
        if (std::string error = take("--with-person", *given.with_person, place, found.second, found.second_birth);
            !error.empty())
            return error;
    return "";
}

std::string name_book_people(const book_people& names, batch_command command, batch_request& request) {
    const auto said = [](const std::string& name) { return quoted_echo(name); };
    switch (command) {
        case batch_command::none:
            // The screens write code page 866, as the chart does: a name of
            // the book shows there when the code page holds all of it.
            if (names.first.empty() || screen_name_bytes(names.first, request.name)) return "";
            return "the person " + said(names.first) +
                   " cannot be named on the program's screens, which write the PC's letters (Latin, Cyrillic, at "
                   "most 79); the commands take the name: zorvantic critical --person " + said(names.first);
        case batch_command::critical:
            request.name_utf8 = names.first;
            return "";
        case batch_command::chart:
            if (!names.first.empty() && !screen_name_bytes(names.first, request.name))
                return "the chart draws names in the PC's letters (Latin, Cyrillic, at most 79), not " +
                       said(names.first);
            if (!names.second.empty() && !screen_name_bytes(names.second, request.second_name))
                return "the chart draws names in the PC's letters (Latin, Cyrillic, at most 79), not " +
                       said(names.second);
            return "";
        default: return "";
    }
}
