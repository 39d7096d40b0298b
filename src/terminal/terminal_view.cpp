#include "terminal/terminal_view.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "pictures/braille.h"
#include "pictures/character_picture.h"
#include "pictures/half_blocks.h"
#include "terminal/row_fitting.h"
#include "terminal/terminal_cells.h"
#include "texts/language.h"

namespace {

constexpr int HIDDEN = 0;
constexpr int SHOWN = 1;

// Attributes that look the same share a colour pair.
int pair_key(std::uint8_t attribute, colour_depth depth) {
    return depth == colour_depth::eight ? attribute & 0x77 : attribute;
}

short pair_for(terminal_view& view, std::uint8_t attribute, const terminal_look& look) {
    if (view.depth == colour_depth::none) return 0;
    short& pair = view.pair_of[pair_key(attribute, view.depth)];
    if (pair == 0 && view.next_pair < COLOR_PAIRS && view.next_pair <= 0x7FFF) {
        const auto made = static_cast<short>(view.next_pair);
        if (init_pair(made, static_cast<short>(look.foreground), static_cast<short>(look.background)) == OK) {
            pair = made;
            ++view.next_pair;
        }
    }
    return pair;
}

const cell_style& style_for(terminal_view& view, std::uint8_t attribute) {
    if (!view.style_known[attribute]) {
        const terminal_look look = look_for_attribute(attribute, view.depth);
        attr_t attributes = A_NORMAL;
        if (look.bold) attributes |= A_BOLD;
        if (look.reverse) attributes |= A_REVERSE;
        view.style_of[attribute] = {attributes, pair_for(view, attribute, look)};
        view.style_known[attribute] = true;
    }
    return view.style_of[attribute];
}

bool one_cell_wide(char32_t glyph) { return wcwidth(static_cast<wchar_t>(glyph)) == 1; }

// A glyph the locale thinks wide (or unprintable) would shift the row.
wchar_t one_cell_glyph(char32_t glyph) { return one_cell_wide(glyph) ? static_cast<wchar_t>(glyph) : L'?'; }

void learn_glyphs(terminal_view& view) {
    for (int byte = 0; byte < 256; ++byte)
        view.glyph_of_byte[byte] = one_cell_glyph(byte_glyph(static_cast<std::uint8_t>(byte)));
    view.braille_fits = one_cell_wide(BRAILLE_FIRST + 1);
    view.half_blocks_fit =
        one_cell_wide(UPPER_HALF_BLOCK) && one_cell_wide(LOWER_HALF_BLOCK) && one_cell_wide(FULL_BLOCK);
}

wchar_t shown_glyph(const terminal_view& view, const screen_model& screen, int row, int column) {
    if (!cell_shows_pixels(screen, row, column)) return view.glyph_of_byte[screen.chars[row][column]];
    const char32_t glyph = pixels_glyph(screen, row, column, view.drawing);
    const bool fits = view.drawing == pixel_cells::half_blocks ? view.half_blocks_fit : view.braille_fits;
    return glyph == EMPTY_GRAPHICS_CELL || fits ? static_cast<wchar_t>(glyph) : L'?';
}

// The curses cell for one model cell. The pair goes through setcchar's own
// argument: COLOR_PAIR() in the attributes would wrap above 255.
cchar_t terminal_cell(terminal_view& view, const screen_model& screen, int row, int column) {
    const cell_style& style = style_for(view, cell_attribute(screen, row, column));
    const wchar_t text[2] = {shown_glyph(view, screen, row, column), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, style.attributes, style.pair, nullptr);
    return cell;
}

// Whether a row shows the same as when it was drawn last.
bool row_unchanged(const terminal_view& view, const screen_model& screen, int row) {
    const screen_model& drawn = view.drawn;
    if (std::memcmp(screen.chars[row], drawn.chars[row], TEXT_COLUMNS) != 0) return false;
    if (screen.mode != GRAPHICS_MODE) return std::memcmp(screen.attrs[row], drawn.attrs[row], TEXT_COLUMNS) == 0;
    return std::memcmp(screen.text_written[row], drawn.text_written[row], sizeof screen.text_written[row]) == 0 &&
           std::memcmp(screen.pixels[row * 8], drawn.pixels[row * 8], 8 * GRAPHICS_ROW_BYTES) == 0;
}

void set_cursor(terminal_view& view, int wanted) {
    if (view.cursor_shown == wanted) return;
    curs_set(wanted);
    view.cursor_shown = wanted;
}

constexpr int SHORT_ROWS = TEXT_ROWS - 1;

// One line of the size notice, centred on its row and cut at the edge.
void show_centred(int row, const char* utf8) {
    wchar_t text[128];
    const std::size_t length = std::mbstowcs(text, utf8, sizeof text / sizeof text[0] - 1);
    if (length == static_cast<std::size_t>(-1)) return;
    text[length] = L'\0';
    const int width = static_cast<int>(length);
    const int column = width < COLS ? (COLS - width) / 2 : 0;
    mvwaddnwstr(stdscr, row, column, text, COLS - column);
}

void show_size_message(language speaks) {
    char russian[128];
    char english[128];
    std::snprintf(russian, sizeof russian, "Окно мало: нужно %dx%d, сейчас %dx%d. Ctrl-C - выход", TEXT_COLUMNS,
                  SHORT_ROWS, COLS, LINES);
    std::snprintf(english, sizeof english, "Terminal too small: needs %dx%d, has %dx%d. Ctrl-C quits", TEXT_COLUMNS,
                  SHORT_ROWS, COLS, LINES);
    // Both lines for the Russian screens, whose reader may not read them;
    // the English screens need only their own.
    const bool both = speaks == language::russian;
    const int lines = both ? 2 : 1;
    const int first = LINES >= lines ? (LINES - lines) / 2 : 0;
    if (both && LINES >= 2) show_centred(first, russian);
    show_centred(both && LINES >= 2 ? first + 1 : first, english);
}

// The frame row a screen row lands on: rows below the one left out move up.
int frame_row(const terminal_view& view, int row, int left_out) {
    if (view.frame_rows == TEXT_ROWS) return row;
    if (row == left_out) return -1;
    return row < left_out ? row : row - 1;
}

// Only what a graphics screen shows: its pixels and its texts.
bool same_graphics(const screen_model& a, const screen_model& b) {
    return a.mode == b.mode && std::memcmp(a.pixels, b.pixels, sizeof a.pixels) == 0 &&
           std::memcmp(a.text_written, b.text_written, sizeof a.text_written) == 0 &&
           std::memcmp(a.chars, b.chars, sizeof a.chars) == 0;
}

// A graphics screen in the grown block: every cell white on black, as
// the mode's two colours are.
void show_grown(terminal_view& view, const screen_model& screen) {
    if (view.drawn_valid && view.drawn_grown && view.drawn_drawing == view.drawing && same_graphics(view.drawn, screen))
        return;
    const character_dots dots =
        view.drawing == pixel_cells::half_blocks ? character_dots::half_blocks : character_dots::braille;
    const character_picture picture = draw_character_picture(screen, view.grown_cells, dots);
    const bool fits = view.drawing == pixel_cells::half_blocks ? view.half_blocks_fit : view.braille_fits;
    const cell_style& style = style_for(view, cell_attribute(screen, 0, 0));
    std::vector<cchar_t> row_cells(static_cast<std::size_t>(picture.cells.across));
    for (int row = 0; row < picture.cells.down; ++row) {
        for (int column = 0; column < picture.cells.across; ++column) {
            const character_cell& cell = picture.at(row, column);
            wchar_t glyph = view.glyph_of_byte[cell.byte];
            if (!cell.text) glyph = cell.dots == EMPTY_GRAPHICS_CELL || fits ? static_cast<wchar_t>(cell.dots) : L'?';
            const wchar_t text[2] = {glyph, L'\0'};
            setcchar(&row_cells[static_cast<std::size_t>(column)], text, style.attributes, style.pair, nullptr);
        }
        mvwadd_wchnstr(stdscr, view.grown_top + row, view.grown_left, row_cells.data(), picture.cells.across);
    }
    view.drawn = screen;
    view.drawn_valid = true;
    view.drawn_grown = true;
    view.drawn_drawing = view.drawing;
}

}  // namespace

