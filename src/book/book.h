// Folder src/book: the people book, the family's birth dates kept in one
// plain text file between runs. Uses os, calendar and console.
//
// The book as text and back: parsing (every fault named with its line),
// formatting and the edits the commands make. A person edits the file by
// hand too, so its comments, blank lines and order survive every change.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"

struct book_person {
    std::string name;  // UTF-8, no control characters, no blank at either end
    date_rec birth;    // a day from 1800-01-01 to 32767-12-31
};

// One line of the file, as it is kept. A comment or a blank line is kept
// byte for byte; a person or the default is written out again.
struct book_line {
    enum class kind { other, person, default_person };
    kind what = kind::other;
    std::string text;   // kind::other: the line as it stood
    book_person person; // kind::person
    std::string name;   // kind::default_person: whom it names
};

struct people_book {
    std::vector<book_line> lines;
    // The text began with a UTF-8 byte-order mark, as some editors save
    // one: it is kept when the book is written.
    bool byte_order_mark = false;
};

inline constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Where a book stops being a book: its 1-based line and what is wrong.
struct book_fault {
    std::size_t line;
    std::string what;
};

// The most a book may hold: far more than any family's dates, and little
// enough that reading one whole never costs anything.
inline constexpr std::size_t BOOK_MAX_BYTES = 1024 * 1024;
// A name's most bytes: a long name in any script fits.
inline constexpr std::size_t NAME_MAX_BYTES = 200;

// The whole text read into `book`, or the first fault (the book is then
// left empty: half a book is never used).
std::optional<book_fault> parse_book(std::string_view text, people_book& book);
// The text of the book; a book that has no line yet gets the header that
// says how the file is written.
std::string book_text(const people_book& book);

// "" when `name` can stand in the book, else why not.
std::string name_fault(std::string_view name);

std::vector<book_person> people_of(const people_book& book);
const book_person* find_person(const people_book& book, std::string_view name);
// The name of the default person, if the book has one.
std::optional<std::string> default_name(const people_book& book);

// The edits. Each returns "" when done, else why it was refused (the book
// is then unchanged).
std::string add_person(people_book& book, const book_person& person, bool replace);
// Removing the default person removes the default too; `was_default`
// says so.
std::string remove_person(people_book& book, std::string_view name, bool& was_default);
// A name, or none to have no default.
std::string set_default(people_book& book, const std::optional<std::string>& name);
