/*
 * Checks the translation of PC colours and attribute bytes into what a terminal can be told to
 * show. Single colours are tested first, for the 256-colour palette and for ANSI numbering. Whole
 * attributes follow at each colour depth, and last the choice of depth from a colour count.
 */
#include "terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include "pictures/palette.h"
#include "terminal/terminal_palette_expected.h"

// The expected entries all lie at 16 or above, since terminals let users redefine the first
// sixteen. Brown, AF5F00, is 16 + 36 * 3 + 6 * 1 + 0 = 130.
TEST(TerminalColours, PcColoursLandOnTheNearestFixedColours) {
    for (int pc = 0; pc < 16; ++pc) {
        SCOPED_TRACE(pc);
        EXPECT_EQ(colour_256_for_pc(pc), EXPECTED_256_FOR_PC[pc]);
    }
}

// The mapping swaps bits 0 and 2: PC 3 (011) becomes 6 (110), while 0, 2, 5 and 7 stay put.
TEST(TerminalColours, PcOrderBecomesAnsiOrder) {
    // PC: 1 blue, 2 green, 4 red; ANSI: 1 red, 2 green, 4 blue; bright stays bit 3.
    constexpr int ANSI_FOR_PC[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) {
        SCOPED_TRACE(pc);
        EXPECT_EQ(ansi_colour_for_pc(pc), ANSI_FOR_PC[pc]);
    }
}

TEST(TerminalColours, AttributeLooksForEachDepth) {
    struct look_case {
        std::uint8_t attribute;
        colour_depth depth;
        terminal_look expected;
    };
    // The low four bits are the foreground, the high four the background. At eight colours 0x9E
    // loses both bright bits: foreground 14 becomes 3 with bold, background 9 becomes plain 4. -1
    // stands where no colour is given.
    const look_case cases[] = {
        // Bright white on red: the banner and the highlight.
        {0x4F, colour_depth::full, {231, 124, false, false}},
        {0x4F, colour_depth::sixteen, {15, 1, false, false}},
        {0x4F, colour_depth::eight, {7, 1, true, false}},
        {0x4F, colour_depth::none, {-1, -1, true, true}},
        {0x07, colour_depth::eight, {7, 0, false, false}},
        {0x07, colour_depth::none, {-1, -1, false, false}},
        {0x03, colour_depth::sixteen, {6, 0, false, false}},
        // Bit 7 is a bright background, never blink.
        {0x9E, colour_depth::full, {227, 63, false, false}},
        {0x9E, colour_depth::sixteen, {11, 12, false, false}},
        {0x9E, colour_depth::eight, {3, 4, true, false}},
    };
    for (const look_case& c : cases) {
        // int{} makes the trace print a number; a std::uint8_t would print as a character.
        SCOPED_TRACE(testing::Message() << "attribute " << int{c.attribute} << " depth " << static_cast<int>(c.depth));
        const terminal_look look = look_for_attribute(c.attribute, c.depth);
        EXPECT_EQ(look.foreground, c.expected.foreground);
        EXPECT_EQ(look.background, c.expected.background);
        EXPECT_EQ(look.bold, c.expected.bold);
        EXPECT_EQ(look.reverse, c.expected.reverse);
    }
}

TEST(TerminalColours, DepthFollowsTheTerminalsColourCount) {
    EXPECT_EQ(depth_for_colours(16777216), colour_depth::full);
    EXPECT_EQ(depth_for_colours(256), colour_depth::full);
    // Counts between the steps round down: 88 is short of 256.
    EXPECT_EQ(depth_for_colours(88), colour_depth::sixteen);
    EXPECT_EQ(depth_for_colours(16), colour_depth::sixteen);
    EXPECT_EQ(depth_for_colours(8), colour_depth::eight);
    EXPECT_EQ(depth_for_colours(0), colour_depth::none);
    EXPECT_EQ(depth_for_colours(-1), colour_depth::none);
}
