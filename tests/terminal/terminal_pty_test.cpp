// The terminal frontend driven through a pseudo-terminal into a headless
// terminal emulator: what the user would see, the keys, the ways out and
// the terminal modes left behind.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "console/cp866.h"
#include "terminal/terminal_palette_expected.h"
#include "terminal/terminal_pty.h"

namespace {

const std::vector<std::string> USUAL_ENVIRONMENT = {"TERM=xterm-256color", "LANG=C.UTF-8"};
constexpr int BLACK = EXPECTED_256_FOR_PC[0];
constexpr int RED = EXPECTED_256_FOR_PC[4];
constexpr int GREY = EXPECTED_256_FOR_PC[7];
constexpr int WHITE = EXPECTED_256_FOR_PC[15];

std::string program_path() {
    const char* path = std::getenv("ZORVANTIC_BIN");
    return path != nullptr ? path : "";
}

void start_program(pty_terminal& terminal, const std::vector<std::string>& environment = USUAL_ENVIRONMENT) {
    ASSERT_FALSE(program_path().empty()) << "ZORVANTIC_BIN must name the program (CTest sets it)";
    terminal.start({program_path(), "--today", "2026-12-22"}, environment);
}

// The UTF-8 text of count cells from (row, column).
std::string cells_text(const pty_terminal& terminal, int row, int column, int count) {
    const std::string whole = terminal.row_text(row);
    // Every cell is one character: skip `column` characters, take `count`.
    std::size_t at = 0;
    const auto skip = [&](int characters) {
        for (int k = 0; k < characters && at < whole.size(); ++k) {
            ++at;
            while (at < whole.size() && (static_cast<unsigned char>(whole[at]) & 0xC0) == 0x80) ++at;
        }
    };
    skip(column);
    const std::size_t start = at;
    skip(count);
    return whole.substr(start, at - start);
}

bool screen_shows(const pty_terminal& terminal, std::string_view utf8) {
    for (int row = 0; row < 25; ++row)
        if (terminal.row_text(row).find(utf8) != std::string::npos) return true;
    return false;
}

bool wait_for_screen_text(pty_terminal& terminal, std::string_view utf8) {
    return terminal.wait_for([&] { return screen_shows(terminal, utf8); });
}

void expect_colours(const pty_terminal& terminal, int row, int column, int count, int foreground, int background) {
    for (int c = column; c < column + count; ++c) {
        SCOPED_TRACE(testing::Message() << "cell " << row << "," << c);
        EXPECT_EQ(terminal.foreground_index(row, c), foreground);
        EXPECT_EQ(terminal.background_index(row, c), background);
    }
}

// Types the start-up dialog's answers and waits for the menu.
void reach_menu(pty_terminal& terminal) {
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
    terminal.type("Ivan\r");
    ASSERT_TRUE(wait_for_screen_text(terminal, "Ваш день рождения"));
    terminal.type("1/1/90\r");
    ASSERT_TRUE(wait_for_screen_text(terminal, "Дата начала счета"));
    terminal.type("\r");
    ASSERT_TRUE(terminal.wait_for_text(7, " 1: Кривые Биоритмов"));
    terminal.wait_until_quiet(100);
}

// The program has ended and left the terminal as it found it: the same
// modes, the cursor shown, out of the alternate screen.
void expect_terminal_given_back(pty_terminal& terminal) {
    EXPECT_TRUE(same_modes(terminal.modes_at_start(), terminal.terminal_modes()));
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_FALSE(terminal.alternate_screen());
}

// The program ends with the exit status and leaves the terminal as it
// found it.
void expect_ends_with(pty_terminal& terminal, int exit_status) {
    const std::optional<int> status = terminal.wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), exit_status);
    expect_terminal_given_back(terminal);
}

}  // namespace

