/*
 * Reads up to three signed numbers separated by slashes and returns how many it got. Each field is
 * stored as soon as its number is read, so a partial scan changes the earlier fields and leaves
 * the rest as the caller set them.
 */
#include "dialog/date_scan.h"

#include <limits>

namespace {

constexpr long NUMBER_LIMIT = 100000;  // anything past 16 bits; keeps the sum from overflowing

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads one number at p, blanks first. Returns false when none stands there.
bool read_number(const char*& p, std::int16_t& field, bool& out_of_range) {
    const char* q = p;
    while (is_blank(*q)) ++q;
    bool negative = false;
    if (*q == '+' || *q == '-') negative = *q++ == '-';
    if (!is_digit(*q)) return false;
    long value = 0;
    // Digits past the limit are consumed but not added, so the scan still reaches the next slash.
    for (; is_digit(*q); ++q)
        if (value < NUMBER_LIMIT) value = value * 10 + (*q - '0');
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
        out_of_range = true;
        value = 0;
    }
    field = static_cast<std::int16_t>(value);
    p = q;
    return true;
}

}  // namespace

int scan_date(const char* line, scanned_date& out) {
    const char* p = line;
    const char* first = p;
    while (is_blank(*first)) ++first;
    if (*first == '\0') return SCAN_END_OF_INPUT;

    std::int16_t* fields[3] = {&out.day, &out.month, &out.year};
    int count = 0;
    for (std::int16_t* field : fields) {
        if (count > 0) {
            // The slash must follow the digits directly: "12 /5" gives 1, while "12/ 5" gives 2.
            if (*p != '/') break;
            ++p;
        }
        if (!read_number(p, *field, out.out_of_range)) break;
        ++count;
    }
    return count;
}
