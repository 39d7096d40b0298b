/*
 * Shows the current start date on a cleared text screen, then replaces it with the prompted one.
 * The header must be formatted before set_start runs, since both use m.person.
 */
#include "person/start_date.h"

#include <cstdio>

#include "calendar/date.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/date_prompt.h"
#include "machine/machine.h"
#include "texts/screen_texts.h"

namespace {
constexpr std::int16_t HEADER_ROW = 1;
}  // namespace

std::int16_t set_start_date(machine& m, std::int16_t page) {
    // The fresh text mode leaves the cursor visible for the typing below.
    set_video_mode(m, TEXT_MODE);
    line_buffer header;
    std::snprintf(header, sizeof header, text_of(m, text_id::start_date_header), weekday_abbr(m, m.person.start_wday).c_str(),
                  m.person.start.day, month_abbr(m, m.person.start.month).c_str(), m.person.start.year);
    put_centred(m, page, header, HEADER_ROW, ATTR_BRIGHT);

    // The birth date goes to the prompt as the bound that keeps start from falling before birth.
    set_start(m.person, ask_date(m, page, NEW_START_PROMPT, m.person.birth));
    return m.person.start_wday;
}
