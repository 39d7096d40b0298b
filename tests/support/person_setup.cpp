/*
 * Resets the machine's person, then fills it from the arguments.
 */
#include "support/person_setup.h"

#include <algorithm>

#include "machine/machine.h"

void fill_person(machine& m, std::string_view name, const date_rec& birth, const date_rec& start) {
    person_rec& person = m.person;
    person = {};
    // copy writes no terminator; what follows the name is what the reset left.
    name.copy(person.name, std::min<std::size_t>(name.size(), LINE_MAX_CHARS));
    person.birth = birth;
    person.start = start;
    person.birth_wday = weekday_of(person.birth);
    person.start_wday = weekday_of(person.start);
}
