#include "terminal/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "os/write_all.h"
#include "pictures/kitty_picture.h"
#include "terminal/signals.h"
#include "terminal/terminal_probe.h"

namespace {

// The cell size the window size reports, or none.
cell_size window_cell_size() {
    winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {};
    return {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

bool cell_known(cell_size cell) { return cell.width > 0 && cell.height > 0; }

// The window in pixels, as the picture's limit where the terminal has none:
// the size the window reports, else its cells at the cell size known.
pixel_limit window_pixels(const session& s) {
    winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 && size.ws_ypixel > 0)
        return {size.ws_xpixel, size.ws_ypixel};
    return {COLS * s.picture.cell.width, LINES * s.picture.cell.height};
}

// The picture off the terminal. A sixel picture is only pixels in the
// cells: the whole screen is drawn again at the next frame to cover it.
void take_picture_away(session& s) {
    terminal_picture& picture = s.picture;
    if (!picture.shown) return;
    const bool sixel = picture.mode == graphics_mode::sixel;
    write_all(STDOUT_FILENO, picture_removal(picture));
    if (sixel) repaint_view(s.view);
}

// The text screen the cells under a picture show: all blank, no cursor.
constexpr screen_model BLANK_TEXT_SCREEN = [] {
    screen_model screen{};
    for (auto& row : screen.chars)
        for (auto& cell : row) cell = ' ';
    for (auto& row : screen.attrs)
        for (auto& cell : row) cell = BLANK_ATTRIBUTE;
    screen.cursor_start = CURSOR_HIDDEN_BIT;
    return screen;
}();

const char* mode_name(graphics_mode mode) { return mode == graphics_mode::kitty ? "kitty" : "sixel"; }

// Said once the terminal is given back, when a picture too small to read
// was drawn in braille instead (the first reason found is the one given).
void note_picture_too_small(session& s, const picture_area& area) {
    if (!s.fallback_note.empty()) return;
    const terminal_picture& picture = s.picture;
    const picture_area sent = picture_as_sent(picture, area);
    s.fallback_note = std::string("the ") + mode_name(picture.mode) + " picture would be " +
                      std::to_string(sent.picture_width) + "x" + std::to_string(sent.picture_height) +
                      " pixels here (cells of " + std::to_string(picture.cell.width) + "x" +
                      std::to_string(picture.cell.height) + "), under half the chart's " +
                      std::to_string(GRAPHICS_WIDTH) + "x" + std::to_string(GRAPHICS_HEIGHT) + ": braille used";
}

// Said once the terminal is given back, when the limit the terminal told
// kept the chart smaller than its place in the window: xterm's is its
// maxGraphicSize resource, which the user can raise.
void note_picture_limited(session& s, const picture_area& area) {
    if (!s.fallback_note.empty() || !s.limit_told || s.picture.mode != graphics_mode::sixel) return;
    const picture_area sent = picture_as_sent(s.picture, area);
    if (sent.picture_width >= area.picture_width || sent.picture_height >= area.picture_height) return;
    s.fallback_note = "the chart was drawn at " + std::to_string(sent.picture_width) + "x" +
                      std::to_string(sent.picture_height) + " pixels, the largest sixel image the terminal said it " +
                      "draws, in a place of " + std::to_string(area.picture_width) + "x" +
                      std::to_string(area.picture_height) + " (in xterm, XTerm*maxGraphicSize raises it)";
}

// What came back with the answers, to the key decoder: the keys typed
// meanwhile when they count, and an answer the deadline cut off, whose
// rest is swallowed whenever it comes (the device attributes come last: with
// them in, nothing begun after them is an answer).
void hand_on_probe_bytes(session& s, const probe_answers& answers, bool typed_keys_count) {
    const auto decode = [&](const std::string& bytes) {
        for (const char byte : bytes)
            if (const auto event = decode_key_byte(s.decoder, static_cast<std::uint8_t>(byte))) s.keys.push_back(*event);
    };
    if (typed_keys_count) decode(answers.other_bytes);
    if (answers.unfinished.empty()) return;
    if (!answers.device_attributes)
        decode_late_answer(s.decoder, answers.unfinished);
    else if (typed_keys_count)
        decode(answers.unfinished);
}

}  // namespace

// One frame of the screen: a graphics screen as a picture where the
// terminal shows pixels and the picture is large enough to read, every
// other screen as cells.
void show_screen(session& s, const screen_model& screen) {
    terminal_picture& picture = s.picture;
    const bool as_picture = draws_pixels(picture.mode) && screen.mode == GRAPHICS_MODE && view_fits(s.view);
    const picture_area area = as_picture ? place_picture(COLS, LINES, picture.cell) : picture_area{};
    const bool worth_it = as_picture && picture_worth_sending(picture, area);
    if (as_picture && !worth_it) note_picture_too_small(s, area);
    if (!worth_it) {
        take_picture_away(s);
        show_frame(s.view, screen);
        return;
    }
    note_picture_limited(s, area);
    show_frame(s.view, BLANK_TEXT_SCREEN);
    write_all(STDOUT_FILENO, picture_update(picture, screen, area));
}

// Before the terminal is given back: no picture left standing. Sixel
// pixels go only when cells are drawn over them.
void clear_picture_for_leaving(session& s) {
    take_picture_away(s);
    if (s.picture.mode == graphics_mode::sixel) show_frame(s.view, BLANK_TEXT_SCREEN);
}

// Settles how graphics screens are shown, before the first frame: asks the
// terminal when the mode is left to it or the cell size is not known.
// False when Ctrl-C was typed while the answers were awaited.
bool settle_graphics(session& s, graphics_mode asked, pixel_limit untold_sixel_limit,
                     const terminal_identity& identity) {
    const bool multiplexer = inside_multiplexer(identity);
    graphics_mode mode = asked;
    if (mode == graphics_mode::automatic) mode = graphics_mode_without_probe(identity).value_or(mode);
    const cell_size window = window_cell_size();
    probe_answers answers;
    // kitty or sixel asked for are asked about too: a terminal that cannot
    // show them would show a blank screen.
    if (mode == graphics_mode::automatic || draws_pixels(mode)) {
        probe_questions questions;
        questions.kitty = !multiplexer && mode != graphics_mode::sixel;
        questions.cell_size = !cell_known(window);
        questions.sixel_limit = mode != graphics_mode::kitty;
        // Into the alternate screen first: a terminal that prints what it
        // does not understand prints it there, and the first frame clears it.
        doupdate();
        answers = probe_terminal(STDIN_FILENO, STDOUT_FILENO, questions);
        repaint_view(s.view);
        if (answers.interrupt) return false;
        // Keys typed before the first screen was shown are dropped.
        hand_on_probe_bytes(s, answers, false);
    }
    const graphics_mode asked_for = mode;
    mode = graphics_mode_from_answers(mode, answers, multiplexer);
    s.fallback_note = graphics_fallback_note(asked_for, mode, multiplexer);
    s.picture.mode = mode;
    if (cell_known(window))
        s.picture.cell = window;
    else if (answers.cell_width > 0 && answers.cell_height > 0)
        s.picture.cell = {answers.cell_width, answers.cell_height};
    s.picture.sixel_limit = untold_sixel_limit;
    s.picture.cursor_below_image = !cursor_stays_on_sixel_image(identity);
    s.limit_told = answers.sixel_limit_width > 0;
    if (s.limit_told) s.picture.sixel_limit = {answers.sixel_limit_width, answers.sixel_limit_height};
    // A terminal that says it has no such query has no such limit (unless
    // the user gave one); the guess is kept only where no answer came.
    const bool limit_given = untold_sixel_limit.width != UNTOLD_SIXEL_LIMIT.width ||
                             untold_sixel_limit.height != UNTOLD_SIXEL_LIMIT.height;
    s.limit_is_window = !s.limit_told && answers.sixel_limit_refused && !limit_given;
    if (s.limit_is_window) s.picture.sixel_limit = window_pixels(s);
    s.view.drawing = mode == graphics_mode::blocks ? pixel_cells::half_blocks : pixel_cells::braille;
    // A crash must not leave a kitty picture standing.
    if (mode == graphics_mode::kitty)
        terminal_signals::set_crash_reset(STDOUT_FILENO, (kitty_delete() + crash_reset_sequence()).c_str());
    return true;
}

void follow_resize(session& s) {
    if (const std::optional<terminal_extent> reported = reported_extent()) {
        const terminal_extent bounded = bounded_extent(*reported);
        resize_term(bounded.height, bounded.width);
    }
    lay_out_view(s.view);
    // The terminal redraws what it keeps after a resize; the picture is sent
    // again in the new place, at the new cell size if the window tells one.
    const cell_size window = window_cell_size();
    if (cell_known(window)) s.picture.cell = window;
    if (s.limit_is_window) s.picture.sixel_limit = window_pixels(s);
    // A terminal that told its largest sixel image may tell another now
    // (xterm's is the window's size, within its own maximum). Only such a
    // terminal is asked, and only here, never per key.
    if (s.limit_told && s.picture.mode == graphics_mode::sixel) {
        const probe_answers answers = probe_terminal(STDIN_FILENO, STDOUT_FILENO, {false, false, true, true});
        if (answers.interrupt) quit_at_once(SIGINT);
        // The screen stands: a key typed while the answer was awaited counts.
        hand_on_probe_bytes(s, answers, true);
        if (answers.sixel_limit_width > 0)
            s.picture.sixel_limit = {answers.sixel_limit_width, answers.sixel_limit_height};
    }
    forget_picture(s.picture);
}

// Ctrl-Z or a SIGTSTP: the terminal given back exactly as it was found,
// the process stopped; on SIGCONT the terminal taken again and the whole
// screen drawn anew (its size may have changed meanwhile).
void suspend_session(session& s, const screen_model& screen) {
    clear_picture_for_leaving(s);
    endwin();
    std::fflush(stdout);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &s.found);
    terminal_signals::stop_until_continued();
    // Continued: curses takes the terminal back at the next update.
    resume_view(s.view);
    follow_resize(s);
    show_screen(s, screen);
    // The SIGCONT that woke us asks for nothing more; a quit still counts.
    const terminal_signals::noted_signals noted = terminal_signals::take_noted();
    if (noted.quit_signal != 0) quit_at_once(noted.quit_signal);
}

// Everything drawn anew at the next frame, the picture included.
void repaint_screen(session& s) {
    repaint_view(s.view);
    forget_picture(s.picture);
}
