#include "dialog/date_prompt.h"

#include <cstdio>
#include <optional>

#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/date_scan.h"

namespace {

constexpr std::int16_t MESSAGE_ROW = 23;
constexpr std::int16_t PROMPT_COLUMN = 2;
constexpr std::int16_t TWO_DIGIT_YEAR_BASE = 1900;

date_rec today_as_date(machine& m) {
    const system_date today = get_system_date(m);
    return {today.day, today.month, today.year, 0, 0};
}

void show_message(machine& m, std::int16_t page, const char* format, const char* typed) {
    // The buffer bounds the message: a long typed line is cut, never written
    // past 79 characters, so the message stays on row 23.
    char message[LINE_SIZE];
    std::snprintf(message, sizeof message, format, typed);
    put_centred(m, page, message, MESSAGE_ROW, ATTR_BRIGHT);
}

// The two-digit year rule and the calendar check that every typed date goes
// through; true when the date is accepted.
bool complete_typed_date(date_rec& date) {
    date.year = typed_year(date.year);
    return date_check(date) == 0;
}

// The message that refuses the line, or none when the date is accepted
// into `date`.
std::optional<text_id> judge(machine& m, const date_prompt_settings& settings, const date_rec& birth, const char* typed, date_rec& date) {
    scanned_date scanned = {date.day, date.month, date.year, false};
    int count = scan_date(typed, scanned);
    // A blank line is taken like an empty one: both mean today where that rule holds.
    if (settings.empty_means_today && count == SCAN_END_OF_INPUT) count = 0;

    if (settings.empty_means_today && count == 0) {
        date = today_as_date(m);
    } else if (count != 3) {
        return settings.incomplete_format;
    } else {
        if (scanned.out_of_range) return settings.invalid_format;
        date.day = scanned.day;
        date.month = scanned.month;
        date.year = scanned.year;
    }

    if (!complete_typed_date(date)) return settings.invalid_format;

    switch (settings.extra_test) {
        case extra_date_test::none:
            break;
        case extra_date_test::not_after_today: {
            const date_rec today = today_as_date(m);
            if (date_after(date, today)) return settings.extra_format;
            break;
        }
        case extra_date_test::not_before_birth:
            if (date_after(birth, date)) return settings.extra_format;
            break;
    }
    return std::nullopt;
}

}  // namespace

const date_prompt_settings STARTUP_BIRTH_PROMPT = {
    7, text_id::birth_prompt, false, text_id::incomplete_birth, text_id::invalid_date,
    extra_date_test::not_after_today, text_id::not_after_today};
const date_prompt_settings STARTUP_START_PROMPT = {
    9, text_id::start_prompt, true, text_id::incomplete_start, text_id::invalid_date,
    extra_date_test::not_before_birth, text_id::not_before_birth};
const date_prompt_settings NEW_START_PROMPT = {
    5, text_id::new_start_prompt, true, text_id::incomplete_start, text_id::invalid_date,
    extra_date_test::not_before_birth, text_id::not_before_birth};
const date_prompt_settings NEW_BIRTH_PROMPT = {
    7, text_id::new_birth_prompt, false, text_id::incomplete_new_birth, text_id::invalid_new_birth,
    extra_date_test::none, text_id::invalid_new_birth};
const date_prompt_settings SECOND_BIRTH_PROMPT = {
    7, text_id::second_birth_prompt, false, text_id::incomplete_birth, text_id::invalid_date,
    extra_date_test::none, text_id::invalid_date};

date_rec ask_date(machine& m, std::int16_t page, const date_prompt_settings& settings, const date_rec& birth) {
    date_rec date = {};
    for (;;) {
        clear_line(m, page, settings.row);
        put_text(m, page, text_of(m, settings.prompt), PROMPT_COLUMN, settings.row, ATTR_BRIGHT);
        line_buffer typed;
        input_line(m, page, typed);
        // The last refusal stays visible while the next line is typed.
        clear_line(m, page, MESSAGE_ROW);
        const std::optional<text_id> refusal = judge(m, settings, birth, typed, date);
        if (!refusal) return date;
        show_message(m, page, text_of(m, *refusal), typed);
    }
}

std::int16_t typed_year(std::int16_t year) {
    return year < 100 ? static_cast<std::int16_t>(year + TWO_DIGIT_YEAR_BASE) : year;
}

bool read_typed_date(const char* line, date_rec& date) {
    scanned_date scanned = {0, 0, 0, false};
    if (scan_date(line, scanned) != 3 || scanned.out_of_range) return false;
    date_rec typed = {scanned.day, scanned.month, scanned.year, 0, 0};
    if (!complete_typed_date(typed)) return false;
    date = typed;
    return true;
}
