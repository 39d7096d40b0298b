// What the options want, in the words every refusal and help line uses:
// the defaults and limits of the day counts, the forms of the values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::int64_t DEFAULT_CRITICAL_DAYS = 200;
inline constexpr std::int64_t DEFAULT_VALUES_DAYS = 30;
// Far more than anyone asks for, and the day count stays within 32 bits.
inline constexpr std::int64_t MAX_DAYS = 100'000'000;
inline constexpr const char* DAYS_WANTED = "a whole number from 0 to 100000000";
inline constexpr const char* SIZE_WANTED = "WxH (each 1 to 8192) or 4:3";
inline constexpr const char* LIMIT_WANTED = "WxH, each 1 to 8192";
// The chart in text: as wide as the screen at least, and no wider than the
// widest terminal the program draws in.
inline constexpr int NARROWEST_CHART = 80;
inline constexpr int WIDEST_CHART = 2048;
inline constexpr const char* WIDTH_WANTED = "a whole number of columns from 80 to 2048";

// What an option given without its value wanted.
struct option_want {
    const char* name;
    const char* wants;
};
inline constexpr option_want OPTION_WANTS[] = {
    {"--today", "a date as YYYY-MM-DD"},
    {"--keys", "a key file ('-' for standard input)"},
    {"--dump", "the path to write the screen to"},
    {"--png", "the path to write the picture to"},
    {"--size", SIZE_WANTED},
    {"--graphics", "auto, kitty, sixel, braille or blocks"},
    {"--picture-limit", LIMIT_WANTED},
    {"--width", WIDTH_WANTED},
    {"--name", "a name"},
    {"--with-name", "a name"},
    {"--person", "a name of the people book"},
    {"--with-person", "a name of the people book"},
    {"--birth", "a date"},
    {"--start", "a date"},
    {"--with", "the second birth date"},
    {"--days", DAYS_WANTED},
    {"--min", "1, 2 or 3"},
    {"--format", "the name of an output format"},
    {"--language", "ru or en"},
};

// "a, b or c"
inline std::string joined(const std::vector<std::string>& names, const char* last_separator) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? last_separator : ", ") + names[i];
    return out;
}
