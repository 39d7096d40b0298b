/*
 * Turns a PC attribute byte into the colours and flags a terminal can show, dropping what a
 * smaller colour depth cannot hold.
 */
#include "terminal/terminal_colours.h"

#include "pictures/palette.h"

namespace {

constexpr int BRIGHT_BIT = 8;

}  // namespace

colour_depth depth_for_colours(int colours) {
    if (colours >= 256) return colour_depth::full;
    if (colours >= 16) return colour_depth::sixteen;
    if (colours >= 8) return colour_depth::eight;
    return colour_depth::none;
}

terminal_look look_for_attribute(std::uint8_t attribute, colour_depth depth) {
    const int foreground = attribute & 0x0F;
    const int background = attribute >> 4;
    switch (depth) {
        case colour_depth::full:
            return {colour_256_for_pc(foreground), colour_256_for_pc(background), false, false};
        case colour_depth::sixteen:
            return {ansi_colour_for_pc(foreground), ansi_colour_for_pc(background), false, false};
        case colour_depth::eight:
            // Colours 8 to 15 fold onto 0 to 7: 0x1F gives foreground 7 in bold on background 1. A
            // bright background just loses its brightness.
            return {ansi_colour_for_pc(foreground & 7), ansi_colour_for_pc(background & 7),
                    (foreground & BRIGHT_BIT) != 0, false};
        case colour_depth::none:
            break;
    }
    // Background 8 counts as black here, so 0x80 is not reversed.
    return {-1, -1, (foreground & BRIGHT_BIT) != 0, (background & 7) != 0};
}