TEST(TerminalFrontend, StartUpPromptShowsTextColoursAndCursor) {
    pty_terminal terminal(25, 80);
    start_program(terminal);
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
    terminal.wait_until_quiet(100);
    EXPECT_EQ(cells_text(terminal, 2, 27, 23), " Zorvantic Version 3.0 ");
    expect_colours(terminal, 2, 27, 23, WHITE, RED);
    expect_colours(terminal, 5, 2, 13, WHITE, BLACK);
    EXPECT_TRUE(terminal.alternate_screen());
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_EQ(terminal.cursor().row, 5);
    EXPECT_EQ(terminal.cursor().col, 19);

    terminal.type("Iv");
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.cursor().col == 21; }));
    EXPECT_EQ(cells_text(terminal, 5, 19, 2), "Iv");
    expect_colours(terminal, 5, 19, 2, GREY, BLACK);
    // Backspace as a terminal sends it (DEL) takes the letter back; a
    // Cyrillic letter arrives whole and the line ignores it.
    terminal.type("\x7fЖa");
    ASSERT_TRUE(terminal.wait_for([&] { return cells_text(terminal, 5, 19, 3) == "Ia "; }));
    EXPECT_EQ(terminal.cursor().col, 21);
}

// NO_COLOR set and not empty: shown as on a terminal without colours,
// bright as bold and a coloured background as reverse video.
TEST(TerminalFrontend, NoColorShowsTheScreenWithoutColours) {
    struct no_color_case {
        const char* variable;
        bool colours;
    };
    for (const no_color_case& c : {no_color_case{"NO_COLOR=1", false}, no_color_case{"NO_COLOR=", true}}) {
        SCOPED_TRACE(c.variable);
        pty_terminal terminal(25, 80);
        start_program(terminal, {"TERM=xterm-256color", "LANG=C.UTF-8", c.variable});
        ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
        terminal.wait_until_quiet(100);
        if (c.colours) {
            expect_colours(terminal, 2, 27, 23, WHITE, RED);
            continue;
        }
        // The banner, bright white on red: bold and reverse, no colour.
        expect_colours(terminal, 2, 27, 23, -1, -1);
        EXPECT_TRUE(terminal.cell(2, 27).attrs.bold);
        EXPECT_TRUE(terminal.cell(2, 27).attrs.reverse);
        // The prompt, bright white on black: bold only.
        expect_colours(terminal, 5, 2, 13, -1, -1);
        EXPECT_TRUE(terminal.cell(5, 2).attrs.bold);
        EXPECT_FALSE(terminal.cell(5, 2).attrs.reverse);
        terminal.type("\x03");
        ASSERT_TRUE(terminal.wait_exit().has_value());
    }
}

TEST(TerminalFrontend, EightColourTerminalShowsBrightAsBold) {
    pty_terminal terminal(25, 80);
    start_program(terminal, {"TERM=xterm", "LANG=C.UTF-8"});
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
    terminal.wait_until_quiet(100);
    // Bright white on red: white (ANSI 7) in bold on red (ANSI 1).
    expect_colours(terminal, 2, 27, 23, 7, 1);
    EXPECT_TRUE(terminal.cell(2, 27).attrs.bold);
    // Cyan on black: ANSI 6, not bold.
    expect_colours(terminal, 3, 20, 10, 6, 0);
    EXPECT_FALSE(terminal.cell(3, 20).attrs.bold);
}

TEST(TerminalFrontend, MenuShowsEntriesAndOneArrowSendsLittle) {
    pty_terminal terminal(25, 80);
    start_program(terminal);
    reach_menu(terminal);
    EXPECT_EQ(cells_text(terminal, 3, 27, 23), " Zorvantic Version 3.0 ");
    // The PC's arrows and the Enter sign from the code page's control range.
    EXPECT_EQ(cells_text(terminal, 4, 19, 40), " ↑, ↓ или номер - перемещ., ◄╝ -выбор   ");
    EXPECT_EQ(cells_text(terminal, 15, 23, 32), " 9: ВЫХОД из программыаммы      ");
    expect_colours(terminal, 7, 23, 32, WHITE, RED);
    expect_colours(terminal, 8, 23, 32, GREY, BLACK);
    EXPECT_FALSE(terminal.cursor_visible());

    const std::size_t before = terminal.bytes_received();
    terminal.press(VTERM_KEY_DOWN);
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.background_index(8, 23) == RED; }));
    terminal.wait_until_quiet(200);
    const std::size_t sent = terminal.bytes_received() - before;
    std::printf("one Down arrow on the menu: %zu bytes\n", sent);
    EXPECT_LT(sent, 400u);
    expect_colours(terminal, 7, 23, 32, GREY, BLACK);
    expect_colours(terminal, 8, 23, 32, WHITE, RED);
    EXPECT_EQ(cells_text(terminal, 8, 23, 32), " 2: Список критических дат      ");
}

