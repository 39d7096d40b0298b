// The help viewer over small help files held in memory: the line rules of a
// DOS text stream, the 20-line pages, the two footers, X, and the screen
// for a missing file.
#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/platform.h"
#include "console/text_io.h"
#include "help/help_fixture.h"
#include "console/glyph_utf8.h"
#include "shell/menu.h"
#include "support/scripted_console.h"

namespace {

constexpr const char* MORE_FOOTER = "Нажать X - возврат в меню, другая кнопка-продолж.";
constexpr const char* END_FOOTER = "Любая кнопка - возврат в меню";

// Trailing blanks are cut. For a row of blanks find_last_not_of returns npos, and npos + 1 wraps
// to 0, so the row comes out as an empty string.
std::string snapshot_row(const screen_model& screen, int row) {
    std::string out;
    for (int c = 0; c < TEXT_COLUMNS; ++c) out += cell_glyph_utf8(screen.chars[row][c]);
    return out.substr(0, out.find_last_not_of(' ') + 1);
}

// The last line gets its line end too, so the text stops right after a line end and not inside a
// line.
std::string numbered_lines(int count, const char* line_end = "\r\n") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + line_end;
    return text;
}

std::vector<std::string> numbered_rows(int first, int last) {
    std::vector<std::string> rows;
    for (int i = first; i <= last; ++i) rows.push_back("line " + std::to_string(i));
    return rows;
}

// One page as the viewer showed it when it waited for a key: the text rows
// 2..21 (rows 0, 1, 22, 23 blank), the footer, attributes and the cursor.
void expect_page(const screen_model& screen, const std::vector<std::string>& rows, bool last_page) {
    EXPECT_EQ(screen.mode, TEXT_MODE);
    EXPECT_FALSE(cursor_visible(screen));
    for (int row : {0, 1, 22, 23}) EXPECT_EQ(snapshot_row(screen, row), "") << "row " << row;
    // Slots beyond the given rows must be blank, so text left over from a fuller page before this
    // one fails here.
    for (int slot = 0; slot < 20; ++slot) {
        const std::string want = slot < static_cast<int>(rows.size()) ? rows[slot] : "";
        EXPECT_EQ(snapshot_row(screen, slot + 2), want) << "slot " << slot;
        // Only the first cell's colour is compared, and only where text is expected; an empty row
        // may have any attribute.
        if (!want.empty()) {
            EXPECT_EQ(screen.attrs[slot + 2][0], ATTR_CYAN) << "slot " << slot;
        }
    }
    const std::string footer = snapshot_row(screen, 24);
    if (last_page) {
        // The 23 blanks put the footer's first letter in column 23, the cell whose attribute is
        // checked next. The longer footer below starts in column 14 in the same way.
        EXPECT_EQ(footer, std::string(23, ' ') + END_FOOTER);
        EXPECT_EQ(screen.attrs[24][23], ATTR_NORMAL);
    } else {
        EXPECT_EQ(footer, std::string(14, ' ') + MORE_FOOTER);
        EXPECT_EQ(screen.attrs[24][14], ATTR_NORMAL);
    }
}

struct viewer_run {
    memory_file file;
    std::vector<screen_model> pages;  // the screen at each key wait
    // True if show_help came back by itself, false if it was still asking for a key when the
    // script had none left.
    bool returned = false;
};

// Shows the help over the content, pressing the keys; each key wait is a page.
viewer_run view(const std::string& content, std::string_view keys) {
    viewer_run run;
    run.file.content = content;
    scripted_console console(keys);
    // The console keeps a pointer into run, so run is declared before it and outlives it. The
    // counters in run.file can therefore still be read after the console is gone.
    console.files = &run.file;
    run.returned = run_until_keys_run_out([&] { show_help(console.m, 0); });
    run.pages = console.screens_at_waits();
    return run;
}

struct paging_case {
    const char* what;
    std::string content;
    // An empty inner list is a page without text, which still shows the closing footer and waits
    // for a key.
    std::vector<std::vector<std::string>> pages;  // the last one ends the text
};

