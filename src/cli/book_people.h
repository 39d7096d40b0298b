// --person, --with-person and the default person: the people book's names
// turned into the dates they stand for, before the person is judged, and
// their names into the request after.
#pragma once

#include <string>

#include "commands/batch_request.h"
#include "cli/options.h"
#include "console/glyph_utf8.h"
#include "cli/person_arguments.h"
#include "book/book_place.h"

// Looks --person and --with-person up, and for the program given no person
// the default one, into `found`. "" when every name was found, else one
// line (a name not in the book names the nearest ones; a damaged book
// names its file and line).
std::string take_book_people(const options& given, const book_place& place, book_people& found);

// The book's names into the judged request: the program's screens take
// only what their prompt could (characters 32..127), the chart what code
// page 866 can draw, the calendar any name. "" when taken, else one line.
std::string name_book_people(const book_people& found, batch_command command, batch_request& request);

