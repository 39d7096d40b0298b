#include "web/page_start.h"

#include <emscripten.h>

#include "calendar/iso_date.h"
#include "console/glyph_utf8.h"

std::optional<language> page_language(std::string_view code) { return language_named(code); }

std::optional<system_date> page_today(std::string_view text) {
    const std::optional<date_rec> date = iso_date(text);
    if (!date) return std::nullopt;
    return system_date{date->day, date->month, date->year};
}

// The page checks ?today= before it starts the program, to say what is
// wrong with it on the page.
extern "C" EMSCRIPTEN_KEEPALIVE int zorvantic_today_accepted(const char* text) { return page_today(text) ? 1 : 0; }

std::optional<startup_answers> page_answers(std::string_view name, std::string_view birth, std::string_view start,
                                            system_date today, answers_fault& fault) {
    startup_answers answers = {};
    if (name.empty() || !screen_name_bytes(name, answers.name)) {
        fault = answers_fault::name;
        return std::nullopt;
    }
    date_rec now = {today.day, today.month, today.year, 0, 0};
    date_check(now);
    const std::optional<date_rec> born = iso_date(birth);
    if (!born) {
        fault = answers_fault::birth;
        return std::nullopt;
    }
    if (date_after(*born, now)) {
        fault = answers_fault::birth_after_today;
        return std::nullopt;
    }
    answers.birth = *born;
    answers.start = now;
    if (!start.empty()) {
        const std::optional<date_rec> from = iso_date(start);
        if (!from) {
            fault = answers_fault::start;
            return std::nullopt;
        }
        if (date_after(*born, *from)) {
            fault = answers_fault::start_before_birth;
            return std::nullopt;
        }
        answers.start = *from;
    }
    fault = answers_fault::none;
    return answers;
}

// The page asks before it starts the program, to say on the page what is
// wrong with its person: the fault's number (answers_fault), 0 when the
// program opens on the menu for them. today is YYYYMMDD, the day the
// program will take as today.
extern "C" EMSCRIPTEN_KEEPALIVE int zorvantic_answers_fault(const char* name, const char* birth, const char* start,
                                                            int today) {
    answers_fault fault = answers_fault::none;
    const system_date day = {static_cast<std::int16_t>(today % 100), static_cast<std::int16_t>(today / 100 % 100),
                             static_cast<std::int16_t>(today / 10000)};
    page_answers(name, birth, start, day, fault);
    return static_cast<int>(fault);
}
