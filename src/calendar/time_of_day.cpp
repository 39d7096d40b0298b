/*
 * Converts between clock text and minutes after midnight, strict in reading; writing expects a
 * number within one day.
 */
#include "calendar/time_of_day.h"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> minute_of_day(std::string_view text) {
    const std::size_t colon = text.find(':');
    // Exactly two characters must follow the colon, which keeps the fixed indexes below inside the
    // text.
    if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3) return std::nullopt;
    // Only the first colon is skipped, so a second one is refused as a non-digit.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != colon && !digit(text[i])) return std::nullopt;
    const int hour = colon == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

// 485 gives hour 8 and minute 5, written "08:05".
std::string clock_text(int minute_of_day) {
    const int hour = minute_of_day / 60;
    const int minute = minute_of_day % 60;
    return {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
            static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
}
