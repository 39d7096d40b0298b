/*
 * Converts one language's weekday, month and marker texts to UTF-8 in the constructor, so that
 * append_date_in_words only has to join ready strings.
 */
#include "batch/day_names.h"

#include "batch/text_forms.h"
#include "lists/critical_days_screen.h"
#include "texts/screen_texts.h"

utf8_day_names::utf8_day_names(language speaks) {
    for (int i = 0; i < 7; ++i) weekdays[i] = cp866_utf8(weekday_abbr(i, speaks).c_str());
    // Slot 0 stays empty, so a month number is the index as it is.
    for (int i = 1; i < 13; ++i) months[i] = cp866_utf8(month_abbr(i, speaks).c_str());
    for (std::int16_t bits = 0; bits < 8; ++bits) {
        for (int k = 0; k < 3; ++k) marks[bits] += cp866_utf8(cycle_marker(speaks, bits, k));
        tails[bits] = "  " + marks[bits];
        // With nothing but blanks the search gives npos, and npos + 1 wraps to 0: the whole tail
        // is erased.
        tails[bits].erase(tails[bits].find_last_not_of(' ') + 1);
    }
}

void append_date_in_words(std::string& out, const utf8_day_names& names, std::int16_t wday, const walk_date& date) {
    out += names.weekdays[wday];
    out += ' ';
    append_number(out, date.day, 2);
    out += ' ';
    out += names.months[date.month];
    out += ' ';
    append_number(out, date.year);
}
