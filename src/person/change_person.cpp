#include "person/change_person.h"

#include "calendar/date.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/date_prompt.h"
#include "person/person.h"
#include "person/person_header.h"
#include "texts/screen_texts.h"

namespace {
constexpr std::int16_t NAME_ROW = 5;
constexpr std::int16_t PROMPT_COLUMN = 2;
}  // namespace

void change_person(std::int16_t page) {
    set_video_mode(TEXT_MODE);
    show_person_header(page);
    put_text(page, text_of(text_id::new_name_prompt), PROMPT_COLUMN, NAME_ROW, ATTR_BRIGHT);
    // Typed straight into the record: input_line stops at 79 characters, so
    // the name buffer cannot overflow, and there is no way back to the old name.
    input_line(page, person.name);

    person.birth = ask_date(page, NEW_BIRTH_PROMPT, person.birth);
    person.birth_wday = weekday_of(person.birth);
    // Keep the start date from falling before the birth date.
    if (date_after(person.birth, person.start)) {
        person.start = person.birth;
        person.start_wday = person.birth_wday;
    }
}
