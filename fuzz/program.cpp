// The whole program on any keys, with the shipped help file in memory, drawn
// by the terminal frontend's frame writer through curses into a terminal
// emulator (libvterm). At every key wait:
// - the emulator's 80x25 cells show the system's screen: each cell's glyph
//   (its code page 866 character, or the braille picture of its pixels)
//   and its colours as the terminal's colour depth shows them, and the
//   cursor where the screen has it;
// - every byte that reached the terminal belongs to a printable character
//   or to the writer's own sequences (CSI, a few two-byte escapes, CR, LF,
//   BS, TAB): no control byte of the screen's contents gets through;
// - once the start-up dialog has filled them, the person's dates are
//   valid, in order, with weekdays that match, and the name is at most 79
//   typable characters.
// A confirmed exit returns 0 with the screen back in text mode.
// The first byte chooses today, the terminal (256 colours, 8, none, or
// NO_COLOR) and whether every frame is drawn whole (as after Ctrl-L).
#include <curses.h>
#include <fcntl.h>
#include <unistd.h>
#include <vterm.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string>

#include "calendar/date.h"
#include "machine/machine.h"
#include "shell/program.h"
#include "support/fuzz_check.h"
#include "support/fuzz_console.h"
#include "support/fuzz_keys.h"
#include "support/memory_file.h"
#include "terminal/row_fitting.h"
#include "terminal/terminal_cells.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_palette_expected.h"
#include "terminal/terminal_view.h"

