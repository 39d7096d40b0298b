/*
 * Turns dates into fixed-width text and back by character position. iso_date_numbers checks the
 * form alone, iso_date adds the range and the calendar through date_check, and iso_date_text
 * writes what the other two read.
 */
#include "calendar/iso_date.h"

std::optional<std::array<int, 3>> iso_date_numbers(std::string_view text) {
    if (text.size() != 10 && text.size() != 11) return std::nullopt;
    // Month, day and the two dashes take 6 characters, which leaves 4 or 5 for the year.
    const std::size_t year_digits = text.size() - 6;
    if (text[year_digits] != '-' || text[year_digits + 3] != '-') return std::nullopt;
    if (year_digits == 5 && text[0] == '0') return std::nullopt;
    // Gives -1 when a character is not a digit; a sign is refused too, so no real value is
    // negative.
    const auto number = [&](std::size_t at, std::size_t digits) -> int {
        int value = 0;
        for (std::size_t k = at; k < at + digits; ++k) {
            if (text[k] < '0' || text[k] > '9') return -1;
            value = value * 10 + (text[k] - '0');
        }
        return value;
    };
    const int year = number(0, year_digits);
    const int month = number(year_digits + 1, 2);
    const int day = number(year_digits + 4, 2);
    if (year < 0 || month < 0 || day < 0) return std::nullopt;
    return std::array<int, 3>{year, month, day};
}

std::optional<date_rec> iso_date(std::string_view text) {
    const auto numbers = iso_date_numbers(text);
    // The year is compared while still an int: 40000 cast to 16 bits would turn into -25536.
    if (!numbers || (*numbers)[0] > LAST_YEAR) return std::nullopt;
    date_rec date = {static_cast<std::int16_t>((*numbers)[2]), static_cast<std::int16_t>((*numbers)[1]),
                     static_cast<std::int16_t>((*numbers)[0]), 0, 0};
    if (date_check(date) != 0) return std::nullopt;
    return date;
}

std::string iso_date_text(const date_rec& date) {
    // Written into one string of its final length: a book's list writes one
    // a person.
    const int year = date.year;
    const bool five = year > 9999;
    // Filled with dashes, so the separators at p[4] and p[7] are already in place.
    std::string text(five ? 11 : 10, '-');
    char* p = text.data();
    // Moving p past the fifth digit lets the same offsets serve both lengths: 12026 writes 1 here,
    // then 2026.
    if (five) *p++ = static_cast<char>('0' + year / 10000);
    p[0] = static_cast<char>('0' + year / 1000 % 10);
    p[1] = static_cast<char>('0' + year / 100 % 10);
    p[2] = static_cast<char>('0' + year / 10 % 10);
    p[3] = static_cast<char>('0' + year % 10);
    p[5] = static_cast<char>('0' + date.month / 10);
    p[6] = static_cast<char>('0' + date.month % 10);
    p[8] = static_cast<char>('0' + date.day / 10);
    p[9] = static_cast<char>('0' + date.day % 10);
    return text;
}
