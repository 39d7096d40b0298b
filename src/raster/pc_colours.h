// Folder src/raster: the emulated display turned into pixels, the same for
// every place that shows it (saved pictures, terminal pictures, the web
// page). Uses console. Pure computation: no file, no library.
//
// The PC's sixteen text colours.
#pragma once

#include <cstdint>

struct rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// A pixel as a web page's canvas holds it, byte by byte.
struct rgba {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
};
inline constexpr std::uint8_t OPAQUE = 255;

// The standard 16-colour PC text palette, by PC colour number.
inline constexpr rgb PC_PALETTE[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};