TEST(TerminalFrontend, ExitThroughEntryNineGivesTheTerminalBack) {
    pty_terminal terminal(25, 80);
    start_program(terminal);
    reach_menu(terminal);
    terminal.type("9\r");
    ASSERT_TRUE(terminal.wait_for_text(10, "ВЫ  УВЕРЕНЫ (Y или N) ?"));
    terminal.type("y");
    expect_ends_with(terminal, 0);
    EXPECT_EQ(terminal.error_output(), "");
}

TEST(TerminalFrontend, EveryByteAndAttributeShowsAsItsGlyphAndColours) {
    pty_terminal terminal(25, 80);
    terminal.start({TERMINAL_TEST_SCREEN, "bytes"}, USUAL_ENVIRONMENT);
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.cursor().row == 20 && terminal.cursor().col == 40; }))
        << terminal.error_output();
    terminal.wait_until_quiet(100);
    for (int byte = 0; byte < 256; ++byte) {
        const int row = 2 + byte / 16;
        const int column = 5 * (byte % 16);
        SCOPED_TRACE(testing::Message() << "byte " << byte);
        const VTermScreenCell shown = terminal.cell(row, column);
        const char32_t expected = cp866::TO_UNICODE[byte];
        EXPECT_EQ(shown.chars[0] == 0 ? U' ' : shown.chars[0], expected);
        // Attribute 255 needs colour pair 256: it must not wrap to pair 0.
        EXPECT_EQ(terminal.foreground_index(row, column), EXPECTED_256_FOR_PC[byte & 15]);
        EXPECT_EQ(terminal.background_index(row, column), EXPECTED_256_FOR_PC[byte >> 4]);
        EXPECT_FALSE(shown.attrs.blink);
    }
    // Nothing was taken for a control: the gaps are still blank.
    EXPECT_EQ(cells_text(terminal, 2, 1, 4), "    ");
    EXPECT_TRUE(terminal.cursor_visible());
    terminal.type("x");
    ASSERT_TRUE(terminal.wait_exit().has_value());
    expect_terminal_given_back(terminal);
}

TEST(TerminalFrontend, GraphicsScreenShowsTextAndBraille) {
    pty_terminal terminal(25, 80);
    terminal.start({TERMINAL_TEST_SCREEN, "graphics"}, USUAL_ENVIRONMENT);
    ASSERT_TRUE(terminal.wait_for_text(10, "Graph")) << terminal.error_output();
    terminal.wait_until_quiet(100);
    EXPECT_EQ(cells_text(terminal, 10, 26, 13), "⠉⠉⠉⠉Graph⠉⠉⠉⠉");
    EXPECT_EQ(cells_text(terminal, 0, 0, 2), "⢀ ");
    EXPECT_EQ(cells_text(terminal, 24, 78, 2), " ⣿");
    // Cells with no dot are spaces, never the empty braille pattern.
    EXPECT_EQ(terminal.row_text(11), std::string(80, ' '));
    for (int row = 0; row < 25; ++row) EXPECT_EQ(terminal.row_text(row).find("⠀"), std::string::npos) << row;
    expect_colours(terminal, 10, 0, 80, WHITE, BLACK);
    expect_colours(terminal, 0, 0, 2, WHITE, BLACK);
    EXPECT_FALSE(terminal.cursor_visible());
    terminal.type("x");
    ASSERT_TRUE(terminal.wait_exit().has_value());
    expect_terminal_given_back(terminal);
}

