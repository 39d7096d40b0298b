/*
 * Each lookup reads the book through read_book and hands back a copy of one person or one line of
 * error. A failed reading ends both lookups at once, its error passed on unchanged. Only a name
 * that a well-read book lacks goes on to unknown_person_line, which builds its answer from the
 * names the book holds.
 */
#include "book/person_lookup.h"

#include "book/book_file.h"
#include "book/nearest_names.h"
#include "os/safe_text.h"

std::string unknown_person_line(const people_book& book, std::string_view name, const std::string& path) {
    std::vector<std::string> names;
    for (const book_person& person : people_of(book)) names.push_back(person.name);
    std::string line = "no " + quoted_echo(name) + " in the people book " + path;
    if (names.empty()) return line + ", which holds nobody yet (zorvantic people add NAME --birth DATE)";
    // No name of the book is so long: none is near it, and none is looked for.
    if (name.size() > NAME_MAX_BYTES)
        return line + ", whose names take at most " + std::to_string(NAME_MAX_BYTES) + " bytes";
    // At most three names come back, the default bound of nearest_names, so the line stays short
    // however large the book is.
    const std::vector<std::string> nearest = nearest_names(names, name);
    if (nearest.empty())
        return line + ", nor a name near it (" + std::to_string(names.size()) +
               (names.size() == 1 ? " person" : " people") + "; zorvantic people list shows them)";
    line += nearest.size() == 1 ? "; the nearest name: " : "; the nearest names: ";
    for (std::size_t i = 0; i < nearest.size(); ++i) line += (i == 0 ? "'" : ", '") + nearest[i] + "'";
    return line;
}

person_lookup look_up_person(const std::string& path, std::string_view name) {
    person_lookup lookup;
    const book_reading reading = read_book(path);
    if (!reading.error.empty()) {
        lookup.error = reading.error;
        return lookup;
    }
    // The person is copied into the result, because the book read here is gone once the function
    // returns.
    if (const book_person* person = find_person(reading.book, name))
        lookup.person = *person;
    else
        lookup.error = unknown_person_line(reading.book, name, path);
    return lookup;
}

person_lookup default_person(const std::string& path) {
    person_lookup lookup;
    const book_reading reading = read_book(path);
    if (!reading.error.empty()) {
        lookup.error = reading.error;
        return lookup;
    }
    // A book read whole has its default among its people.
    if (const auto name = default_name(reading.book)) lookup.person = *find_person(reading.book, *name);
    return lookup;
}
