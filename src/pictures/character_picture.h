// A graphics screen drawn in characters at any size of at least the
// screen's 80x25 cells: braille dots (two across, four down a cell) or
// half blocks (one across, two down), the framebuffer scaled to the dots
// as a pixel terminal scales it (shrunk, a dot lit when any pixel falling
// in it is; grown, each dot its nearest pixel), and the screen's texts as
// characters at their places scaled.
#pragma once

#include <cstdint>
#include <vector>

#include "console/screen_model.h"
#include "pictures/picture_layout.h"

enum class character_dots { braille, half_blocks };

struct character_cell {
    char32_t dots = U' ';    // braille or half block; a space when no dot is lit
    bool text = false;       // the cell shows a character of the screen's text instead
    std::uint8_t byte = 0;   // that character, code page 866
    bool operator==(const character_cell&) const = default;
};

struct character_picture {
    cell_block cells;
    std::vector<character_cell> cell;  // across * down, row by row
    const character_cell& at(int row, int column) const {
        return cell[static_cast<std::size_t>(row) * cells.across + column];
    }
};

// The graphics screen over cells.across x cells.down cells. Text row r
// (0..24) goes to the row holding its middle, (2r + 1) * down / 50; each
// run of text written in a row starts at the column its first cell scales
// to, c * across / 80, its characters one a cell as on the screen. The
// pixels of the cells text was written into are left out of the dots, as
// the screen's texts are shown as characters. At 80x25 each cell is
// exactly braille_for_cell's (half_blocks_for_cell's) or its character.
character_picture draw_character_picture(const screen_model& screen, cell_block cells, character_dots dots);

// Where a text of the 80-column screen, its `length` letters (the blanks
// around them apart) from `column` on, starts in `across` columns: a line centred on the screen is centred in
// them, any other (a label) keeps its start scaled. At 80 columns every
// text stays where it is.
int text_start(int column, int length, int across);