TEST(TerminalFrontend, CtrlCAtTheNamePromptEndsWithTheTerminalRestored) {
    pty_terminal terminal(25, 80);
    start_program(terminal);
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
    // The program runs the terminal raw: the test would prove nothing otherwise.
    EXPECT_FALSE(same_modes(terminal.modes_at_start(), terminal.terminal_modes()));
    terminal.type("Iv\x03");
    expect_ends_with(terminal, 130);
}

TEST(TerminalFrontend, QuitSignalsEndWithTheTerminalRestored) {
    struct signal_case {
        int signal_number;
        int status;
    };
    for (const signal_case& c : {signal_case{SIGINT, 130}, signal_case{SIGTERM, 143}, signal_case{SIGHUP, 129}}) {
        SCOPED_TRACE(strsignal(c.signal_number));
        pty_terminal terminal(25, 80);
        start_program(terminal);
        ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
        terminal.send_signal(c.signal_number);
        expect_ends_with(terminal, c.status);
    }
}

// A terminal that stops reading holds every write of the program, those
// that would restore it included: a quit signal still ends the program
// (within 50 ms; the deadline here only tells a hang from an end), the modes
// put back and the status the signal's.
TEST(TerminalFrontend, QuitSignalsEndTheProgramWhenTheTerminalStopsReading) {
    struct signal_case {
        int signal_number;
        int status;
    };
    for (const signal_case& c : {signal_case{SIGTERM, 143}, signal_case{SIGHUP, 129}, signal_case{SIGINT, 130}}) {
        SCOPED_TRACE(strsignal(c.signal_number));
        pty_terminal terminal(60, 200);
        terminal.start({program_path(), "--today", "2026-12-22", "--name", "Ivan", "--birth", "1/1/90",
                        "--graphics", "braille"},
                       USUAL_ENVIRONMENT);
        ASSERT_TRUE(terminal.wait_for_text(17 + 7, " 1: Кривые Биоритмов")) << terminal.error_output();
        terminal.type("\r");  // the chart
        // The braille chart fills 192x60 of the window: text row 22 stands on
        // row (2 * 22 + 1) * 60 / 50.
        ASSERT_TRUE(terminal.wait_for_text(54, "Графики"));
        // Every Ctrl-L draws the whole window again; nobody reads it.
        terminal.type(std::string(60, '\x0c'));
        usleep(300000);
        terminal.send_signal(c.signal_number);
        const std::optional<int> status = terminal.wait_exit_unread(5.0);
        ASSERT_TRUE(status.has_value()) << "still running, stuck in a write";
        EXPECT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), c.status);
        EXPECT_TRUE(same_modes(terminal.modes_at_start(), terminal.terminal_modes()));
    }
}

TEST(TerminalFrontend, CrashSignalsPutTheTerminalBackAndStillKill) {
    for (int signal_number : {SIGSEGV, SIGABRT, SIGFPE}) {
        SCOPED_TRACE(strsignal(signal_number));
        pty_terminal terminal(25, 80);
        start_program(terminal);
        ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
        terminal.send_signal(signal_number);
        const std::optional<int> status = terminal.wait_exit();
        ASSERT_TRUE(status.has_value());
        ASSERT_TRUE(WIFSIGNALED(*status));
        EXPECT_EQ(WTERMSIG(*status), signal_number);
        expect_terminal_given_back(terminal);
    }
}

