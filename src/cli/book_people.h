// --person, --with-person and the default person: the people book's names
// turned into the dates they stand for, before the person is judged, and
// their names into the request after.
#pragma once

#include <string>

#include "batch/batch_request.h"
#include "cli/options.h"
#include "people/book_place.h"

// The names taken from the book, as the book has them (UTF-8).
struct book_names {
    std::string first;   // --person, or the default person of the program
    std::string second;  // --with-person
};

// Looks --person and --with-person up, and for the program given no person
// the default one, and puts their birth dates into given.birth and
// given.with. "" when every name was found, else one line (a name not in
// the book names the nearest ones; a damaged book names its file and line).
std::string take_book_people(options& given, const book_place& place, book_names& names);

// A refusal of the dates judged, said of the person of the book where the
// date came from there rather than from a --birth nobody typed.
std::string refusal_of_book_people(const book_names& names, const options& typed, const std::string& error);

// The book's names into the judged request: the program's screens take
// only what their prompt could (characters 32..127), the chart what code
// page 866 can draw, the calendar any name. "" when taken, else one line.
std::string name_book_people(const book_names& names, batch_command command, batch_request& request);
