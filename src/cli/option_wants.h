// The limits of the options' values, in the words every refusal and help
// line uses, and how a list of them is said.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Far more than anyone asks for, and the day count stays within 32 bits.
inline constexpr std::int64_t MAX_DAYS = 100'000'000;
// The chart in text: as wide as the screen at least, and no wider than the
// widest terminal the program draws in.
inline constexpr int NARROWEST_CHART = 80;
inline constexpr int WIDEST_CHART = 2048;

// "a, b or c"
inline std::string joined(const std::vector<std::string>& names, const char* last_separator) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? last_separator : ", ") + names[i];
    return out;
}
