#include "shell/program.h"

#include <cstring>

#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/date_prompt.h"
#include "dialog/screen_setup.h"
#include "person/person.h"
#include "shell/menu.h"
#include "texts/screen_texts.h"

namespace {

bool answers_given = false;
startup_answers given_answers = {};

void take_answers() {
    std::memcpy(person.name, given_answers.name, sizeof person.name);
    person.name[LINE_MAX_CHARS] = 0;
    person.birth = given_answers.birth;
    person.birth_wday = weekday_of(person.birth);
    person.start = given_answers.start;
    person.start_wday = weekday_of(person.start);
}

void startup_dialog(std::int16_t page) {
    set_video_mode(TEXT_MODE);
    put_text(page, text_of(text_id::title_banner), TITLE_COLUMN, 2, ATTR_HIGHLIGHT);
    const screen_text subtitle = text_of(text_id::subtitle);
    put_text(page, subtitle, centre_column(subtitle.length), 3, ATTR_CYAN);
    put_text(page, text_of(text_id::name_prompt), 2, 5, ATTR_BRIGHT);
    input_line(page, person.name);
    person.birth = ask_date(page, STARTUP_BIRTH_PROMPT, person.birth);
    person.birth_wday = weekday_of(person.birth);
    person.start = ask_date(page, STARTUP_START_PROMPT, person.birth);
    person.start_wday = weekday_of(person.start);
}

}  // namespace

int run_program() {
    const video_state found = get_video_state();
    if (answers_given)
        take_answers();
    else
        startup_dialog(found.page);
    reset_text_screen();
    run_menu(found.page);
    set_video_mode(found.mode);
    return 0;
}

void answer_startup_dialog(const startup_answers& answers) {
    given_answers = answers;
    answers_given = true;
}
