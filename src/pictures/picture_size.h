// The size a saved picture of the chart is written at (--size): the
// framebuffer's own 640x200, any WxH, or the 4:3 the PC's monitor showed.
#pragma once

#include <optional>
#include <string_view>

struct picture_size {
    int width = 0;  // 0: the framebuffer's exact 640x200
    int height = 0;
    bool operator==(const picture_size&) const = default;
};

// 640x200 on a 4:3 monitor: each pixel 2.4 times as tall as wide, so the
// picture that does not look squashed is 640x480.
inline constexpr picture_size MONITOR_4_3 = {640, 480};

// The most pixels a saved picture has on a side.
inline constexpr int LARGEST_SAVED_SIDE = 8192;

// "WxH" (each 1..LARGEST_SAVED_SIDE) or "4:3"; nullopt for anything else.
std::optional<picture_size> picture_size_named(std::string_view text);

// "WxH" alone (each 1..LARGEST_SAVED_SIDE), the largest sixel image a
// terminal draws (--picture-limit); nullopt for anything else.
std::optional<picture_size> pixel_limit_named(std::string_view text);
