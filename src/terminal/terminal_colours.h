// How a PC attribute byte looks on a terminal with a given number of
// colours: foreground in the low four bits, background in the high four
// (sixteen backgrounds, no blink).
#pragma once

#include <cstdint>

enum class colour_depth {
    none,     // no colours: bold for bright, reverse for a background
    eight,    // ANSI 0..7, bold for a bright foreground
    sixteen,  // ANSI 0..15, the terminal's own palette
    full,     // 256 colours: the fixed colours nearest the PC palette
};

colour_depth depth_for_colours(int colours);

struct terminal_look {
    int foreground;  // terminal colour numbers; -1 with colour_depth::none
    int background;
    bool bold;
    bool reverse;
};

terminal_look look_for_attribute(std::uint8_t attribute, colour_depth depth);
