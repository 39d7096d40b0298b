#include "lists/next_triple.h"

#include <cstdio>

#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/any_key_line.h"
#include "dialog/screen_setup.h"
#include "lists/day_walk.h"
#include "lists/triple_search.h"
#include "person/person.h"
#include "person/person_header.h"
#include "texts/screen_texts.h"

namespace {

constexpr char RESULT_FORMAT[] = " %s %2d %s %d ";
constexpr std::int16_t PROGRESS_ROW = 10;
constexpr std::int16_t YEAR_COLUMN = 38;
constexpr std::int16_t RESULT_COLUMN = 30;

}  // namespace

void show_running_year(std::int16_t page, std::int32_t year) {
    line_buffer line;
    std::snprintf(line, sizeof line, "%d", year);
    put_text(page, line, YEAR_COLUMN, PROGRESS_ROW, ATTR_CYAN);
}

void format_triple_result(line_buffer& line, const day_walk& found) {
    std::snprintf(line, LINE_SIZE, RESULT_FORMAT, weekday_abbr(found.wday).c_str(), found.date.day,
                  month_abbr(found.date.month).c_str(), found.date.year);
}

void find_next_triple(std::int16_t page) {
    day_walk walk = walk_from_start();
    reset_text_screen();
    show_person_header(page);

    line_buffer line;
    std::snprintf(line, sizeof line, text_of(text_id::search_heading_format),
                  weekday_abbr(person.start_wday).c_str(), person.start.day, month_abbr(person.start.month).c_str(),
                  person.start.year);
    put_centred(page, line, 1, ATTR_NORMAL);

    // The running year is the only sign of progress in a search that may
    // pass almost twenty years; the result line is written over it.
    const day_walk found = search_next_triple(walk, [page](std::int32_t year) { show_running_year(page, year); });
    format_triple_result(line, found);
    put_text(page, line, RESULT_COLUMN, PROGRESS_ROW, ATTR_HIGHLIGHT);

    // The closing line always goes to page 0, whatever page the screen is on.
    show_any_key_line(0);
    read_key();
}