namespace {

constexpr system_date TODAYS[4] = {{22, 12, 2026}, {1, 1, 1800}, {29, 2, 2000}, {31, 12, 9999}};

std::string shipped_help() {
    std::ifstream file(FUZZ_SHIPPED_HELP, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    FUZZ_CHECK(!bytes.str().empty(), "the shipped help %s cannot be read", FUZZ_SHIPPED_HELP);
    return bytes.str();
}

void check_date(const date_rec& date, std::int16_t weekday, const char* what) {
    date_rec again = {date.day, date.month, date.year, -1, -1};
    FUZZ_CHECK(date_check(again) == 0, "%s %d/%d/%d", what, date.day, date.month, date.year);
    FUZZ_CHECK(again.yday == date.yday && again.days_left == date.days_left, "%s: derived fields", what);
    FUZZ_CHECK(weekday == weekday_of(again), "%s: weekday %d", what, weekday);
}

void check_person(const person_rec& person) {
    const std::size_t length = strnlen(person.name, LINE_SIZE);
    FUZZ_CHECK(length <= LINE_MAX_CHARS, "name not terminated");
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(person.name[i]);
        FUZZ_CHECK(c >= 32 && c <= 127, "name byte %02X", c);
    }
    if (person.birth.year == 0) return;  // the dialog has not got this far
    check_date(person.birth, person.birth_wday, "birth");
    if (person.start.year == 0) return;
    check_date(person.start, person.start_wday, "start");
    FUZZ_CHECK(!date_after(person.birth, person.start), "start before birth");
}

// ---- The terminal -----------------------------------------------------------

// One kind of terminal the writer draws on: a curses screen of its own
// writing into a pipe the target reads.
struct terminal_kind {
    const char* term;
    bool colours;  // false: as NO_COLOR asks
    SCREEN* screen = nullptr;
    bool hides_cursor = false;  // not every terminal can
    terminal_view view;
};

terminal_kind kinds[4] = {{"xterm-256color", true, nullptr, false, {}},
                          {"xterm", true, nullptr, false, {}},
                          {"xterm-mono", true, nullptr, false, {}},
                          {"xterm-256color", false, nullptr, false, {}}};
int output_read = -1;

void set_up_terminals() {
    // Curses takes the size from these when the output is no terminal.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    FUZZ_CHECK(std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr, "no C.UTF-8 locale");
    int fds[2];
    FUZZ_CHECK(pipe2(fds, O_CLOEXEC) == 0, "no pipe");
    // Room for any frame, so the writer never waits for the reader.
    fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    output_read = fds[0];
    FILE* output = fdopen(fds[1], "w");
    FILE* input = std::fopen("/dev/null", "r");
    FUZZ_CHECK(output != nullptr && input != nullptr, "no streams");
    for (terminal_kind& kind : kinds) {
        kind.screen = newterm(kind.term, output, input);
        FUZZ_CHECK(kind.screen != nullptr, "no terminfo entry %s", kind.term);
        FUZZ_CHECK(LINES == 25 && COLS == 80, "curses took %dx%d", COLS, LINES);
        typeahead(-1);
        kind.hides_cursor = curs_set(0) != ERR;
        start_view(kind.view, kind.colours);
        // Whatever set-up the terminal was sent is not the program's screen.
        show_frame(kind.view, screen_model{});
    }
}

std::string read_output() {
    std::string bytes;
    char buffer[1 << 16];
    ssize_t count;
    while ((count = read(output_read, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(count));
    return bytes;
}

// Every byte is part of a printable UTF-8 character, of a CSI sequence, of
// one of the two-byte escapes curses sends for xterm, or a CR, LF, BS or
// TAB.
void check_only_writer_sequences(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r' || byte == '\n' || byte == '\b' || byte == '\t') {
            ++i;
        } else if (byte == 0x1B) {
            FUZZ_CHECK(i + 1 < bytes.size(), "a lone ESC at the end of a frame");
            const char kind = bytes[i + 1];
            if (kind == '[') {
                std::size_t end = i + 2;
                while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F) ++end;
                FUZZ_CHECK(end < bytes.size() && bytes[end] >= 0x40 && bytes[end] <= 0x7E,
                           "a CSI sequence without its final byte at %zu", i);
                i = end + 1;
            } else if (kind == '(' || kind == ')') {
                FUZZ_CHECK(i + 2 < bytes.size() && bytes[i + 2] == 'B', "character set %c%c", kind, bytes[i + 2]);
                i += 3;
            } else {
                FUZZ_CHECK(std::strchr("78=>M", kind) != nullptr, "escape ESC %02X", static_cast<unsigned char>(kind));
                i += 2;
            }
        } else {
            FUZZ_CHECK(byte >= 0x20 && byte != 0x7F, "control byte %02X at %zu", byte, i);
            // A UTF-8 character whole, and printable.
            const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
            FUZZ_CHECK(length > 0 && i + length <= bytes.size(), "byte %02X is no character's first", byte);
            char32_t code_point = length == 1 ? byte : byte & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(bytes[i + k]);
                FUZZ_CHECK((next & 0xC0) == 0x80, "a character cut at %zu", i + k);
                code_point = (code_point << 6) | (next & 0x3F);
            }
            FUZZ_CHECK(is_printable_code_point(code_point), "U+%04X sent", static_cast<unsigned>(code_point));
            i += length;
        }
    }
}

struct emulator {
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    bool cursor_visible = true;
};

int on_termprop(VTermProp property, VTermValue* value, void* self) {
    if (property == VTERM_PROP_CURSORVISIBLE) static_cast<emulator*>(self)->cursor_visible = value->boolean != 0;
    return 1;
}

// The glyph a cell must show: the one the locale shows one cell wide, else
// the writer's '?'.
char32_t expected_glyph(const screen_model& screen, int row, int column, pixel_cells drawing) {
    const char32_t glyph = cell_glyph(screen, row, column, drawing);
    return wcwidth(static_cast<wchar_t>(glyph)) == 1 ? glyph : U'?';
}

void check_colour(const VTermColor& shown, int expected, bool foreground, int row, int column) {
    const char* side = foreground ? "foreground" : "background";
    if (expected < 0) {
        FUZZ_CHECK(foreground ? VTERM_COLOR_IS_DEFAULT_FG(&shown) : VTERM_COLOR_IS_DEFAULT_BG(&shown),
                   "row %d column %d: %s not the terminal's own", row, column, side);
        return;
    }
    FUZZ_CHECK(VTERM_COLOR_IS_INDEXED(&shown) && shown.indexed.idx == expected, "row %d column %d: %s %d, not %d", row,
               column, side, VTERM_COLOR_IS_INDEXED(&shown) ? shown.indexed.idx : -1, expected);
}