TEST(TerminalFrontend, UnusableTerminalIsAClearErrorAndTouchesNothing) {
    struct term_case {
        const char* term;
        const char* message_part;
    };
    const term_case cases[] = {
        {"TERM=no-such-terminal-here", "TERM 'no-such-terminal-here' is unknown"},
        {"TERM=no-such-terminal-here", "Debian's ncurses-term package has descriptions of many more terminals"},
        {"TERM=dumb", "cannot place the cursor"},
        {"TERM=", "TERM is not set"},
    };
    for (const term_case& c : cases) {
        SCOPED_TRACE(c.term);
        pty_terminal terminal(25, 80);
        start_program(terminal, {c.term, "LANG=C.UTF-8"});
        const std::optional<int> status = terminal.wait_exit();
        ASSERT_TRUE(status.has_value());
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 2);
        EXPECT_NE(terminal.error_output().find(c.message_part), std::string::npos) << terminal.error_output();
        EXPECT_EQ(terminal.bytes_received(), 0u);
        EXPECT_TRUE(same_modes(terminal.modes_at_start(), terminal.terminal_modes()));
    }
}

TEST(TerminalFrontend, WithoutATerminalItAsksForAKeyFile) {
    ASSERT_FALSE(program_path().empty()) << "ZORVANTIC_BIN must name the program (CTest sets it)";
    const std::string command = program_path() + " --today 2026-12-22 </dev/null 2>&1";
    std::FILE* output = popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, output) != nullptr) text += buffer;
    const int status = pclose(output);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(text.find("--keys"), std::string::npos) << text;
}

TEST(TerminalFrontend, NonUtf8LocaleFallsBackToCUtf8) {
    pty_terminal terminal(25, 80);
    start_program(terminal, {"TERM=xterm-256color", "LANG=C", "LC_ALL=POSIX"});
    EXPECT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
}

TEST(TerminalFrontend, SmallTerminalSaysWhatItNeedsThenLargerOneIsCentred) {
    pty_terminal terminal(20, 60);
    start_program(terminal);
    // Centred: the Russian line on row 9, the English one under it.
    const std::string russian = "Окно мало: нужно 80x24, сейчас 60x20. Ctrl-C - выход";
    const std::string english = "Terminal too small: needs 80x24, has 60x20. Ctrl-C quits";
    ASSERT_TRUE(terminal.wait_for_text(10, english)) << terminal.error_output();
    EXPECT_EQ(cells_text(terminal, 9, 4, 52), russian);
    EXPECT_EQ(cells_text(terminal, 10, 2, 56), english);
    EXPECT_FALSE(screen_shows(terminal, "Введите имя"));
    // A key typed at a screen the user cannot see is dropped. Ctrl-L after
    // Q redraws the notice whole: once that has come, Q has been read (the
    // keys are read in order) while the terminal is 60x20, whatever the
    // load, and only then is the window made larger.
    const std::size_t before_keys = terminal.bytes_received();
    terminal.type("Q\x0c");
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.bytes_received() > before_keys; }));
    terminal.resize(20, 70);
    ASSERT_TRUE(terminal.wait_for_text(10, "has 70x20"));
    terminal.resize(31, 100);
    ASSERT_TRUE(terminal.wait_for_text(8, "Введите имя :"));
    terminal.wait_until_quiet(100);
    EXPECT_FALSE(screen_shows(terminal, "80x24"));
    EXPECT_EQ(cells_text(terminal, 5, 37, 23), " Zorvantic Version 3.0 ");
    EXPECT_EQ(cells_text(terminal, 8, 12, 13), "Введите имя :");
    EXPECT_EQ(terminal.cursor().row, 8);
    EXPECT_EQ(terminal.cursor().col, 29);
    // Around the screen: the screen's own black, not the theme's.
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{30, 99}, std::pair{8, 5}, std::pair{15, 95}})
        EXPECT_EQ(terminal.background_index(row, column), BLACK) << row << "," << column;
    // And back down below the size: the notice again, no crash.
    terminal.resize(23, 80);
    ASSERT_TRUE(terminal.wait_for_text(11, "has 80x23"));
    terminal.resize(25, 80);
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :"));
    terminal.type("\x03");
    ASSERT_TRUE(terminal.wait_exit().has_value());
    expect_terminal_given_back(terminal);
}

