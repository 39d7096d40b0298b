#include "person/person_header.h"

#include <cstdio>
#include <cstring>

#include "calendar/names.h"
#include "console/cp866.h"
#include "person/person.h"

namespace {
constexpr auto NAME_LABEL = CP866("Имя  : ");
constexpr auto BIRTH_FORMAT = CP866(" ; Дата рождения : %s %d %s %d");
}  // namespace

void format_person_header(line_buffer& line) {
    // The part after the name is formatted first, so the name can take
    // exactly what room is left.
    char tail[LINE_SIZE];
    std::snprintf(tail, sizeof tail, BIRTH_FORMAT.c_str(), WDAY_ABBR[person.birth_wday].c_str(), person.birth.day,
                  MONTH_ABBR[person.birth.month].c_str(), person.birth.year);
    const int room = LINE_MAX_CHARS - NAME_LABEL.length - static_cast<int>(std::strlen(tail));
    const int name_length = static_cast<int>(strnlen(person.name, LINE_MAX_CHARS));
    std::snprintf(line, LINE_SIZE, "%s%.*s%s", NAME_LABEL.c_str(), name_length < room ? name_length : room,
                  person.name, tail);
}

void show_person_header(std::int16_t page) {
    line_buffer line;
    format_person_header(line);
    put_centred(page, line, 0, ATTR_BRIGHT);
}