void check_emulator_shows(const emulator& terminal, const terminal_kind& kind, const screen_model& screen) {
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            VTermScreenCell cell;
            vterm_screen_get_cell(terminal.screen, {row, column}, &cell);
            const char32_t shown = cell.chars[0] == 0 ? U' ' : cell.chars[0];
            const char32_t expected = expected_glyph(screen, row, column, kind.view.drawing);
            FUZZ_CHECK(shown == expected, "row %d column %d: U+%04X shown, U+%04X on the screen", row, column,
                       static_cast<unsigned>(shown), static_cast<unsigned>(expected));
            const std::uint8_t attribute = cell_attribute(screen, row, column);
            terminal_look look = look_for_attribute(attribute, kind.view.depth);
            // 256 colours: the palette's entries as worked out by hand.
            if (kind.view.depth == colour_depth::full)
                look = {EXPECTED_256_FOR_PC[attribute & 15], EXPECTED_256_FOR_PC[attribute >> 4], false, false};
            check_colour(cell.fg, look.foreground, true, row, column);
            check_colour(cell.bg, look.background, false, row, column);
            FUZZ_CHECK((cell.attrs.bold != 0) == look.bold, "row %d column %d: bold", row, column);
            FUZZ_CHECK((cell.attrs.reverse != 0) == look.reverse, "row %d column %d: reverse", row, column);
            FUZZ_CHECK(cell.attrs.blink == 0, "row %d column %d: blinks", row, column);
        }
    const cursor_pos cursor = screen.cursor[screen.active_page];
    const bool shown = cursor_shown_at(screen, cursor.row);
    if (kind.hides_cursor) FUZZ_CHECK(terminal.cursor_visible == shown, "cursor %s", shown ? "hidden" : "shown");
    if (shown) {
        VTermPos at;
        vterm_state_get_cursorpos(vterm_obtain_state(terminal.vt), &at);
        FUZZ_CHECK(at.row == cursor.row && at.col == cursor.column, "cursor at %d,%d, not %d,%d", at.row, at.col,
                   cursor.row, cursor.column);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Read once: every run views the same bytes.
    static const std::string* help = new std::string(shipped_help());
    static const bool terminals_set_up = (set_up_terminals(), true);
    (void)terminals_set_up;
    if (size < 1) return 0;
    terminal_kind& kind = kinds[(data[0] >> 2) % 4];
    const bool repaint_every_frame = (data[0] & 0x10) != 0;
    set_term(kind.screen);
    // A fresh emulator, so the writer draws everything anew.
    emulator terminal;
    terminal.vt = vterm_new(TEXT_ROWS, TEXT_COLUMNS);
    vterm_set_utf8(terminal.vt, 1);
    terminal.screen = vterm_obtain_screen(terminal.vt);
    VTermScreenCallbacks callbacks = {};
    callbacks.settermprop = on_termprop;
    vterm_screen_set_callbacks(terminal.screen, &callbacks, &terminal);
    vterm_screen_reset(terminal.screen, 1);
    read_output();
    repaint_view(kind.view);
    kind.view.cursor_shown = -1;

    machine m;
    fuzz_console console(m, keys_for_bytes(data + 1, size - 1), TODAYS[data[0] % 4], [&](const screen_model& screen) {
        if (repaint_every_frame) repaint_view(kind.view);
        show_frame(kind.view, screen);
        const std::string bytes = read_output();
        check_only_writer_sequences(bytes);
        vterm_input_write(terminal.vt, bytes.data(), bytes.size());
        check_emulator_shows(terminal, kind, screen);
        check_person(m.person);
    }, memory_file(*help));
    int status = -1;
    if (run_until_keys_run_out([&] { status = run_program(m); })) {
        FUZZ_CHECK(status == 0, "status %d", status);
        FUZZ_CHECK(m.display.mode == TEXT_MODE, "left in mode %d", m.display.mode);
        check_person(m.person);
    }
    vterm_free(terminal.vt);
    return 0;
}
