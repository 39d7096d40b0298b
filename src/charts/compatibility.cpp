#include "charts/compatibility.h"

#include <cstdio>
#include <cstring>

#include "calendar/date.h"
#include "charts/chart_geometry.h"
#include "charts/chart_marks.h"
#include "charts/compatibility_percent.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "cycles/cycle.h"
#include "dialog/any_key_line.h"
#include "dialog/date_prompt.h"
#include "person/person.h"
#include "texts/screen_texts.h"

namespace {

constexpr std::int16_t START_MARKER_PEN = 9;
constexpr std::int16_t WHITE = 1;

constexpr std::int16_t NAMES_ROW = 15;
constexpr std::int16_t FIRST_PERCENT_ROW = 17;
constexpr std::int16_t PERCENT_COLUMN = 23;

// Signed days from the second birth date to the start date: negative when
// that birth lies after the start, so the dots continue the waves backwards.
std::int32_t days_to_start(const date_rec& second_birth, const date_rec& start) {
    if (date_after(second_birth, start)) return -days_between(start, second_birth);
    return days_between(second_birth, start);
}

// "%s  и  %s", each name cut so the whole stays within 79 characters. The
// first name is cut first, as far as needed (to nothing if need be); only
// then is the second cut.
void format_names_line(const line_buffer& first_name, const line_buffer& second_name, line_buffer& line) {
    const screen_text separator = text_of(text_id::names_separator);
    const int room = LINE_MAX_CHARS - separator.length;
    const int first_length = static_cast<int>(strnlen(first_name, LINE_MAX_CHARS));
    const int second_length = static_cast<int>(strnlen(second_name, LINE_MAX_CHARS));
    const int first_room = second_length < room ? room - second_length : 0;
    const int first_shown = first_length < first_room ? first_length : first_room;
    const int second_room = room - first_shown;
    const int second_shown = second_length < second_room ? second_length : second_room;
    std::snprintf(line, LINE_SIZE, "%.*s%s%.*s", first_shown, first_name, separator.c_str(), second_shown,
                  second_name);
}

void draw_paired_chart(const date_rec& start, std::int32_t first_start_count, std::int32_t second_start_count) {
    // The window reaches past 31 December 32767 for the latest start dates.
    walk_date day = walk_date_of(chart_first_day(start));
    set_video_mode(GRAPHICS_MODE);
    draw_cycle_labels();
    for (int i = 0; i < CHART_DAYS; ++i) {
        const std::int32_t n = first_start_count - DAYS_BEFORE_START + i;
        const std::int32_t m = second_start_count - DAYS_BEFORE_START + i;
        std::int16_t first_rows[3];
        std::int16_t second_rows[3];
        std::int16_t flag = 0;
        for (int k = 0; k < 3; ++k) first_rows[k] = band_row(cycle_point(CYCLES[k], n, flag), BAND_BASELINES[k]);
        for (int k = 0; k < 3; ++k) second_rows[k] = band_row(cycle_point(CYCLES[k], m, flag), BAND_BASELINES[k]);
        const std::int16_t x = day_column(i);
        if (n == first_start_count) draw_start_marker(START_MARKER_PEN, x);
        if (day.day == 1) draw_month_start(x, day.month);
        draw_curve_step(i, x, first_rows);
        for (const std::int16_t y : second_rows) put_pixel(y, x, WHITE);
        draw_baseline_dots(x);
        walk_date_next_day(day);
    }
}

void show_results(std::int16_t page, const line_buffer& first_name, const line_buffer& second_name,
                  const std::int16_t (&percents)[3]) {
    line_buffer line;
    format_names_line(first_name, second_name, line);
    put_text(page, line, centre_column(static_cast<int>(std::strlen(line))), NAMES_ROW, ATTR_NORMAL);
    for (int k = 0; k < 3; ++k) {
        format_compatibility_line(k, percents[k], line);
        put_text(page, line, PERCENT_COLUMN, static_cast<std::int16_t>(FIRST_PERCENT_ROW + k), ATTR_NORMAL);
    }
    show_any_key_line(page);
}

}  // namespace

void compatibility_test(std::int16_t page) {
    set_video_mode(TEXT_MODE);
    put_text(page, text_of(text_id::compatibility_title), 30, 2, ATTR_BRIGHT);
    put_text(page, text_of(text_id::second_name_prompt), 2, 5, ATTR_BRIGHT);
    line_buffer second_name;
    input_line(page, second_name);
    const date_rec second_birth = ask_date(page, SECOND_BIRTH_PROMPT, person.birth);
    draw_compatibility_screen(page, person.name, person.birth, person.start, second_name, second_birth);
    read_key();
}

void compatibility_percents(const date_rec& first_birth, const date_rec& second_birth, std::int16_t (&percents)[3]) {
    const std::int32_t distance = birth_distance(first_birth, second_birth);
    for (int k = 0; k < 3; ++k) {
        const std::int16_t period = cycle_period(CYCLES[k]);
        percents[k] = compatibility_percent(static_cast<std::int16_t>(distance % period), period);
    }
}

void format_compatibility_line(int k, std::int16_t percent, line_buffer& line) {
    std::snprintf(line, LINE_SIZE, text_of(text_id::physical_percent_format, k).c_str(), percent);
}

void draw_compatibility_screen(std::int16_t page, const line_buffer& first_name, const date_rec& first_birth,
                               const date_rec& start, const line_buffer& second_name, const date_rec& second_birth) {
    std::int16_t percents[3];
    compatibility_percents(first_birth, second_birth, percents);
    draw_paired_chart(start, days_between(first_birth, start), days_to_start(second_birth, start));
    show_results(page, first_name, second_name, percents);
}
