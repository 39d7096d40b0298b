/*
 * Finds palette entries by brute force: each candidate index is turned into its colour and
 * compared with the wanted one.
 */
#include "host/palette.h"

namespace {

// The six levels of each channel in the 6x6x6 cube.
constexpr int CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};
constexpr int CUBE_FIRST = 16;
constexpr int GREY_FIRST = 232;
constexpr int GREY_STEPS = 24;

// Squared distance is enough for comparing, so no root is taken.
int distance(rgb a, rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

}  // namespace

rgb colour_256_value(int index) {
    if (index >= GREY_FIRST) {
        // The ramp runs from 8 at index 232 to 238 at 255.
        const auto level = static_cast<std::uint8_t>(8 + 10 * (index - GREY_FIRST));
        return {level, level, level};
    }
    const int cube = index - CUBE_FIRST;
    // Index 208 is cube entry 192, with digits 5, 2, 0 in base six: 255, 135, 0.
    return {static_cast<std::uint8_t>(CUBE_LEVELS[cube / 36]), static_cast<std::uint8_t>(CUBE_LEVELS[cube / 6 % 6]),
            static_cast<std::uint8_t>(CUBE_LEVELS[cube % 6])};
}

int nearest_256_colour(rgb colour) {
    int best = CUBE_FIRST;
    int best_distance = distance(colour, colour_256_value(best));
    for (int index = CUBE_FIRST + 1; index < GREY_FIRST + GREY_STEPS; ++index) {
        const int d = distance(colour, colour_256_value(index));
        // Strictly less, so a tie keeps the lower index.
        if (d < best_distance) {
            best = index;
            best_distance = d;
        }
    }
    return best;
}

int colour_256_for_pc(int pc_colour) { return nearest_256_colour(PC_PALETTE[pc_colour & 15]); }
