#include "person/start_date.h"

#include <cstdio>

#include "calendar/date.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/date_prompt.h"
#include "person/person.h"
#include "texts/screen_texts.h"

namespace {
constexpr std::int16_t HEADER_ROW = 1;
}  // namespace

std::int16_t set_start_date(std::int16_t page) {
    // The fresh text mode leaves the cursor visible for the typing below.
    set_video_mode(TEXT_MODE);
    line_buffer header;
    std::snprintf(header, sizeof header, text_of(text_id::start_date_header), weekday_abbr(person.start_wday).c_str(),
                  person.start.day, month_abbr(person.start.month).c_str(), person.start.year);
    put_centred(page, header, HEADER_ROW, ATTR_BRIGHT);

    person.start = ask_date(page, NEW_START_PROMPT, person.birth);
    person.start_wday = weekday_of(person.start);
    return person.start_wday;
}
