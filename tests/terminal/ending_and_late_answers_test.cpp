// In a pseudo-terminal: every signal that would end the program gives the
// terminal back; LINES and COLUMNS left in the environment do not size the
// screens; and what a terminal sends late or beside its answers is never
// taken for keys it is not, nor keys for answers.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "terminal/terminal_pty.h"

namespace {

const std::vector<std::string> USUAL_ENVIRONMENT = {"TERM=xterm-256color", "LANG=C.UTF-8"};
constexpr char DA1_QUERY[] = "\x1b[c";

std::string program_path() {
    const char* path = std::getenv("ZORVANTIC_BIN");
    return path != nullptr ? path : "";
}

void start_program(pty_terminal& terminal, const std::vector<std::string>& arguments = {},
                   const std::vector<std::string>& environment = USUAL_ENVIRONMENT) {
    ASSERT_FALSE(program_path().empty()) << "ZORVANTIC_BIN must name the program (CTest sets it)";
    std::vector<std::string> argv = {program_path(), "--today", "2026-12-22"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    terminal.start(argv, environment);
}

bool screen_shows(const pty_terminal& terminal, std::string_view utf8) {
    for (int row = 0; row < 25; ++row)
        if (terminal.row_text(row).find(utf8) != std::string::npos) return true;
    return false;
}

// What the name prompt's line holds after the prompt, blanks trimmed.
std::string typed_name(const pty_terminal& terminal) {
    for (int row = 0; row < 30; ++row) {
        const std::string text = terminal.row_text(row);
        const std::string prompt = "Введите имя :";
        const std::size_t at = text.find(prompt);
        if (at == std::string::npos) continue;
        std::string rest = text.substr(at + prompt.size());
        rest.erase(0, rest.find_first_not_of(' '));
        rest.erase(rest.find_last_not_of(' ') + 1);
        return rest;
    }
    return "(no name prompt)";
}

void expect_ends_with(pty_terminal& terminal, int exit_status) {
    const std::optional<int> status = terminal.wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by a signal, the terminal left as it was";
    EXPECT_EQ(WEXITSTATUS(*status), exit_status);
    EXPECT_TRUE(same_modes(terminal.modes_at_start(), terminal.terminal_modes()));
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_FALSE(terminal.alternate_screen());
}

// A terminal that answers the n-th device attributes question (counting
// from 1) with `answers[n - 1]`, and every other question not at all.
pty_terminal::answerer answering_da1(std::vector<std::string> answers) {
    auto asked = std::make_shared<std::size_t>(0);
    return [answers, asked](std::string_view output, std::size_t answered_up_to) {
        std::string out;
        const std::size_t from = answered_up_to > 8 ? answered_up_to - 8 : 0;
        for (std::size_t at = output.find(DA1_QUERY, from); at != std::string_view::npos;
             at = output.find(DA1_QUERY, at + 1)) {
            if (at + 3 <= answered_up_to) continue;
            if (*asked < answers.size()) out += answers[*asked];
            ++*asked;
        }
        return out;
    };
}

}  // namespace

TEST(EndingSignals, EachGivesTheTerminalBackWithItsOwnStatus) {
    const int signals[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPWR, SIGRTMIN + 3};
    for (const int signal_number : signals) {
        SCOPED_TRACE(strsignal(signal_number));
        pty_terminal terminal(25, 80);
        start_program(terminal, {"--graphics", "braille"});
        ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
        terminal.send_signal(signal_number);
        expect_ends_with(terminal, 128 + signal_number);
    }
}

// LINES=30000 once made curses build screens of 30000 x 2048 cells (4.9 GB)
// for an 80x25 window: the window's own size counts, and the prompt stands
// where an 80x25 window has it.
TEST(WindowBound, LinesAndColumnsLeftInTheEnvironmentDoNotSizeTheScreens) {
    pty_terminal terminal(25, 80);
    std::vector<std::string> environment = USUAL_ENVIRONMENT;
    environment.push_back("LINES=30000");
    environment.push_back("COLUMNS=2048");
    start_program(terminal, {"--graphics", "braille"}, environment);
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
    terminal.type("Iv");
    ASSERT_TRUE(terminal.wait_for([&] { return terminal.row_text(5).find("Iv") != std::string::npos; }));
    terminal.type("\x03");
    expect_ends_with(terminal, 130);
}

// A terminal on a slow link: the start of an answer comes before the
// deadline, its rest after it, with the user's typing. The rest types
// nothing, the typing does.
TEST(LateAnswers, TheRestOfAnAnswerSplitOverTheDeadlineTypesNothing) {
    struct split_case {
        const char* what;
        std::string before_deadline;
        std::string after_it;
    };
    const split_case cases[] = {
        {"the device attributes", "\x1b[?62;4", "c"},
        {"the largest sixel image", "\x1b[?2;0;1000;", "600S\x1b[?62;4c"},
    };
    for (const split_case& c : cases) {
        SCOPED_TRACE(c.what);
        pty_terminal terminal(25, 80);
        terminal.answer_as(answering_da1({c.before_deadline}));
        start_program(terminal);
        ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
        terminal.type(c.after_it + "Zed\r");
        ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "рождения"); }));
        EXPECT_EQ(typed_name(terminal), "Zed");
        terminal.type("\x03");
        expect_ends_with(terminal, 130);
    }
}

