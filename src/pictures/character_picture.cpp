#include "pictures/character_picture.h"

#include <cstdlib>

#include "pictures/braille.h"
#include "pictures/half_blocks.h"

namespace {

constexpr int CELL_PIXELS = 8;
// Labels (the cycles' names, the months, the legend) are a few letters.
constexpr int CENTRED_TEXT_LENGTH = 8;

// Unicode's bit for the braille dot in row dy (0 top .. 3 bottom) and
// column dx (0 left, 1 right).
constexpr unsigned DOT_BIT[4][2] = {
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
};

// The framebuffer without the pixels of the cells holding text.
screen_model pixels_without_text(const screen_model& screen) {
    screen_model bare = screen;
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int column = 0; column < TEXT_COLUMNS; ++column)
            if (screen.text_written[row][column])
                for (int line = 0; line < CELL_PIXELS; ++line) bare.pixels[row * CELL_PIXELS + line][column] = 0;
    return bare;
}

char32_t braille_dots(const bitmap& dots, int row, int column) {
    // Dots lit at the top left and bottom right give 0x01 | 0x80 = 0x81, hence U+2881.
    unsigned bits = 0;
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            if (dots.at(2 * column + dx, 4 * row + dy) != 0) bits |= DOT_BIT[dy][dx];
    return bits == 0 ? EMPTY_GRAPHICS_CELL : BRAILLE_FIRST + bits;
}

char32_t half_block_dots(const bitmap& dots, int row, int column) {
    const bool upper = dots.at(column, 2 * row) != 0;
    const bool lower = dots.at(column, 2 * row + 1) != 0;
    if (upper && lower) return FULL_BLOCK;
    if (upper) return UPPER_HALF_BLOCK;
    if (lower) return LOWER_HALF_BLOCK;
    return U' ';
}

}  // namespace

int text_start(int column, int length, int across) {
    // The screen itself keeps every text where it stands.
    if (across == TEXT_COLUMNS) return column;
    // A line centred on the screen (the caption by the centring rule, the
    // any-key line a column and a half off it): within two columns of the
    // screen's centre, and longer than the few letters of a label, which
    // stays beside its mark wherever that falls. It is centred in the
    // window by the screens' rule.
    const bool centred = length >= CENTRED_TEXT_LENGTH && std::abs(2 * column + length - (TEXT_COLUMNS - 1)) <= 4;
    if (centred) return across / 2 - 1 - (length + 1) / 2;
    // Anything else keeps its place scaled: a text at the left edge stays
    // there, a label beside a curve stays beside it.
    return static_cast<int>(static_cast<long>(column) * across / TEXT_COLUMNS);
}

character_picture draw_character_picture(const screen_model& screen, cell_block cells, character_dots dots) {
    character_picture picture;
    picture.cells = cells;
    if (cells.across <= 0 || cells.down <= 0) return picture;
    picture.cell.resize(static_cast<std::size_t>(cells.across) * cells.down);
    const bool braille = dots == character_dots::braille;
    const int width = braille ? 2 * cells.across : cells.across;
    const int height = braille ? 4 * cells.down : 2 * cells.down;
    // The dots a row of cells at a time (four pixel rows for braille, two
    // for half blocks), so a maximised window's are never held whole.
    const screen_model bare = pixels_without_text(screen);
    const row_source rows = scaled_framebuffer_rows(bare, width, height, 0, 0, width, height);
    const int band_rows = braille ? 4 : 2;
    bitmap band;
    band.width = width;
    band.height = band_rows;
    band.lit.resize(static_cast<std::size_t>(width) * band_rows);
    for (int row = 0; row < cells.down; ++row) {
        for (int r = 0; r < band_rows; ++r) rows.row(band_rows * row + r, &band.lit[static_cast<std::size_t>(r) * width]);
        for (int column = 0; column < cells.across; ++column)
            picture.cell[static_cast<std::size_t>(row) * cells.across + column].dots =
                braille ? braille_dots(band, 0, column) : half_block_dots(band, 0, column);
    }
    for (int row = 0; row < TEXT_ROWS; ++row) {
        const int to_row = static_cast<int>((2L * row + 1) * cells.down / (2 * TEXT_ROWS));
        for (int column = 0; column < TEXT_COLUMNS;) {
            if (!screen.text_written[row][column]) {
                ++column;
                continue;
            }
            int length = 0;
            while (column + length < TEXT_COLUMNS && screen.text_written[row][column + length]) ++length;
            // Placed by its letters: the blanks a text was written with
            // around them are no part of where it stands.
            int lead = 0;
            while (lead < length && screen.chars[row][column + lead] == ' ') ++lead;
            int trail = 0;
            while (trail < length - lead && screen.chars[row][column + length - 1 - trail] == ' ') ++trail;
            int to_column = lead == length ? static_cast<int>(static_cast<long>(column) * cells.across / TEXT_COLUMNS)
                                           : text_start(column + lead, length - lead - trail, cells.across) - lead;
            for (int k = 0; k < length; ++k, ++to_column) {
                if (to_column < 0 || to_column >= cells.across || to_row >= cells.down) continue;
                character_cell& cell = picture.cell[static_cast<std::size_t>(to_row) * cells.across + to_column];
                cell.text = true;
                cell.byte = screen.chars[row][column + k];
            }
            column += length;
        }
    }
    return picture;
}
