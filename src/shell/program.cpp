/*
 * Fills the machine's person from the given answers or by asking, then runs the menu on the page
 * found at entry and puts the entry video mode back.
 */
#include "shell/program.h"

#include <cstring>

#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/date_prompt.h"
#include "dialog/screen_setup.h"
#include "shell/menu.h"
#include "texts/screen_texts.h"

namespace {

void take_answers(person_rec& person, const startup_answers& answers) {
    std::memcpy(person.name, answers.name, sizeof person.name);
    // The zero at LINE_MAX_CHARS ends the name even when the copied buffer holds none.
    person.name[LINE_MAX_CHARS] = 0;
    set_birth(person, answers.birth);
    set_start(person, answers.start);
}

void startup_dialog(machine& m, std::int16_t page) {
    set_video_mode(m, TEXT_MODE);
    put_text(m, page, text_of(m, text_id::title_banner), TITLE_COLUMN, 2, ATTR_HIGHLIGHT);
    const screen_text subtitle = text_of(m, text_id::subtitle);
    put_text(m, page, subtitle, centre_column(subtitle.length), 3, ATTR_CYAN);
    put_text(m, page, text_of(m, text_id::name_prompt), 2, 5, ATTR_BRIGHT);
    input_line(m, page, m.person.name);
    set_birth(m.person, ask_date(m, page, STARTUP_BIRTH_PROMPT, m.person.birth));
    // The prompt is handed the birth date just stored, so the birth has to be asked first.
    set_start(m.person, ask_date(m, page, STARTUP_START_PROMPT, m.person.birth));
}

}  // namespace

int run_program(machine& m, const startup_answers* answers) {
    // Read before the dialog sets TEXT_MODE; any later and the mode to give back would be lost.
    const video_state found = get_video_state(m);
    if (answers != nullptr)
        take_answers(m.person, *answers);
    else
        startup_dialog(m, found.page);
    reset_text_screen(m);
    run_menu(m, found.page);
    set_video_mode(m, found.mode);
    return 0;
}
