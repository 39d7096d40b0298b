// The PC's sixteen text colours and where they land on a terminal: the
// terminal's own sixteen (in ANSI order) or the fixed colours of the
// 256-colour palette that look closest, so the screen keeps its look
// whatever colour theme the user's terminal has.
#pragma once

#include <cstdint>

#include "raster/pc_colours.h"

// The PC numbers its colours blue = 1, green = 2, red = 4; ANSI numbers
// them red = 1, green = 2, blue = 4. Bit 3 (bright) is the same in both.
constexpr int ansi_colour_for_pc(int pc_colour) {
    return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2) | (pc_colour & 8);
}

namespace palette_detail {

// The six levels of each channel in the 6x6x6 cube.
inline constexpr int CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};
inline constexpr int CUBE_FIRST = 16;
inline constexpr int GREY_FIRST = 232;
inline constexpr int GREY_STEPS = 24;

constexpr int distance(rgb a, rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

}  // namespace palette_detail

// What a 256-colour terminal shows for an entry 16..255 (xterm's values).
constexpr rgb colour_256_value(int index) {
    using namespace palette_detail;
    if (index >= GREY_FIRST) {
        const auto level = static_cast<std::uint8_t>(8 + 10 * (index - GREY_FIRST));
        return {level, level, level};
    }
    const int cube = index - CUBE_FIRST;
    return {static_cast<std::uint8_t>(CUBE_LEVELS[cube / 36]), static_cast<std::uint8_t>(CUBE_LEVELS[cube / 6 % 6]),
            static_cast<std::uint8_t>(CUBE_LEVELS[cube % 6])};
}

// The colour of the 256-colour palette's cube (16..231) or grey ramp
// (232..255) nearest to the given one. The first sixteen entries are left
// out: they are the ones a theme redefines.
constexpr int nearest_256_colour(rgb colour) {
    using namespace palette_detail;
    int best = CUBE_FIRST;
    int best_distance = distance(colour, colour_256_value(best));
    for (int index = CUBE_FIRST + 1; index < GREY_FIRST + GREY_STEPS; ++index) {
        const int d = distance(colour, colour_256_value(index));
        if (d < best_distance) {
            best = index;
            best_distance = d;
        }
    }
    return best;
}

// nearest_256_colour of each PC colour, worked out once, by the compiler.
inline constexpr int PC_COLOUR_256[16] = {
    nearest_256_colour(PC_PALETTE[0]),  nearest_256_colour(PC_PALETTE[1]),  nearest_256_colour(PC_PALETTE[2]),
    nearest_256_colour(PC_PALETTE[3]),  nearest_256_colour(PC_PALETTE[4]),  nearest_256_colour(PC_PALETTE[5]),
    nearest_256_colour(PC_PALETTE[6]),  nearest_256_colour(PC_PALETTE[7]),  nearest_256_colour(PC_PALETTE[8]),
    nearest_256_colour(PC_PALETTE[9]),  nearest_256_colour(PC_PALETTE[10]), nearest_256_colour(PC_PALETTE[11]),
    nearest_256_colour(PC_PALETTE[12]), nearest_256_colour(PC_PALETTE[13]), nearest_256_colour(PC_PALETTE[14]),
    nearest_256_colour(PC_PALETTE[15]),
};

constexpr int colour_256_for_pc(int pc_colour) { return PC_COLOUR_256[pc_colour & 15]; }
