#include "lists/critical_days_screen.h"

#include <cstdio>
#include <cstring>

#include "console/platform.h"
#include "dialog/screen_setup.h"
#include "lists/entry_layout.h"
#include "machine/machine.h"
#include "person/person_header.h"
#include "texts/screen_texts.h"

namespace {

// Blanks as wide as the indicator in every language: it is erased, not
// translated.
constexpr char INDICATOR_BLANKS[] = "         ";
constexpr std::int16_t INDICATOR_COLUMN = 34;
constexpr std::int16_t INDICATOR_ROW = 4;
constexpr std::int16_t SHORT_LIST_SPAN = 200;

constexpr char NO_MARKER[] = " ";
constexpr char ENTRY_FORMAT[] = " %s%s%s %s %2d %s %d ";

// By flag bits; a stored entry always has a bit set, so slot 0 is unused.
constexpr std::uint8_t ATTRIBUTE_BY_BITS[8] = {
    ATTR_NORMAL, ATTR_CYAN, ATTR_CYAN, ATTR_BRIGHT, ATTR_CYAN, ATTR_BRIGHT, ATTR_BRIGHT, ATTR_HIGHLIGHT,
};

void format_entry_text(language in, line_buffer& line, std::int16_t bits, std::int16_t wday, std::int16_t day, std::int16_t month,
                       std::int32_t year) {
    std::snprintf(line, sizeof line, ENTRY_FORMAT, cycle_marker(in, bits, 0), cycle_marker(in, bits, 1), cycle_marker(in, bits, 2),
                  weekday_abbr(wday, in).c_str(), day, month_abbr(month, in).c_str(), year);
}

}  // namespace

const char* cycle_marker(language in, std::int16_t bits, int k) {
    // One marker per cycle, in the order of the flag bits.
    return (bits >> k) & 1 ? text_in(text_id::physical_marker, k, in).c_str() : NO_MARKER;
}

void begin_list_screen(machine& m, std::int16_t page, list_type type) {
    reset_text_screen(m);
    show_person_header(m, page);
    if (type == list_type::critical_days) {
        line_buffer line;
        std::snprintf(line, sizeof line, text_of(m, text_id::span_heading_format), SHORT_LIST_SPAN,
                      weekday_abbr(m, m.person.start_wday).c_str(), m.person.start.day,
                      month_abbr(m, m.person.start.month).c_str(), m.person.start.year);
        put_centred(m, page, line, 1, ATTR_NORMAL);
    } else {
        put_centred(m, page, text_of(m, text_id::double_heading), 1, ATTR_NORMAL);
        put_text(m, page, text_of(m, text_id::work_indicator), INDICATOR_COLUMN, INDICATOR_ROW, ATTR_HIGHLIGHT);
    }
}

void erase_work_indicator(machine& m, std::int16_t page) {
    put_text(m, page, INDICATOR_BLANKS, INDICATOR_COLUMN, INDICATOR_ROW, ATTR_NORMAL);
}

void format_list_entry(language in, line_buffer& line, const critical_day_table& table, std::int16_t i) {
    format_entry_text(in, line, table.bits[i], table.wday[i], table.day[i], table.month[i], table.year[i]);
}

std::uint8_t entry_attribute(std::int16_t bits) { return ATTRIBUTE_BY_BITS[bits & 7]; }

void draw_list_entries(machine& m, std::int16_t page, const critical_day_table& table) {
    for (std::int16_t i = 0; i < table.count; ++i) {
        line_buffer line;
        format_list_entry(m.speaks, line, table, i);
        const entry_place place = place_of_entry(i, table.count);
        // A five-digit year makes an entry of the last column one cell too
        // wide; its closing blank is dropped rather than wrapped into the
        // next row.
        const std::size_t room = static_cast<std::size_t>(TEXT_COLUMNS - place.column);
        if (std::strlen(line) > room) line[room] = '\0';
        put_text(m, page, line, place.column, place.row, entry_attribute(table.bits[i]));
    }
}