// With the menu open at once (--name), the tail "2;4c" of a late answer
// once moved the highlight to entry 4, so Enter ran that entry.
TEST(LateAnswers, ATailOfDigitsDoesNotMoveTheMenu) {
    pty_terminal terminal(25, 80);
    terminal.answer_as(answering_da1({"\x1b[?6"}));
    start_program(terminal, {"--name", "Ivan", "--birth", "1/1/90"});
    ASSERT_TRUE(terminal.wait_for_text(7, " 1: Кривые Биоритмов")) << terminal.error_output();
    terminal.type("2;4c\r");
    ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "Графики"); })) << "entry 1 did not run";
    terminal.type("\x03");
    expect_ends_with(terminal, 130);
}

// A terminal that told its largest sixel image is asked again after each
// resize. The key typed just after the answer came with it, in one read:
// it is typed.
TEST(LateAnswers, TheKeyTypedJustAfterAReprobeCounts) {
    const std::string sixel_answers = "\x1b[?2;0;1000;1000S\x1b[?63;4c";
    pty_terminal terminal(25, 80);
    terminal.set_pixel_size(80 * 8, 25 * 16);
    terminal.answer_as(answering_da1({sixel_answers, sixel_answers + "Zed\r"}));
    start_program(terminal, {"--graphics", "sixel"});
    ASSERT_TRUE(terminal.wait_for_text(5, "Введите имя :")) << terminal.error_output();
    terminal.resize(30, 100);
    ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "рождения"); })) << "the typed name was eaten";
    EXPECT_EQ(typed_name(terminal), "Zed");
    terminal.type("\x03");
    expect_ends_with(terminal, 130);
}

// A TERM of 100000 characters is no terminal anyone has: it is called
// unknown (not "no terminfo database"), repeated cut, on one line.
TEST(TerminalMessages, AHugeTermIsUnknownAndCutInItsMessage) {
    pty_terminal terminal(25, 80);
    start_program(terminal, {}, {"TERM=" + std::string(100000, 'x'), "LANG=C.UTF-8"});
    const std::optional<int> status = terminal.wait_exit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 2);
    const std::string& said = terminal.error_output();
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
    EXPECT_LT(said.size(), 400u) << said.substr(0, 400);
    EXPECT_NE(said.find("is unknown"), std::string::npos) << said.substr(0, 400);
    EXPECT_NE(said.find("(cut, 100000 bytes)"), std::string::npos) << said.substr(0, 400);
}
