// The help viewer on any file: every page it shows is the one worked out
// here from the bytes by the DOS text rules (CR LF or LF ends a line, a
// lone CR is a character, the first Ctrl-Z ends the text, a line longer
// than 79 characters comes in pieces, a zero byte shows as a blank), 20
// lines from row 2 in cyan, with the footer that says whether more follows;
// X leaves at once, the file is closed at the end, and a missing file is
// said so over the screen.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/cp866.h"
#include "help/help_viewer.h"
#include "machine/machine.h"
#include "support/fuzz_check.h"
#include "support/fuzz_console.h"
#include "support/memory_file.h"

namespace {

constexpr int LINES_PER_PAGE = 20;
constexpr int CR = 0x0D, LF = 0x0A, CTRL_Z = 0x1A;

std::vector<std::string> reference_lines(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == CR && i + 1 < bytes.size() && bytes[i + 1] == LF) {
            text += '\n';
            ++i;
        } else if (b == CTRL_Z) {
            break;
        } else {
            text += static_cast<char>(b);
        }
    }
    std::vector<std::string> lines;
    std::string piece;
    for (const char c : text) {
        piece += c;
        if (c == LF || piece.size() == 79) {
            lines.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) lines.push_back(piece);
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\n') line.pop_back();
        for (char& c : line)
            if (c == '\0') c = ' ';
    }
    return lines;
}

void expect_row(const screen_model& screen, int row, const std::string& text, int column, std::uint8_t attribute,
                int page) {
    for (int c = 0; c < TEXT_COLUMNS; ++c) {
        const bool inside = c >= column && c < column + static_cast<int>(text.size());
        const auto want = inside ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(c - column)]) : ' ';
        const std::uint8_t want_attribute = inside ? attribute : BLANK_ATTRIBUTE;
        FUZZ_CHECK(screen.chars[row][c] == want && screen.attrs[row][c] == want_attribute,
                   "page %d row %d column %d: %02X/%02X, expected %02X/%02X", page, row, c, screen.chars[row][c],
                   screen.attrs[row][c], want, want_attribute);
    }
}

const std::string END_FOOTER = CP866("Любая кнопка - возврат в меню  ").c_str();
const std::string MORE_FOOTER = CP866("Нажать X - возврат в меню, другая кнопка-продолж.").c_str();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte: the page on which X is pressed (0: never), or 255 for
    // no file at all. The rest is the file.
    const int x_page = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const memory_file file(bytes, x_page != 255);
    machine m;

    if (x_page == 255) {
        fuzz_console console(m, {{' ', 0x39}}, {22, 12, 2026}, [](const screen_model& screen) {
            check_screen_is_printable(screen);
            const std::string row5 = CP866("Недоступна информация для помощи ").c_str();
            FUZZ_CHECK(std::memcmp(screen.chars[5] + 39 - (row5.size() + 1) / 2, row5.data(), row5.size()) == 0,
                       "no message");
        }, file);
        FUZZ_CHECK(run_until_keys_run_out([&] { show_help(m, 0); }) && console.waits() == 1, "missing file");
        return 0;
    }

    const std::vector<std::string> lines = reference_lines(bytes);
    const int pages = static_cast<int>(lines.size()) / LINES_PER_PAGE + 1;
    const int shown_pages = x_page == 0 || x_page > pages ? pages : x_page;
    std::vector<key_press> keys;
    for (int p = 1; p <= shown_pages; ++p) keys.push_back(p == x_page ? key_press{'x', 0x2D} : key_press{' ', 0x39});

    int page = 0;
    fuzz_console console(m, keys, {22, 12, 2026}, [&](const screen_model& screen) {
        check_screen_is_printable(screen);
        FUZZ_CHECK(page < shown_pages, "more than %d pages", shown_pages);
        FUZZ_CHECK(!cursor_visible(screen), "cursor shown");
        for (int slot = 0; slot < LINES_PER_PAGE; ++slot) {
            const std::size_t index = static_cast<std::size_t>(page * LINES_PER_PAGE + slot);
            expect_row(screen, 2 + slot, index < lines.size() ? lines[index] : "", 0, 3, page);
        }
        for (const int row : {0, 1, 22, 23}) expect_row(screen, row, "", 0, BLANK_ATTRIBUTE, page);
        if (page == pages - 1)
            expect_row(screen, 24, END_FOOTER, 23, BLANK_ATTRIBUTE, page);
        else
            expect_row(screen, 24, MORE_FOOTER, 14, BLANK_ATTRIBUTE, page);
        ++page;
    }, file);
    FUZZ_CHECK(run_until_keys_run_out([&] { show_help(m, 0); }), "the viewer wanted more keys than %d", shown_pages);
    FUZZ_CHECK(page == shown_pages, "%d pages shown, %d expected", page, shown_pages);
    FUZZ_CHECK(!console.file().is_open() && console.file().opens() == 1, "file left open or opened again");
    return 0;
}