// A window larger than any real terminal (up to the 65535 cells a side a
// window size can say) is used only up to 1024 rows by 2048 columns: the
// frame is centred within that, and nothing breaks.
TEST(TerminalFrontend, HugeWindowsAreUsedUpToTheBoundWithTheFrameCentredInIt) {
    struct huge_case {
        int emulator_rows, emulator_columns;  // enough to see the frame where it lands
        int reported_rows, reported_columns;
        int frame_row, frame_column;
    };
    for (const huge_case& c : {huge_case{30, 2100, 30, 32768, 2, 984}, huge_case{1100, 90, 40000, 90, 499, 5},
                               huge_case{30, 2100, 65535, 65535, 499, 984}}) {
        SCOPED_TRACE(std::to_string(c.reported_rows) + "x" + std::to_string(c.reported_columns));
        pty_terminal terminal(c.emulator_rows, c.emulator_columns);
        terminal.report_size(c.reported_rows, c.reported_columns);
        start_program(terminal);
        if (c.frame_row + 5 < c.emulator_rows) {
            ASSERT_TRUE(terminal.wait_for_text(c.frame_row + 5, "Введите имя :")) << terminal.error_output();
            EXPECT_EQ(cells_text(terminal, c.frame_row + 5, c.frame_column + 2, 13), "Введите имя :");
        }
        // Each resize to a huge size and back: still there, still typing.
        for (const auto& [rows, columns] : {std::pair{32768, 32768}, std::pair{65535, 2000}, std::pair{25, 80}}) {
            terminal.report_size(rows, columns);
            terminal.wait_until_quiet(50);
        }
        terminal.resize(25, 80);
        terminal.report_size(25, 80);
        ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
        terminal.type("Iv");
        ASSERT_TRUE(terminal.wait_for([&] { return cells_text(terminal, 5, 19, 2) == "Iv"; }));
        terminal.type("\x03");
        expect_ends_with(terminal, 130);
    }
}

// At 80x24 one row that shows nothing is left out and everything else is
// there: the menu's row 24, the list's row 23 (its key line moves up).
TEST(TerminalFrontend, At80x24TheLowestBlankRowIsLeftOut) {
    pty_terminal terminal(24, 80);
    start_program(terminal);
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
    EXPECT_EQ(terminal.cursor().row, 5);
    terminal.type("Ivan\r1/1/90\r\r");
    ASSERT_TRUE(terminal.wait_for_text(7, " 1: Кривые Биоритмов"));
    terminal.wait_until_quiet(100);
    // Rows 0..23 are the menu's own rows 0..23; its empty row 24 is gone.
    EXPECT_EQ(cells_text(terminal, 3, 27, 23), " Zorvantic Version 3.0 ");
    EXPECT_EQ(cells_text(terminal, 15, 23, 32), " 9: ВЫХОД из программыаммы      ");
    expect_colours(terminal, 7, 23, 32, WHITE, RED);

    terminal.type("2\r");
    ASSERT_TRUE(wait_for_screen_text(terminal, "Любая кнопка"));
    terminal.wait_until_quiet(100);
    // The list leaves row 23 empty: its key line (row 24) shows on row 23.
    EXPECT_NE(terminal.row_text(23).find("Любая кнопка"), std::string::npos) << terminal.row_text(23);
    EXPECT_NE(terminal.row_text(0).find("Имя  : Ivan"), std::string::npos) << terminal.row_text(0);
    terminal.type(" ");
    ASSERT_TRUE(terminal.wait_for_text(7, " 1: Кривые Биоритмов"));
    terminal.type("\x03");
    ASSERT_TRUE(terminal.wait_exit().has_value());
    expect_terminal_given_back(terminal);
}

