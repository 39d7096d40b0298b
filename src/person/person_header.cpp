#include "person/person_header.h"

#include <cstdio>
#include <cstring>

#include "person/person.h"
#include "texts/screen_texts.h"

void format_person_header(line_buffer& line) {
    // The part after the name is formatted first, so the name can take
    // exactly what room is left.
    char tail[LINE_SIZE];
    std::snprintf(tail, sizeof tail, text_of(text_id::person_birth_format), weekday_abbr(person.birth_wday).c_str(),
                  person.birth.day, month_abbr(person.birth.month).c_str(), person.birth.year);
    const screen_text label = text_of(text_id::person_name_label);
    const int room = LINE_MAX_CHARS - label.length - static_cast<int>(std::strlen(tail));
    const int name_length = static_cast<int>(strnlen(person.name, LINE_MAX_CHARS));
    std::snprintf(line, LINE_SIZE, "%s%.*s%s", label.c_str(), name_length < room ? name_length : room,
                  person.name, tail);
}

void show_person_header(std::int16_t page) {
    line_buffer line;
    format_person_header(line);
    put_centred(page, line, 0, ATTR_BRIGHT);
}
