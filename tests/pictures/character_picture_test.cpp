// The graphics screen in characters at any size: at 80x25 exactly the
// cells the frame has always drawn; larger, the framebuffer scaled to the
// dots as the pictures scale it, the texts at their places scaled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include <string>

#include "pictures/braille.h"
#include "pictures/character_picture.h"
#include "pictures/half_blocks.h"
#include "pictures/picture_test_support.h"

namespace {

bool pixel(const screen_model& screen, int x, int y) { return ((screen.pixels[y][x / 8] >> (7 - x % 8)) & 1) != 0; }

// Whether the pixel's cell holds text, whose pixels the characters leave out.
bool under_text(const screen_model& screen, int x, int y) { return screen.text_written[y / 8][x / 8]; }

// Braille dot (dx, dy) of a cell, as Unicode numbers them.
bool dot(char32_t glyph, int dx, int dy) {
    constexpr unsigned BIT[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    if (glyph == U' ') return false;
    return ((glyph - BRAILLE_FIRST) & BIT[dy][dx]) != 0;
}

TEST(CharacterPicture, AtEightyByTwentyFiveEachCellIsTheFramesOwn) {
    for (const screen_model& screen : {chart_screen(), compatibility_chart_screen()}) {
        const character_picture braille = draw_character_picture(screen, {80, 25}, character_dots::braille);
        const character_picture blocks = draw_character_picture(screen, {80, 25}, character_dots::half_blocks);
        int text_cells = 0;
        for (int row = 0; row < TEXT_ROWS; ++row)
            for (int column = 0; column < TEXT_COLUMNS; ++column) {
                const bool text = screen.text_written[row][column];
                text_cells += text ? 1 : 0;
                EXPECT_EQ(braille.at(row, column).text, text);
                if (text) {
                    EXPECT_EQ(braille.at(row, column).byte, screen.chars[row][column]);
                    continue;
                }
                EXPECT_EQ(braille.at(row, column).dots, braille_for_cell(screen, row, column)) << row << "," << column;
                EXPECT_EQ(blocks.at(row, column).dots, half_blocks_for_cell(screen, row, column)) << row << "," << column;
            }
        EXPECT_GT(text_cells, 50);
    }
}

// 160x50 cells: 320x200 dots, a dot row for each framebuffer row and a dot
// for each two pixels across (lit when either is); 320x100: 640x400 dots,
// each pixel exactly one dot across and two down.
TEST(CharacterPicture, GrownTheDotsAreTheFramebufferScaled) {
    const screen_model screen = chart_screen();
    struct size_case {
        cell_block cells;
        int pixels_a_dot_across;  // framebuffer pixels per dot (2), or dots per pixel down (2) below
        int dots_a_pixel_down;
    };
    for (const size_case& s : {size_case{{160, 50}, 2, 1}, size_case{{320, 100}, 1, 2}}) {
        SCOPED_TRACE(std::to_string(s.cells.across) + "x" + std::to_string(s.cells.down));
        const character_picture picture = draw_character_picture(screen, s.cells, character_dots::braille);
        int wrong = 0;
        int lit = 0;
        for (int row = 0; row < s.cells.down; ++row)
            for (int column = 0; column < s.cells.across; ++column) {
                const character_cell& cell = picture.at(row, column);
                if (cell.text) continue;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int dot_x = 2 * column + dx;
                        const int dot_y = 4 * row + dy;
                        const int y = dot_y / s.dots_a_pixel_down;
                        bool expected = false;
                        for (int k = 0; k < s.pixels_a_dot_across; ++k) {
                            const int x = dot_x * s.pixels_a_dot_across + k;
                            expected = expected || (pixel(screen, x, y) && !under_text(screen, x, y));
                        }
                        lit += expected ? 1 : 0;
                        if (dot(cell.dots, dx, dy) != expected) ++wrong;
                    }
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(lit, 2000) << "the curves are there";
    }
}

// Each run of text starts at the column its first cell scales to, on the
// row holding its middle, one character a cell as on the screen.
// Each text of the chart stands where it stands on the screen: one
// centred there is centred in the window (its centre within a column of
// the window's), one at the left edge stays at the left, a label beside a
// curve keeps its start scaled; every text cell once, none anywhere else.
TEST(CharacterPicture, TheTextsStandAtTheirPlacesScaled) {
    const screen_model screen = chart_screen();
    for (const cell_block cells : {cell_block{160, 50}, cell_block{192, 60}, cell_block{320, 100}}) {
        SCOPED_TRACE(std::to_string(cells.across) + "x" + std::to_string(cells.down));
        const character_picture picture = draw_character_picture(screen, cells, character_dots::braille);
        int text_cells = 0;
        int centred_runs = 0;
        for (int row = 0; row < TEXT_ROWS; ++row) {
            const int to_row = (2 * row + 1) * cells.down / 50;
            // The row's texts as the picture shows them, in runs.
            std::vector<std::pair<int, std::string>> shown;  // start, bytes
            for (int column = 0; column < cells.across; ++column) {
                const character_cell& cell = picture.at(to_row, column);
                if (!cell.text) continue;
                if (shown.empty() || column != shown.back().first + static_cast<int>(shown.back().second.size()))
                    shown.emplace_back(column, "");
                shown.back().second += static_cast<char>(cell.byte);
            }
            std::size_t run = 0;
            for (int column = 0; column < TEXT_COLUMNS;) {
                if (!screen.text_written[row][column]) {
                    ++column;
                    continue;
                }
                int length = 0;
                std::string bytes;
                while (column + length < TEXT_COLUMNS && screen.text_written[row][column + length])
                    bytes += static_cast<char>(screen.chars[row][column + length++]);
                text_cells += length;
                ASSERT_LT(run, shown.size()) << "row " << row << ": a text is missing";
                const auto& [start, text] = shown[run++];
                EXPECT_EQ(text, bytes) << "row " << row;
                const bool centred = length >= 8 && std::abs(2 * column + length - 79) <= 4;
                if (centred) {
                    ++centred_runs;
                    EXPECT_LE(std::abs(2 * start + length - cells.across), 3) << "row " << row << " is not centred";
                } else {
                    EXPECT_EQ(start, column * cells.across / 80) << "row " << row;
                }
                column += length;
            }
            EXPECT_EQ(run, shown.size()) << "row " << row << ": a text stands where none is";
        }
        EXPECT_GE(centred_runs, 2) << "the caption and the any-key line";
        int shown_cells = 0;
        for (const character_cell& cell : picture.cell) shown_cells += cell.text ? 1 : 0;
        EXPECT_EQ(shown_cells, text_cells) << "no text anywhere else";
    }
}

}  // namespace