void start_view(terminal_view& view, bool use_colours) {
    if (use_colours && has_colors() && start_color() == OK) view.depth = depth_for_colours(COLORS);
    learn_glyphs(view);
    // Around the frame and under the size notice: the screen's own blank
    // cell, so no frame of the theme's background shows around it.
    const terminal_look blank = look_for_attribute(BLANK_ATTRIBUTE, view.depth);
    wbkgdset(stdscr, static_cast<chtype>(' ') | COLOR_PAIR(pair_for(view, BLANK_ATTRIBUTE, blank)));
    lay_out_view(view);
}

bool view_fits(const terminal_view& view) { return view.frame != nullptr; }

void repaint_view(terminal_view&) { clearok(curscr, TRUE); }

void resume_view(terminal_view& view) {
    view.cursor_shown = -1;
    repaint_view(view);
}

void lay_out_view(terminal_view& view) {
    if (view.frame != nullptr) delwin(view.frame);
    view.frame = nullptr;
    view.grows = false;
    view.drawn_valid = false;
    view.drawn_grown = false;
    werase(stdscr);
    // The terminal's contents after a resize are whatever it made of them.
    clearok(curscr, TRUE);
    view.frame_rows = LINES >= TEXT_ROWS ? TEXT_ROWS : SHORT_ROWS;
    if (LINES >= SHORT_ROWS && COLS >= TEXT_COLUMNS)
        view.frame = newwin(view.frame_rows, TEXT_COLUMNS, (LINES - view.frame_rows) / 2, (COLS - TEXT_COLUMNS) / 2);
    if (view.frame == nullptr) {
        view.frame_rows = 0;
        show_size_message(view.speaks);
    }
    view.grown_cells = character_picture_cells(COLS, LINES);
    view.grows = view.frame != nullptr && view.grown_cells != cell_block{TEXT_COLUMNS, TEXT_ROWS};
    view.grown_top = (LINES - view.grown_cells.down) / 2;
    view.grown_left = (COLS - view.grown_cells.across) / 2;
    wnoutrefresh(stdscr);
}

