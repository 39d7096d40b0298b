// A person of the book by name, for --person, --with-person and the
// default person: the book read whole, or one line saying why not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "book/book.h"

struct person_lookup {
    std::optional<book_person> person;
    std::string error;  // one line when no person: the book's fault, or the nearest names
};

// The person called `name` in the book at `path`.
person_lookup look_up_person(const std::string& path, std::string_view name);
// The book's default person, if it names one (no person and no error
// otherwise, a missing book included).
person_lookup default_person(const std::string& path);
// "no 'Ivn' in the people book PATH; the nearest: 'Ivan', 'Ivanna'".
std::string unknown_person_line(const people_book& book, std::string_view name, const std::string& path);
