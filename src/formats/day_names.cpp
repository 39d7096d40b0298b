/*
 * Converts one language's names and cycle markers to UTF-8 up front, building a mark and a line
 * tail for each flag set.
 */
#include "formats/day_names.h"

#include <string>

#include "formats/text_forms.h"
#include "lists/critical_days_screen.h"
#include "texts/screen_texts.h"

utf8_day_names::utf8_day_names(language speaks) {
    for (int i = 0; i < 7; ++i) weekdays[i].set(cp866_utf8(weekday_abbr(i, speaks).c_str()));
    for (int i = 1; i < 13; ++i) months[i].set(cp866_utf8(month_abbr(i, speaks).c_str()));
    for (std::int16_t bits = 0; bits < 8; ++bits) {
        std::string three;
        for (int k = 0; k < 3; ++k) three += cp866_utf8(cycle_marker(speaks, bits, k));
        marks[bits].set(three + " ");
        std::string tail = "  " + three;
        // With nothing but blanks, find_last_not_of gives npos, npos + 1 wraps to 0, and only the
        // line end remains.
        tail.erase(tail.find_last_not_of(' ') + 1);
        tails[bits].set(tail + "\n");
    }
}