TEST(HelpViewer, PagesByTheLineRulesOfATextFile) {
    // The lengths lie around the limit of 79 characters to a piece. With 78 the line end still
    // fits the same piece; 79 fill it, so the line end is left for an empty piece of its own; 100
    // are split into 79 and 21.
    const std::string c78(78, 'a');
    const std::string c79(79, 'b');
    const std::string c100 = std::string(79, 'c') + std::string(21, 'd');
    // "\x1A" and "after" are separate literals because a hex escape takes in the hex digits that
    // follow it, and the a would be one. In "tw\x1Ao" the o is no hex digit, so no split is
    // needed.
    const paging_case cases[] = {
        {"empty file", "", {{}}},
        {"Ctrl-Z first", "\x1A" "after\r\n", {{}}},
        {"20 lines: the end is seen only on the next page", numbered_lines(20),
         {numbered_rows(1, 20), {}}},
        {"21 lines", numbered_lines(21), {numbered_rows(1, 20), {"line 21"}}},
        {"a lone LF ends a line too", numbered_lines(3, "\n"), {numbered_rows(1, 3)}},
        {"last line without line end", "first\r\nlast", {{"first", "last"}}},
        {"78 characters fit one row", c78 + "\r\nnext\r\n", {{c78, "next"}}},
        {"79 characters: the line end comes as an empty piece", c79 + "\r\nnext\r\n", {{c79, "", "next"}}},
        {"100 characters in pieces of 79", c100 + "\r\nnext\r\n",
         {{std::string(79, 'c'), std::string(21, 'd'), "next"}}},
        {"Ctrl-Z in the middle ends the text", "one\r\ntw\x1Ao\r\nthree\r\n", {{"one", "tw"}}},
        {"a lone CR is a character", "a\rb\r\nc\r\r\nd\r", {{"a♪b", "c♪", "d♪"}}},
        {"a CR before CR LF fills a piece of 79", std::string(78, 'e') + "\r\r\nz",
         {{std::string(78, 'e') + "♪", "", "z"}}},
    };
    for (const paging_case& c : cases) {
        SCOPED_TRACE(c.what);
        // One key for each page; any key but X turns the page.
        const viewer_run run = view(c.content, std::string(c.pages.size(), ' '));
        // With exactly one key for each expected page, a viewer that asked for one more key would
        // not return.
        EXPECT_TRUE(run.returned);
        // An ASSERT, because the loop below indexes run.pages up to the expected number of pages.
        ASSERT_EQ(run.pages.size(), c.pages.size());
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            expect_page(run.pages[p], c.pages[p], p + 1 == c.pages.size());
        }
        EXPECT_EQ(run.file.opened_name, "ZORHELP.HLP");
        EXPECT_EQ(run.file.closes, 1);
    }
}

TEST(HelpViewer, FullPagesTurnOnAnyKeyButX) {
    // 45 lines: pages of 20, 20 and 5; arrow and function keys turn pages too.
    const viewer_run run = view(numbered_lines(45), "{Down}{F1}{Enter}");
    EXPECT_TRUE(run.returned);
    ASSERT_EQ(run.pages.size(), 3u);
    expect_page(run.pages[0], numbered_rows(1, 20), false);
    expect_page(run.pages[1], numbered_rows(21, 40), false);
    expect_page(run.pages[2], numbered_rows(41, 45), true);
}

TEST(HelpViewer, XOnTheFirstPageReturnsWithoutReadingFurther) {
    const std::string first_page = numbered_lines(20);
    for (const char* key : {"X", "x"}) {
        SCOPED_TRACE(key);
        const viewer_run run = view(first_page + numbered_lines(10), key);
        EXPECT_TRUE(run.returned);
        ASSERT_EQ(run.pages.size(), 1u);
        expect_page(run.pages[0], numbered_rows(1, 20), false);
        EXPECT_EQ(run.file.bytes_read, first_page.size());
        EXPECT_EQ(run.file.closes, 1);
    }
}

TEST(HelpViewer, NothingAfterCtrlZIsRead) {
    const viewer_run run = view("ab\x1A" "cd", " ");
    // The a, the b and the Ctrl-Z itself, which has to be read to be recognised.
    EXPECT_EQ(run.file.bytes_read, 3u);
}

