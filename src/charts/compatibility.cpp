/*
 * Runs the two-person comparison: it asks for the second person in text mode, then shows the
 * result in graphics mode. The days between the births give three percentages, while the days from
 * each birth to the common start date place that person on the curves. One pass of draw_chart_days
 * draws the first person's chart, and its callback adds the second person's dots in the same
 * columns. Names and percentages are written last, over the finished chart.
 */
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
#include "machine/machine.h"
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
    // The earlier date goes first in both calls and the sign is put back here: a birth 10 days
    // after the start gives -10.
    if (date_after(second_birth, start)) return -days_between(start, second_birth);
    return days_between(second_birth, start);
}

// "%s  и  %s", the names cut so the whole stays within 79 characters and
// both are read: where they do not fit, each keeps at least half the room,
// and a shorter one leaves the rest to the other.
void format_names_line(const machine& m, const line_buffer& first_name, const line_buffer& second_name, line_buffer& line) {
    const screen_text separator = text_of(m, text_id::names_separator);
    const int room = LINE_MAX_CHARS - separator.length;
    const int first_length = static_cast<int>(strnlen(first_name, LINE_MAX_CHARS));
    const int second_length = static_cast<int>(strnlen(second_name, LINE_MAX_CHARS));
    const int half = room / 2;
    // With room for 74, names of 60 and 20 characters give the first 54 and the second its full
    // 20; names of 60 and 50 get 37 each.
    const int first_room = second_length < room - half ? room - second_length : half;
    const int first_shown = first_length < first_room ? first_length : first_room;
    // Counted from what the first name really uses, not from its allowance, so a short first name
    // passes its spare room on.
    const int second_room = room - first_shown;
    const int second_shown = second_length < second_room ? second_length : second_room;
    std::snprintf(line, LINE_SIZE, "%.*s%s%.*s", first_shown, first_name, separator.c_str(), second_shown,
                  second_name);
}

void draw_paired_chart(machine& m, const date_rec& start, std::int32_t first_start_count,
                       std::int32_t second_start_count) {
    set_video_mode(m, GRAPHICS_MODE);
    draw_cycle_labels(m);
    draw_chart_days(m, start, first_start_count, START_MARKER_PEN, [&](int i, std::int16_t x, int) {
        // Day i equal to DAYS_BEFORE_START is the start date itself; earlier columns count down
        // from there and may go below zero.
        const std::int32_t count = second_start_count - DAYS_BEFORE_START + i;
        // cycle_point needs this argument, but nothing here reads it: the second person's critical
        // days get no mark of their own.
        bool critical = false;
        for (int k = 0; k < 3; ++k)
            put_pixel(m, band_row(cycle_point(CYCLES[k], count, critical), BAND_BASELINES[k]), x, WHITE);
    });
}

void show_results(machine& m, std::int16_t page, const line_buffer& first_name, const line_buffer& second_name,
                  const std::int16_t (&percents)[3]) {
    line_buffer line;
    format_names_line(m, first_name, second_name, line);
    put_text(m, page, line, centre_column(static_cast<int>(std::strlen(line))), NAMES_ROW, ATTR_NORMAL);
    for (int k = 0; k < 3; ++k) {
        format_compatibility_line(m.speaks, k, percents[k], line);
        put_text(m, page, line, PERCENT_COLUMN, static_cast<std::int16_t>(FIRST_PERCENT_ROW + k), ATTR_NORMAL);
    }
}

}  // namespace

void draw_compatibility(machine& m, std::int16_t page, const second_person& second) {
    std::int16_t percents[3];
    compatibility_percents(m.person.birth, second.birth, percents);
    // Must come before show_results, because it switches the video mode.
    draw_paired_chart(m, m.person.start, days_between(m.person.birth, m.person.start),
                      days_to_start(second.birth, m.person.start));
    show_results(m, page, m.person.name, second.name, percents);
}

void compatibility_test(machine& m, std::int16_t page) {
    set_video_mode(m, TEXT_MODE);
    put_text(m, page, text_of(m, text_id::compatibility_title), 30, 2, ATTR_BRIGHT);
    put_text(m, page, text_of(m, text_id::second_name_prompt), 2, 5, ATTR_BRIGHT);
    second_person second;
    input_line(m, page, second.name);
    second.birth = ask_date(m, page, SECOND_BIRTH_PROMPT, m.person.birth);

    draw_compatibility(m, page, second);
    show_any_key_line(m, page);
    read_key(m);
}

void compatibility_percents(const date_rec& first_birth, const date_rec& second_birth, std::int16_t (&percents)[3]) {
    const std::int32_t distance = birth_distance(first_birth, second_birth);
    for (int k = 0; k < 3; ++k) {
        // The remainder is taken in 32 bits and only then narrowed: it is below the period, so it
        // fits 16 bits even when the distance does not. For a period of 23, 10000 days leave 18.
        const std::int16_t period = cycle_period(CYCLES[k]);
        percents[k] = compatibility_percent(static_cast<std::int16_t>(distance % period), period);
    }
}

void format_compatibility_line(language in, int k, std::int16_t percent, line_buffer& line) {
    // k counts on from the physical format to the other two. Each format must hold exactly one int
    // conversion, since percent is promoted to int.
    std::snprintf(line, LINE_SIZE, text_in(text_id::physical_percent_format, k, in).c_str(), percent);
}
