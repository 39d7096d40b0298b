/*
 * Builds the header as label, name, then birth date, and draws it centred; when space runs short
 * only the name gives way.
 */
#include "person/person_header.h"

#include <cstdio>
#include <cstring>

#include "machine/machine.h"
#include "texts/screen_texts.h"

void format_person_header(const machine& m, line_buffer& line) {
    // The part after the name is formatted first, so the name can take
    // exactly what room is left.
    char tail[LINE_SIZE];
    std::snprintf(tail, sizeof tail, text_of(m, text_id::person_birth_format), weekday_abbr(m, m.person.birth_wday).c_str(),
                  m.person.birth.day, month_abbr(m, m.person.birth.month).c_str(), m.person.birth.year);
    const screen_text label = text_of(m, text_id::person_name_label);
    // With a label of 6 characters and a tail of 30, a 79-character line leaves 43 for the name,
    // and a 60-character name loses its last 17.
    const int room = LINE_MAX_CHARS - label.length - static_cast<int>(std::strlen(tail));
    const int name_length = static_cast<int>(strnlen(m.person.name, LINE_MAX_CHARS));
    std::snprintf(line, LINE_SIZE, "%s%.*s%s", label.c_str(), name_length < room ? name_length : room,
                  m.person.name, tail);
}

void show_person_header(machine& m, std::int16_t page) {
    line_buffer line;
    format_person_header(m, line);
    put_centred(m, page, line, 0, ATTR_BRIGHT);
}
