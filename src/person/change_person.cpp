#include "person/change_person.h"

#include "calendar/date.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/date_prompt.h"
#include "machine/machine.h"
#include "person/person_header.h"
#include "texts/screen_texts.h"

namespace {
constexpr std::int16_t NAME_ROW = 5;
constexpr std::int16_t PROMPT_COLUMN = 2;
}  // namespace

void change_person(machine& m, std::int16_t page) {
    set_video_mode(m, TEXT_MODE);
    show_person_header(m, page);
    put_text(m, page, text_of(m, text_id::new_name_prompt), PROMPT_COLUMN, NAME_ROW, ATTR_BRIGHT);
    // Typed straight into the record: input_line stops at 79 characters, so
    // the name buffer cannot overflow, and there is no way back to the old name.
    input_line(m, page, m.person.name);

    set_birth(m.person, ask_date(m, page, NEW_BIRTH_PROMPT, m.person.birth));
    // Keep the start date from falling before the birth date.
    if (date_after(m.person.birth, m.person.start)) set_start(m.person, m.person.birth);
}
