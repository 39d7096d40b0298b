#include "lists/next_triple.h"

#include <cstdio>

#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/any_key_line.h"
#include "dialog/screen_setup.h"
#include "lists/day_walk.h"
#include "lists/triple_search.h"
#include "machine/machine.h"
#include "person/person_header.h"
#include "texts/screen_texts.h"

namespace {

constexpr char RESULT_FORMAT[] = " %s %2d %s %d ";
constexpr std::int16_t PROGRESS_ROW = 10;
constexpr std::int16_t YEAR_COLUMN = 38;
constexpr std::int16_t RESULT_COLUMN = 30;

}  // namespace

void show_running_year(machine& m, std::int16_t page, std::int32_t year) {
    line_buffer line;
    std::snprintf(line, sizeof line, "%d", year);
    put_text(m, page, line, YEAR_COLUMN, PROGRESS_ROW, ATTR_CYAN);
}

void format_triple_result(language in, line_buffer& line, const day_walk& found) {
    std::snprintf(line, LINE_SIZE, RESULT_FORMAT, weekday_abbr(found.wday, in).c_str(), found.date.day,
                  month_abbr(found.date.month, in).c_str(), found.date.year);
}

void find_next_triple(machine& m, std::int16_t page) {
    day_walk walk = walk_from(m.person.birth, m.person.start, m.person.start_wday);
    reset_text_screen(m);
    show_person_header(m, page);

    line_buffer line;
    std::snprintf(line, sizeof line, text_of(m, text_id::search_heading_format),
                  weekday_abbr(m, m.person.start_wday).c_str(), m.person.start.day, month_abbr(m, m.person.start.month).c_str(),
                  m.person.start.year);
    put_centred(m, page, line, 1, ATTR_NORMAL);

    // The running year is the only sign of progress in a search that may
    // pass almost twenty years; the result line is written over it.
    const day_walk found = search_next_triple(walk, [&m, page](std::int32_t year) { show_running_year(m, page, year); });
    format_triple_result(m.speaks, line, found);
    put_text(m, page, line, RESULT_COLUMN, PROGRESS_ROW, ATTR_HIGHLIGHT);

    // The closing line always goes to page 0, whatever page the screen is on.
    show_any_key_line(m, 0);
    read_key(m);
}