TEST(HelpViewer, AReadErrorEndsTheTextAfterWhatWasRead) {
    viewer_run run;
    run.file.content = "one\r\ntwo\r\nthree\r\n";
    // Counted from 0, "one" and its line end take bytes 0 to 4 and "tw" bytes 5 and 6, so the read
    // fails at the o.
    run.file.error_at = 7;  // inside "two"
    scripted_console console(" ");
    console.files = &run.file;
    EXPECT_TRUE(run_until_keys_run_out([&] { show_help(console.m, 0); }));
    ASSERT_EQ(console.screens_at_waits().size(), 1u);
    expect_page(console.screens_at_waits()[0], {"one", "tw"}, true);
}

TEST(HelpViewer, ShowsEveryByteAsItsGlyph) {
    // Control bytes, 0x7F and 0xFF are glyphs; a zero byte shows as the blank
    // it looks like and does not cut the line.
    const std::string bytes("\x01\x07\x09\x1B\x7F\xFF" "A\x00z", 9);
    const viewer_run run = view(bytes + "\r\n", " ");
    ASSERT_EQ(run.pages.size(), 1u);
    EXPECT_EQ(snapshot_row(run.pages[0], 2), "☺•○←⌂\u00A0A z");
    // The stored cells are compared as well as the glyphs: the zero byte has become a blank, 0xFF
    // has stayed 0xFF, and column 9, after the z, is blank.
    const std::uint8_t want[] = {0x01, 0x07, 0x09, 0x1B, 0x7F, 0xFF, 'A', ' ', 'z', ' '};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(run.pages[0].chars[2][c], want[c]) << "column " << c;
}

// Shared by the two ways a file can be missing, a file host that does not have it and no file host
// at all; both must give the same screen.
void expect_missing_file_screen_over_the_menu(const scripted_console& console) {
    EXPECT_EQ(console.cells_text(5, 22, 33), "Недоступна информация для помощи ");
    EXPECT_EQ(console.attr_at(5, 22), ATTR_BRIGHT);
    EXPECT_EQ(console.cells_text(6, 12, 54), "   Файл  \"ZORHELP.HLP\" отсутсвтв. в текущей директории");
    EXPECT_EQ(console.attr_at(6, 12), ATTR_BRIGHT);
    EXPECT_EQ(console.row_text(24), std::string(26, ' ') + "Любая кнопка - проолжение" + std::string(29, ' '));
    EXPECT_EQ(console.attr_at(24, 26), ATTR_NORMAL);
    // The menu stays around the message, entry 8 still highlighted.
    EXPECT_EQ(console.cells_text(3, 27, 23), " Zorvantic Version 3.0 ");
    EXPECT_EQ(console.cells_text(14, 23, 32), " 8: П О М О Щ Ь                 ");
    EXPECT_EQ(console.attr_at(14, 23), ATTR_HIGHLIGHT);
    EXPECT_EQ(console.cells_text(15, 23, 32), " 9: ВЫХОД из программыаммы      ");
}

TEST(HelpViewer, AMissingFileIsReportedOverTheMenu) {
    memory_file file;
    file.exists = false;
    scripted_console console("");
    console.files = &file;
    // Entries are counted from 0 here, so 7 highlights the one labelled 8.
    draw_menu(console.m, 0, 7);
    // The script is empty, so show_help stops at its key wait with the message still on the screen
    // for the checks below.
    EXPECT_FALSE(run_until_keys_run_out([&] { show_help(console.m, 0); }));
    expect_missing_file_screen_over_the_menu(console);
    // Nothing was opened, so nothing may be closed.
    EXPECT_EQ(file.closes, 0);
    // The second call starts afresh, shows the message again and returns on this key.
    console.type("{Esc}");
    EXPECT_TRUE(run_until_keys_run_out([&] { show_help(console.m, 0); }));
}

TEST(HelpViewer, WithoutAFileHostTheFileIsMissing) {
    scripted_console console("");
    draw_menu(console.m, 0, 7);
    EXPECT_FALSE(run_until_keys_run_out([&] { show_help(console.m, 0); }));
    expect_missing_file_screen_over_the_menu(console);
}

}  // namespace
