/*
 * Parses the size options by splitting the text at its first 'x' and passing both halves to one
 * strict number reader.
 */
#include "pictures/picture_size.h"

namespace {

// A whole number of 1..LARGEST_SAVED_SIDE written with digits alone.
std::optional<int> side(std::string_view digits) {
    // Five digits at most keep value below 100000, so it cannot overflow; "00640" still reads as
    // 640.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > LARGEST_SAVED_SIDE) return std::nullopt;
    return value;
}

}  // namespace

std::optional<picture_size> picture_size_named(std::string_view text) {
    if (text == "4:3") return MONITOR_4_3;
    // In "640x480x2" the second half is "480x2", which side refuses.
    const std::size_t by = text.find('x');
    if (by == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = side(text.substr(0, by));
    const std::optional<int> height = side(text.substr(by + 1));
    if (!width || !height) return std::nullopt;
    return picture_size{*width, *height};
}

std::optional<picture_size> pixel_limit_named(std::string_view text) {
    if (text == "4:3") return std::nullopt;
    return picture_size_named(text);
}