// Keypad keys in application mode, as terminals of the tmux and screen
// kinds send them: the whole dialog typed on the keypad.
TEST(TerminalFrontend, KeypadTypesDigitsAndEnterUnderTmuxAndScreen) {
    for (const char* term : {"TERM=tmux-256color", "TERM=screen"}) {
        SCOPED_TRACE(term);
        pty_terminal terminal(25, 80);
        start_program(terminal, {term, "LANG=C.UTF-8"});
        ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
        terminal.type("Ivan\x1bOM");  // keypad Enter
        ASSERT_TRUE(wait_for_screen_text(terminal, "Ваш день рождения"));
        // 1/1/90 on the keypad: 1 is SS3 q, / is SS3 o, 9 SS3 y, 0 SS3 p.
        terminal.type("\x1bOq\x1bOo\x1bOq\x1bOo\x1bOy\x1bOp");
        ASSERT_TRUE(wait_for_screen_text(terminal, "1/1/90"));
        terminal.type("\x1bOM");
        ASSERT_TRUE(wait_for_screen_text(terminal, "Дата начала счета"));
        terminal.type("\x1bOM");
        ASSERT_TRUE(terminal.wait_for_text(7, " 1: Кривые Биоритмов"));
        // Keypad 9 and Enter: the exit question.
        terminal.type("\x1bOy\x1bOM");
        ASSERT_TRUE(terminal.wait_for_text(10, "ВЫ  УВЕРЕНЫ (Y или N) ?"));
        terminal.type("y");
        expect_ends_with(terminal, 0);
    }
}

// Sequences the frontend does not know type nothing; Alt and a key types
// the key.
TEST(TerminalFrontend, UnknownSequencesAtTheNamePromptTypeNothingAndAltTypesTheKey) {
    pty_terminal terminal(25, 80);
    start_program(terminal);
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
    terminal.type("Iv");
    terminal.type("\x1b[1;2;3 q");                   // CSI with parameters and an intermediate
    terminal.type("\x1b]52;c;aGVsbG8=\x07");         // OSC ended by BEL
    terminal.type("\x1b]11;rgb:1/2/3\x1b\\");        // OSC ended by ST
    terminal.type("\x1b[?1;2c\x1bP>|term\x1b\\");    // a query's answers
    terminal.type("\x1b[23~");                       // F11: no key of the PC's program
    terminal.type("\x1bx");                          // Alt-x
    ASSERT_TRUE(terminal.wait_for([&] { return cells_text(terminal, 5, 19, 4) == "Ivx "; }))
        << cells_text(terminal, 5, 19, 30);
    terminal.wait_until_quiet(100);
    EXPECT_EQ(cells_text(terminal, 5, 19, 30), "Ivx" + std::string(27, ' '));
    EXPECT_EQ(terminal.cursor().col, 22);
    terminal.type("\x03");
    ASSERT_TRUE(terminal.wait_exit().has_value());
}

// Ctrl-Z, or a SIGTSTP from outside: the terminal is given back exactly as
// found while the program is stopped, and on SIGCONT the program takes it
// again and draws the whole screen.
TEST(TerminalFrontend, SuspendGivesTheTerminalBackAndContinueRepaints) {
    struct stop_case {
        const char* name;
        bool by_key;
    };
    for (const stop_case& c : {stop_case{"Ctrl-Z", true}, stop_case{"SIGTSTP", false}}) {
        SCOPED_TRACE(c.name);
        pty_terminal terminal(25, 80);
        start_program(terminal);
        ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
        terminal.type("Iv");
        ASSERT_TRUE(terminal.wait_for([&] { return cells_text(terminal, 5, 19, 2) == "Iv"; }));
        if (c.by_key)
            terminal.type("\x1a");
        else
            terminal.send_signal(SIGTSTP);
        ASSERT_TRUE(terminal.wait_for([&] { return terminal.program_stopped(); }));
        terminal.wait_until_quiet(50);
        EXPECT_TRUE(same_modes(terminal.modes_at_start(), terminal.terminal_modes()));
        EXPECT_TRUE(terminal.cursor_visible());
        EXPECT_FALSE(terminal.alternate_screen());
        EXPECT_FALSE(screen_shows(terminal, "Введите имя"));

        // A shell would print its job line here.
        terminal.write_to_screen("[1]+  Stopped\r\n");
        terminal.send_signal(SIGCONT);
        ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :"));
        terminal.wait_until_quiet(100);
        EXPECT_TRUE(terminal.alternate_screen());
        EXPECT_FALSE(same_modes(terminal.modes_at_start(), terminal.terminal_modes()));
        EXPECT_EQ(cells_text(terminal, 2, 27, 23), " Zorvantic Version 3.0 ");
        EXPECT_EQ(cells_text(terminal, 5, 19, 3), "Iv ");
        EXPECT_EQ(terminal.cursor().row, 5);
        EXPECT_EQ(terminal.cursor().col, 21);
        // The line is still being typed where it was.
        terminal.type("a");
        ASSERT_TRUE(terminal.wait_for([&] { return cells_text(terminal, 5, 19, 3) == "Iva"; }));
        terminal.type("\x03");
        expect_ends_with(terminal, 130);
    }
}

