/*
 * Turns code page 866 text, numbers and dates into the forms the commands write. The append
 * functions do the work on a string the caller owns, and the ones returning a string wrap them.
 */
#include "formats/text_forms.h"

#include <charconv>

#include "console/glyph_utf8.h"
#include "formats/day_fields.h"

namespace {
constexpr const char* ENGLISH_WEEKDAYS[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
}  // namespace

void append_cp866_utf8(std::string& out, std::string_view cp866_text) {
    // The cast keeps bytes from 0x80 up, where the Cyrillic letters lie, from turning negative.
    for (const char byte : cp866_text) append_cell_glyph_utf8(out, static_cast<unsigned char>(byte));
}

std::string cp866_utf8(std::string_view cp866_text) {
    std::string out;
    // Only a first guess at two bytes a character; the string still grows if more are needed.
    out.reserve(cp866_text.size() * 2);
    append_cp866_utf8(out, cp866_text);
    return out;
}

void append_number(std::string& out, std::int64_t value, int width) {
    // The longest 64-bit value takes 20 characters with its sign, so to_chars always has room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<int>(end - digits);
    if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
    out.append(digits, end);
}

void append_iso_date(std::string& out, const walk_date& date) {
    // Written the one way the records write it in place.
    char text[24];
    out.append(text, put_iso_date(text, date));
}

std::string screen_text_utf8(std::string_view cp866_text) {
    const std::size_t first = cp866_text.find_first_not_of(' ');
    // An empty or all-blank text ends here; substr would throw if given npos as its start.
    if (first == std::string_view::npos) return "";
    const std::size_t last = cp866_text.find_last_not_of(' ');
    return cp866_utf8(cp866_text.substr(first, last - first + 1));
}

std::string iso_date(const walk_date& date) {
    std::string text;
    append_iso_date(text, date);
    return text;
}

std::string basic_date(const walk_date& date) {
    // The ISO form without its dashes: the digits written one way.
    std::string text = iso_date(date);
    // 1972-07-11 becomes 19720711.
    std::erase(text, '-');
    return text;
}

// A weekday outside 0 to 6 gives "Sun" rather than a read past the table.
const char* english_weekday(std::int16_t wday) { return ENGLISH_WEEKDAYS[wday >= 0 && wday < 7 ? wday : 0]; }
