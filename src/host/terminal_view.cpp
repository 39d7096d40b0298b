#include "host/terminal_view.h"

#include <cstdio>
#include <cwchar>

#include "host/terminal_cells.h"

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

// The curses cell for one model cell. The pair goes through setcchar's own
// argument: COLOR_PAIR() in the attributes would wrap above 255.
cchar_t terminal_cell(terminal_view& view, const screen_model& screen, int row, int column) {
    char32_t glyph = cell_glyph(screen, row, column);
    // A glyph the locale thinks wide (or unprintable) would shift the row.
    if (wcwidth(static_cast<wchar_t>(glyph)) != 1) glyph = U'?';
    const std::uint8_t attribute = cell_attribute(screen, row, column);
    const terminal_look look = look_for_attribute(attribute, view.depth);
    attr_t attributes = A_NORMAL;
    if (look.bold) attributes |= A_BOLD;
    if (look.reverse) attributes |= A_REVERSE;
    const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attributes, pair_for(view, attribute, look), nullptr);
    return cell;
}

void set_cursor(terminal_view& view, int wanted) {
    if (view.cursor_shown == wanted) return;
    curs_set(wanted);
    view.cursor_shown = wanted;
}

void show_size_message() {
    char message[96];
    std::snprintf(message, sizeof message, "Terminal too small: needs %dx%d, has %dx%d", TEXT_COLUMNS, TEXT_ROWS, COLS,
                  LINES);
    mvwaddnstr(stdscr, 0, 0, message, COLS);
}

}  // namespace

void start_view(terminal_view& view) {
    if (has_colors() && start_color() == OK) view.depth = depth_for_colours(COLORS);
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
    werase(stdscr);
    // The terminal's contents after a resize are whatever it made of them.
    clearok(curscr, TRUE);
    if (LINES >= TEXT_ROWS && COLS >= TEXT_COLUMNS)
        view.frame = newwin(TEXT_ROWS, TEXT_COLUMNS, (LINES - TEXT_ROWS) / 2, (COLS - TEXT_COLUMNS) / 2);
    if (view.frame == nullptr) show_size_message();
    wnoutrefresh(stdscr);
}

void show_frame(terminal_view& view, const screen_model& screen) {
    if (view.frame == nullptr) {
        set_cursor(view, HIDDEN);
        doupdate();
        return;
    }
    cchar_t row_cells[TEXT_COLUMNS];
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column)
            row_cells[column] = terminal_cell(view, screen, row, column);
        mvwadd_wchnstr(view.frame, row, 0, row_cells, TEXT_COLUMNS);
    }
    // The cursor of a page that is off the screen (after text ending in the
    // last cell) is not shown.
    const cursor_pos cursor = screen.cursor[screen.active_page];
    const bool on_screen = cursor.row >= 0 && cursor.row < TEXT_ROWS && cursor.column >= 0 && cursor.column < TEXT_COLUMNS;
    // The PC draws no cursor in graphics mode.
    const bool shown = screen.mode != GRAPHICS_MODE && cursor_visible(screen) && on_screen;
    if (on_screen) wmove(view.frame, cursor.row, cursor.column);
    wnoutrefresh(view.frame);
    if (!shown) set_cursor(view, HIDDEN);
    doupdate();
    if (shown) set_cursor(view, SHOWN);
}

void stop_view(terminal_view& view) {
    if (view.frame != nullptr) delwin(view.frame);
    view.frame = nullptr;
}