// Under a wrapper that waits for it (sh -c '...; ...', make run) Ctrl-Z
// stops the whole job, the wrapper too, so the shell gets the terminal
// back; fg continues them all and the screen is drawn again.
TEST(TerminalFrontend, CtrlZUnderAWrapperStopsTheWholeJob) {
    pty_terminal terminal(25, 80);
    terminal.start({"/bin/sh", "-c", "'" + program_path() + "' --today 2026-12-22; echo after"}, USUAL_ENVIRONMENT);
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
    terminal.type("Iv");
    ASSERT_TRUE(terminal.wait_for([&] { return cells_text(terminal, 5, 19, 2) == "Iv"; }));
    terminal.type("\x1a");
    // The wrapper, which stands first in the job, is stopped.
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.program_stopped(); }, 5.0)) << "the wrapper still waits";
    terminal.wait_until_quiet(50);
    EXPECT_TRUE(same_modes(terminal.modes_at_start(), terminal.terminal_modes()));
    EXPECT_FALSE(terminal.alternate_screen());

    terminal.continue_job();
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :"));
    terminal.wait_until_quiet(100);
    EXPECT_EQ(cells_text(terminal, 5, 19, 3), "Iv ");
    terminal.type("\x03");
    ASSERT_TRUE(terminal.wait_exit().has_value());
    EXPECT_TRUE(same_modes(terminal.modes_at_start(), terminal.terminal_modes()));
    EXPECT_TRUE(wait_for_screen_text(terminal, "after"));
}

TEST(TerminalFrontend, CtrlLRepaintsAfterSomeoneElseWroteToTheTerminal) {
    pty_terminal terminal(25, 80);
    start_program(terminal);
    reach_menu(terminal);
    terminal.write_to_screen("\x1b[H\x1b[2Jgarbage from elsewhere");
    ASSERT_TRUE(terminal.wait_for_text(0, "garbage"));
    terminal.type("\x0c");
    ASSERT_TRUE(terminal.wait_for_text(7, " 1: Кривые Биоритмов"));
    terminal.wait_until_quiet(100);
    EXPECT_FALSE(screen_shows(terminal, "garbage"));
    EXPECT_EQ(cells_text(terminal, 3, 27, 23), " Zorvantic Version 3.0 ");
    expect_colours(terminal, 7, 23, 32, WHITE, RED);
    expect_colours(terminal, 8, 23, 32, GREY, BLACK);
    // Ctrl-L is no key for the menu: still on entry 1.
    terminal.type("\r");
    ASSERT_TRUE(wait_for_screen_text(terminal, "Графики"));
}

// A terminal without an alternate screen is left cleared, not showing the
// program's last screen.
TEST(TerminalFrontend, TerminalWithoutAlternateScreenIsClearedAtExit) {
    pty_terminal terminal(25, 80);
    start_program(terminal, {"TERM=linux", "LANG=C.UTF-8"});
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
    EXPECT_FALSE(terminal.alternate_screen());
    terminal.type("\x03");
    const std::optional<int> status = terminal.wait_exit();
    ASSERT_TRUE(status.has_value());
    for (int row = 0; row < 25; ++row) EXPECT_EQ(terminal.row_text(row), std::string(80, ' ')) << row;
    EXPECT_TRUE(same_modes(terminal.modes_at_start(), terminal.terminal_modes()));
}