void show_frame(terminal_view& view, const screen_model& screen) {
    if (view.frame == nullptr) {
        set_cursor(view, HIDDEN);
        doupdate();
        return;
    }
    if (screen.mode == GRAPHICS_MODE && view.grows) {
        show_grown(view, screen);
        wnoutrefresh(stdscr);
        set_cursor(view, HIDDEN);
        doupdate();
        return;
    }
    if (view.drawn_grown) {
        // The grown block reached past the frame: the terminal's own black
        // around it again, and the frame drawn whole.
        werase(stdscr);
        wnoutrefresh(stdscr);
        touchwin(view.frame);
        view.drawn_valid = false;
        view.drawn_grown = false;
    }
    const int left_out = view.frame_rows == TEXT_ROWS ? -1 : row_to_leave_out(screen);
    const bool reuse = view.drawn_valid && view.drawn.mode == screen.mode && view.drawn_left_out == left_out &&
                       view.drawn_drawing == view.drawing;
    cchar_t row_cells[TEXT_COLUMNS];
    for (int row = 0; row < TEXT_ROWS; ++row) {
        const int at = frame_row(view, row, left_out);
        if (at < 0 || (reuse && row_unchanged(view, screen, row))) continue;
        for (int column = 0; column < TEXT_COLUMNS; ++column)
            row_cells[column] = terminal_cell(view, screen, row, column);
        mvwadd_wchnstr(view.frame, at, 0, row_cells, TEXT_COLUMNS);
    }
    // The cursor of a page that is off the screen (after text ending in the
    // last cell) is not shown; nor in graphics mode, where the PC draws none.
    const cursor_pos cursor = screen.cursor[screen.active_page];
    const bool shown = cursor_shown_at(screen, cursor.row) && frame_row(view, cursor.row, left_out) >= 0;
    if (shown) wmove(view.frame, frame_row(view, cursor.row, left_out), cursor.column);
    view.drawn = screen;
    view.drawn_valid = true;
    view.drawn_left_out = left_out;
    view.drawn_drawing = view.drawing;
    wnoutrefresh(view.frame);
    if (!shown) set_cursor(view, HIDDEN);
    doupdate();
    if (shown) set_cursor(view, SHOWN);
}

void stop_view(terminal_view& view) {
    if (view.frame != nullptr) delwin(view.frame);
    view.frame = nullptr;
    view.grows = false;
    view.frame_rows = 0;
    view.drawn_valid = false;
}
