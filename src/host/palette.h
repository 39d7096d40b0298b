// The PC's sixteen text colours and where they land on a terminal: the
// terminal's own sixteen (in ANSI order) or the fixed colours of the
// 256-colour palette that look closest, so the screen keeps its look
// whatever colour theme the user's terminal has.
#pragma once

#include <cstdint>

struct rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The standard 16-colour PC text palette, by PC colour number.
inline constexpr rgb PC_PALETTE[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The PC numbers its colours blue = 1, green = 2, red = 4; ANSI numbers
// them red = 1, green = 2, blue = 4. Bit 3 (bright) is the same in both.
constexpr int ansi_colour_for_pc(int pc_colour) {
    return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2) | (pc_colour & 8);
}

// The colour of the 256-colour palette's cube (16..231) or grey ramp
// (232..255) nearest to the given one. The first sixteen entries are left
// out: they are the ones a theme redefines.
int nearest_256_colour(rgb colour);

// nearest_256_colour of each PC colour.
int colour_256_for_pc(int pc_colour);

// What a 256-colour terminal shows for an entry 16..255 (xterm's values).
rgb colour_256_value(int index);
