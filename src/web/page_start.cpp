#include "web/page_start.h"

#include <emscripten.h>

#include "calendar/iso_date.h"

std::optional<language> page_language(std::string_view code) { return language_named(code); }

std::optional<system_date> page_today(std::string_view text) {
    const std::optional<date_rec> date = iso_date(text);
    if (!date) return std::nullopt;
    return system_date{date->day, date->month, date->year};
}

// The page checks ?today= before it starts the program, to say what is
// wrong with it on the page.
extern "C" EMSCRIPTEN_KEEPALIVE int zorvantic_today_accepted(const char* text) { return page_today(text) ? 1 : 0; }
