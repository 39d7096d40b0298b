/*
 * Tells from the screen itself whether this person's chart is showing, then works its facts out
 * again from the dates instead of reading the drawn curves. The start day's values and the
 * critical days rest on one number, the days from birth to start, so the two kinds of line agree.
 */
#include "web/chart_facts.h"

#include <string_view>

#include "charts/chart.h"
#include "charts/chart_geometry.h"
#include "cycles/cycle.h"
#include "formats/text_forms.h"
#include "lists/day_walk.h"
#include "web/page_files.h"

namespace {

bool shows_header(const screen_model& screen, const std::string& header) {
    const std::string_view row(reinterpret_cast<const char*>(screen.chars[CHART_HEADER_ROW]), TEXT_COLUMNS);
    return row.find(header) != std::string_view::npos;
}

}  // namespace

std::string chart_facts(const screen_model& screen, const person_rec& person, language speaks) {
    // Checked left to right: the header is built only once the person is known to be given.
    if (screen.mode != GRAPHICS_MODE || !person_given(person) || !shows_header(screen, chart_header(person.start, speaks)))
        return "";
    const date_rec first_day = chart_first_day(person.start);
    std::string facts = "days\t" + iso_date(walk_date_of(first_day)) + "\t" + std::to_string(CHART_DAYS) + "\n";
    const std::int32_t start_count = days_between(person.birth, person.start);
    facts += "start\t" + iso_date(walk_date_of(person.start));
    for (const cycle which : CYCLES) facts += "\t" + std::to_string(cycle_percent(which, start_count));
    facts += "\n";
    // Counted from the start, as the chart counts its days: the first day's
    // record carries the start's day of the year.
    day_walk day = {walk_date_of(first_day), weekday_of(first_day), start_count - DAYS_BEFORE_START};
    // The count begins DAYS_BEFORE_START below the start's own, so the walk moves date and count
    // together from the chart's first day.
    for (int t = 0; t < CHART_DAYS; ++t, walk_next_day(day)) {
        const std::int16_t bits = critical_bits(day.count);
        // Bits add up: 5 is physical and intellectual (1 + 4). A day with 0 gets no line.
        if (bits != 0) facts += "critical\t" + iso_date(day.date) + "\t" + std::to_string(bits) + "\n";
    }
    return facts;
}
