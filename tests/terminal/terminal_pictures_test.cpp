// The start-up probe and the pictures through a pseudo-terminal, with fake
// terminals answering as kitty, as a sixel terminal, as one without
// graphics, as one that never answers, and inside tmux; what the program
// sends is decoded and compared with the chart the system draws.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "pictures/kitty_picture.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_test_support.h"
#include "terminal/terminal_picture.h"
#include "terminal/terminal_pty.h"

namespace {

constexpr char KITTY_QUERY_START[] = "\x1b_Gi=31,";
constexpr char CELL_SIZE_QUERY[] = "\x1b[16t";
constexpr char DA1_QUERY[] = "\x1b[c";
constexpr char SIXEL_LIMIT_QUERY[] = "\x1b[?2;1S";

std::string program_path() {
    const char* path = std::getenv("ZORVANTIC_BIN");
    return path != nullptr ? path : "";
}

// What a fake terminal says to each question it understands.
struct fake_terminal {
    std::string kitty;      // answer to the graphics query ("" = silent)
    std::string cell_size;  // answer to CSI 16 t
    std::string da1;        // answer to CSI c
    std::string sixel_limit = "";  // answer to CSI ? 2 ; 1 S
};

const fake_terminal KITTY = {"\x1b_Gi=31;OK\x1b\\", "\x1b[6;16;8t", "\x1b[?62;22c"};
const fake_terminal SIXEL = {"", "\x1b[6;16;8t", "\x1b[?63;1;2;4;6;9;15;22c"};
const fake_terminal PLAIN = {"", "", "\x1b[?62;22c"};
const fake_terminal SILENT = {"", "", ""};
// tmux answers DA1 itself: Debian's lists no sixel, one built with it does.
const fake_terminal TMUX_PLAIN = {"", "", "\x1b[?1;2c"};
const fake_terminal TMUX_SIXEL = {"", "", "\x1b[?1;2;4c"};

pty_terminal::answerer answers_of(const fake_terminal& fake) {
    return [fake](std::string_view output, std::size_t answered_up_to) {
        // A question may straddle two reads: look a little before the new bytes.
        const std::size_t from = answered_up_to > 8 ? answered_up_to - 8 : 0;
        const std::string_view fresh = output.substr(from);
        const auto asked = [&](std::string_view question) {
            const std::size_t at = fresh.find(question);
            return at != std::string_view::npos && from + at + question.size() > answered_up_to;
        };
        std::string out;
        if (asked(KITTY_QUERY_START)) out += fake.kitty;
        if (asked(CELL_SIZE_QUERY)) out += fake.cell_size;
        if (asked(SIXEL_LIMIT_QUERY)) out += fake.sixel_limit;
        if (asked(DA1_QUERY)) out += fake.da1;
        return out;
    };
}

bool screen_shows(const pty_terminal& terminal, std::string_view utf8) {
    for (int row = 0; row < 25; ++row)
        if (terminal.row_text(row).find(utf8) != std::string::npos) return true;
    return false;
}

bool shows_braille(const pty_terminal& terminal) {
    // U+2801..U+28FF in UTF-8: E2 A0..A3 xx.
    for (int row = 0; row < 16; ++row) {
        const std::string text = terminal.row_text(row);
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (static_cast<unsigned char>(text[i]) == 0xE2 && (static_cast<unsigned char>(text[i + 1]) & 0xFC) == 0xA0)
                return true;
    }
    return false;
}

class TerminalPictures : public ::testing::Test {
  protected:
    void start(pty_terminal& terminal, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {"TERM=xterm-256color", "LANG=C.UTF-8"}) {
        ASSERT_FALSE(program_path().empty()) << "ZORVANTIC_BIN must name the program (CTest sets it)";
        std::vector<std::string> argv = {program_path(), "--today", "2026-12-22"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        terminal.start(argv, environment);
    }

    // Through the start-up dialog (Ivan, 9/3/43, today) to the menu.
    void reach_menu(pty_terminal& terminal) {
        ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "Введите имя"); })) << "no name prompt";
        terminal.type("Ivan\r");
        ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "рождения"); })) << "no birth prompt";
        terminal.type("9/3/43\r");
        ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "Дата начала"); })) << "no start prompt";
        terminal.type("\r");
        ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "Zorvantic Version 3.0"); })) << "no menu";
    }

    // Entry 1, until the program has said all it says for the chart.
    std::string show_chart(pty_terminal& terminal) {
        const std::size_t before = terminal.output().size();
        terminal.type("\r");
        terminal.wait_for([&] { return terminal.output().size() > before; });
        terminal.wait_until_quiet(300);
        return terminal.output().substr(before);
    }
};

// The picture in the program's bytes, decoded as the protocol says.
void expect_kitty_chart(const std::string& sent, const picture_area& area) {
    const std::size_t start = sent.find("\x1b_Ga=T");
    ASSERT_NE(start, std::string::npos) << "no kitty image sent";
    const kitty_decoded decoded = decode_kitty(sent.substr(start));
    EXPECT_TRUE(decoded.chunks_right);
    ASSERT_EQ(decoded.rgb.size(), static_cast<std::size_t>(area.width) * area.height * 3);
    EXPECT_EQ(wrong_kitty_pixels(decoded, chart_screen(), area), 0);
}

// The fake terminals give no XTERM_VERSION: the image is kept off the
// last row, as for a terminal that puts the cursor below it.
void expect_sixel_chart(const std::string& sent, const picture_area& placed, cell_size cell,
                        pixel_limit limit = UNTOLD_SIXEL_LIMIT) {
    const picture_area area = sixel_picture_area(placed, cell, limit, true);
    const std::size_t start = sent.find("\x1bP9;1;0q");
    ASSERT_NE(start, std::string::npos) << "no sixel image sent";
    const std::size_t end = sent.find("\x1b\\", start);
    const decoded_image image = decode_sixel(sent.substr(start, end + 2 - start));
    ASSERT_EQ(image.width, area.width);
    ASSERT_EQ(image.height, area.height);
    EXPECT_EQ(wrong_sixel_pixels(image, chart_screen(), area, 0, 0), 0);
}

TEST_F(TerminalPictures, KittyAnswerGivesTheExactChartWhichGrowsWithTheWindowAndIsDeletedAfter) {
    pty_terminal terminal(25, 80);
    terminal.answer_as(answers_of(KITTY));
    start(terminal, {});
    reach_menu(terminal);
    const std::string probe = terminal.output().substr(0, 200);
    EXPECT_NE(probe.find(KITTY_QUERY_START), std::string::npos);
    EXPECT_NE(probe.find(CELL_SIZE_QUERY), std::string::npos) << "no pixels in the window size: asked";
    // kitty logs a parse error for XTSMGRAPHICS; its DA1 lists no sixel,
    // so it is never asked.
    EXPECT_EQ(terminal.output().find(SIXEL_LIMIT_QUERY), std::string::npos);
    const std::string sent = show_chart(terminal);
    expect_kitty_chart(sent, place_picture(80, 25, {8, 16}));
    EXPECT_FALSE(shows_braille(terminal));

    // A key the chart only waits on sends nothing; a larger window grows it.
    const std::size_t before = terminal.output().size();
    terminal.resize(60, 170);
    terminal.wait_for([&] { return terminal.output().find("\x1b_Ga=T", before) != std::string::npos; });
    terminal.wait_until_quiet(300);
    expect_kitty_chart(terminal.output().substr(before), place_picture(170, 60, {8, 16}));

    const std::size_t at_menu = terminal.output().size();
    terminal.type(" ");
    ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "Zorvantic Version 3.0"); }));
    EXPECT_NE(terminal.output().find(kitty_delete(), at_menu), std::string::npos) << "the picture stays";
}

TEST_F(TerminalPictures, DeviceAttributesWithSixelGiveTheExactChart) {
    pty_terminal terminal(25, 80);
    terminal.answer_as(answers_of(SIXEL));
    start(terminal, {});
    reach_menu(terminal);
    // XTSMGRAPHICS only once DA1 has listed sixel, with DA1 behind it again.
    const std::string& asked = terminal.output();
    const std::size_t first_da1 = asked.find(DA1_QUERY);
    EXPECT_NE(first_da1, std::string::npos);
    EXPECT_EQ(asked.find(std::string(SIXEL_LIMIT_QUERY) + DA1_QUERY), first_da1 + std::string(DA1_QUERY).size());
    expect_sixel_chart(show_chart(terminal), place_picture(80, 25, {8, 16}), {8, 16});
}

TEST_F(TerminalPictures, ForcedSixelTakesTheCellFromTheWindowSizeAndAsksOnlyWhetherItShowsSixel) {
    // A roomy window, and the 80x24 one, whose picture keeps its shape in 24 rows.
    for (const auto& [rows, columns] : {std::pair{30, 100}, std::pair{24, 80}}) {
        SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
        pty_terminal terminal(rows, columns);
        terminal.set_pixel_size(columns * 7, rows * 15);
        terminal.answer_as(answers_of(SIXEL));
        start(terminal, {"--graphics", "sixel"});
        reach_menu(terminal);
        EXPECT_NE(terminal.output().find(DA1_QUERY), std::string::npos);
        EXPECT_EQ(terminal.output().find(KITTY_QUERY_START), std::string::npos);
        EXPECT_EQ(terminal.output().find(CELL_SIZE_QUERY), std::string::npos);
        expect_sixel_chart(show_chart(terminal), place_picture(columns, rows, {7, 15}), {7, 15});
    }
}

// A terminal that tells its largest sixel image gets no larger one, and is
// asked again after a resize; one that does not tell is never asked again.
TEST_F(TerminalPictures, SixelWithinTheLimitTheTerminalTellsAskedAgainAfterAResize) {
    for (const bool tells : {true, false}) {
        SCOPED_TRACE(tells ? "tells" : "does not tell");
        pty_terminal terminal(50, 170);
        terminal.set_pixel_size(170 * 8, 50 * 16);
        fake_terminal fake = SIXEL;
        if (tells) fake.sixel_limit = "\x1b[?2;0;900;400S";
        terminal.answer_as(answers_of(fake));
        start(terminal, {});
        reach_menu(terminal);
        const picture_area placed = place_picture(170, 50, {8, 16});
        const pixel_limit limit = tells ? pixel_limit{900, 400} : UNTOLD_SIXEL_LIMIT;
        const std::string sent = show_chart(terminal);
        const picture_area area = sixel_picture_area(placed, {8, 16}, limit, true);
        EXPECT_LE(area.width, limit.width);
        EXPECT_LE(area.height, limit.height);
        const std::size_t start_at = sent.find("\x1bP9;1;0q");
        ASSERT_NE(start_at, std::string::npos) << "no sixel image sent";
        const decoded_image image = decode_sixel(sent.substr(start_at, sent.find("\x1b\\", start_at) + 2 - start_at));
        ASSERT_EQ(image.width, area.width);
        ASSERT_EQ(image.height, area.height);
        EXPECT_EQ(wrong_sixel_pixels(image, chart_screen(), area, 0, 0), 0);
        const std::size_t asked = terminal.output().find(SIXEL_LIMIT_QUERY);
        EXPECT_NE(asked, std::string::npos) << "asked at start-up";
        const std::size_t before = terminal.output().size();
        terminal.resize(40, 160);
        terminal.wait_for([&] { return terminal.output().find("\x1bP9", before) != std::string::npos; });
        terminal.wait_until_quiet(300);
        EXPECT_EQ(terminal.output().find(SIXEL_LIMIT_QUERY, before) != std::string::npos, tells);
        // Leaving, the user is told how to let xterm draw it larger where
        // the told limit kept it small.
        terminal.type("\x03");
        ASSERT_TRUE(terminal.wait_exit().has_value());
        EXPECT_EQ(terminal.error_output().find("XTerm*maxGraphicSize raises it") != std::string::npos, tells)
            << terminal.error_output();
    }
}

// tmux answers DA1 for itself: with 4 listed, sixel; without, braille. An
// explicit mode the terminal did not say it shows gives braille, and one
// line on standard error once the terminal is given back.
TEST_F(TerminalPictures, InsideTmuxTheMultiplexerIsAskedAndAModeItCannotShowFallsBackToBraille) {
    const std::vector<std::string> in_tmux = {"TERM=tmux-256color", "LANG=C.UTF-8", "TMUX=/tmp/tmux-0/default,1,0"};
    const std::vector<std::string> plain = {"TERM=xterm-256color", "LANG=C.UTF-8"};
    struct row {
        const char* name;
        fake_terminal fake;
        std::vector<std::string> environment;
        std::vector<std::string> arguments;
        bool sixel;
        std::string note;
    };
    const row rows[] = {
        {"tmux built with sixel", TMUX_SIXEL, in_tmux, {}, true, ""},
        {"Debian's tmux", TMUX_PLAIN, in_tmux, {}, false, ""},
        {"sixel in Debian's tmux", TMUX_PLAIN, in_tmux, {"--graphics", "sixel"}, false,
         "zorvantic: sixel asked for, but this terminal did not say it shows sixel: braille used\n"},
        {"kitty in tmux", KITTY, in_tmux, {"--graphics", "kitty"}, false,
         "zorvantic: kitty asked for, but kitty pictures do not pass through tmux or screen: braille used\n"},
        {"kitty where there is none", SIXEL, plain, {"--graphics", "kitty"}, false,
         "zorvantic: kitty asked for, but this terminal did not say it shows kitty: braille used\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        pty_terminal terminal(25, 80);
        terminal.set_pixel_size(640, 400);
        terminal.answer_as(answers_of(r.fake));
        start(terminal, r.arguments, r.environment);
        reach_menu(terminal);
        if (r.environment == in_tmux) {
            EXPECT_EQ(terminal.output().find(KITTY_QUERY_START), std::string::npos);
        }
        const std::string sent = show_chart(terminal);
        EXPECT_EQ(sent.find("\x1bP") != std::string::npos, r.sixel);
        EXPECT_EQ(sent.find("\x1b_G"), std::string::npos);
        EXPECT_EQ(shows_braille(terminal), !r.sixel) << "never a blank screen";
        EXPECT_EQ(terminal.error_output(), "") << "said only once the terminal is given back";
        terminal.type("\x03");
        ASSERT_TRUE(terminal.wait_exit().has_value());
        EXPECT_EQ(terminal.error_output(), r.note);
    }
}

// Where the picture would be under half the framebuffer (cells of 103x20
// make 80 columns 8240 pixels wide: within xterm's 1000 pixels the sixel
// picture is 54 rows tall), the chart is braille and a line says why once
// the terminal is given back; kitty gets the picture at fewer pixels,
// stretched over the same cells. A terminal that does not tell its limit
// is taken to draw what --picture-limit says.
TEST_F(TerminalPictures, AnOddCellSizeOrATinyLimitStillShowsAChart) {
    {
        pty_terminal terminal(25, 80);
        terminal.set_pixel_size(80 * 103, 25 * 20);
        terminal.answer_as(answers_of(KITTY));
        start(terminal, {});
        reach_menu(terminal);
        const std::string sent = show_chart(terminal);
        EXPECT_NE(sent.find("\x1b_Ga=T,f=100,i=7131,c=80,r=25,"), std::string::npos) << "no kitty picture";
        EXPECT_FALSE(shows_braille(terminal));
    }
    struct sixel_case {
        const char* name;
        int cell_width, cell_height;
        std::vector<std::string> arguments;
        std::string note;
    };
    const sixel_case cases[] = {
        {"cells of 103x20", 103, 20, {},
         "zorvantic: the sixel picture would be 898x54 pixels here (cells of 103x20), under half the chart's "
         "640x200: braille used\n"},
        {"a limit of 300x300", 8, 16, {"--picture-limit", "300x300"},
         "zorvantic: the sixel picture would be 293x183 pixels here (cells of 8x16), under half the chart's "
         "640x200: braille used\n"},
    };
    for (const sixel_case& c : cases) {
        SCOPED_TRACE(c.name);
        pty_terminal terminal(25, 80);
        terminal.set_pixel_size(80 * c.cell_width, 25 * c.cell_height);
        terminal.answer_as(answers_of(SIXEL));
        start(terminal, c.arguments);
        reach_menu(terminal);
        const std::string sent = show_chart(terminal);
        EXPECT_EQ(sent.find("\x1bP"), std::string::npos);
        EXPECT_TRUE(shows_braille(terminal)) << "never a blank screen";
        terminal.type("\x03");
        ASSERT_TRUE(terminal.wait_exit().has_value());
        EXPECT_EQ(terminal.error_output(), c.note);
    }
}

// 132x43 cells of 8x16 hold a picture 1056 pixels wide: a terminal that
// does not tell its limit but is said to draw more (--picture-limit, or
// ZORVANTIC_PICTURE_LIMIT) gets it, wider than 1000 pixels and not in
// whole multiples of the 80x25 one.
TEST_F(TerminalPictures, SixelGrowsSmoothlyWithinTheLimitGiven) {
    struct limit_case {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
    };
    const limit_case cases[] = {
        {{"--picture-limit", "3000x3000"}, {"TERM=xterm-256color", "LANG=C.UTF-8"}},
        {{}, {"TERM=xterm-256color", "LANG=C.UTF-8", "ZORVANTIC_PICTURE_LIMIT=3000x3000"}},
    };
    for (const limit_case& c : cases) {
        pty_terminal terminal(43, 132);
        terminal.set_pixel_size(132 * 8, 43 * 16);
        terminal.answer_as(answers_of(SIXEL));
        start(terminal, c.arguments, c.environment);
        reach_menu(terminal);
        const std::string sent = show_chart(terminal);
        const picture_area placed = place_picture(132, 43, {8, 16});
        EXPECT_EQ(placed.picture_width, 1056);
        expect_sixel_chart(sent, placed, {8, 16}, {3000, 3000});
        const std::size_t start_at = sent.find("\x1bP9;1;0q");
        ASSERT_NE(start_at, std::string::npos);
        const decoded_image image = decode_sixel(sent.substr(start_at, sent.find("\x1b\\", start_at) + 2 - start_at));
        EXPECT_GT(image.width, 1000);
    }
}

TEST_F(TerminalPictures, WithoutGraphicsOrInsideTmuxTheChartIsBraille) {
    struct row {
        const char* name;
        fake_terminal fake;
        std::vector<std::string> environment;
        bool kitty_asked;
    };
    const row rows[] = {
        {"DA1 without 4", PLAIN, {"TERM=xterm-256color", "LANG=C.UTF-8"}, true},
        {"TMUX set", TMUX_PLAIN, {"TERM=xterm-256color", "LANG=C.UTF-8", "TMUX=/tmp/tmux-0/default,1,0"}, false},
        {"TERM=tmux", KITTY, {"TERM=tmux-256color", "LANG=C.UTF-8"}, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        pty_terminal terminal(25, 80);
        terminal.answer_as(answers_of(r.fake));
        start(terminal, {}, r.environment);
        reach_menu(terminal);
        EXPECT_NE(terminal.output().find(DA1_QUERY), std::string::npos);
        EXPECT_EQ(terminal.output().find("\x1b_G") != std::string::npos, r.kitty_asked);
        const std::string sent = show_chart(terminal);
        EXPECT_TRUE(shows_braille(terminal));
        EXPECT_EQ(sent.find("\x1b_G"), std::string::npos);
        EXPECT_EQ(sent.find("\x1bP"), std::string::npos);
    }
}

TEST_F(TerminalPictures, ATerminalThatNeverAnswersCostsTheDeadlineAndLateAnswersTypeNothing) {
    pty_terminal terminal(25, 80);
    terminal.answer_as(answers_of(SILENT));
    const auto started = std::chrono::steady_clock::now();
    start(terminal, {});
    ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "Введите имя"); }));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(waited, 0.45) << "the deadline was not waited for";
    // The answers come after all, at the name prompt: none of them is typed.
    terminal.type(KITTY.kitty + SIXEL.cell_size + SIXEL.da1 + "Ivan\r");
    ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "рождения"); }));
    EXPECT_NE(terminal.row_text(5).find("Ivan"), std::string::npos);
    EXPECT_EQ(terminal.row_text(5).find("Ivan "), terminal.row_text(5).find("Ivan")) << terminal.row_text(5);
    for (const char* stray : {"62", "OK", ";", "16"}) EXPECT_EQ(terminal.row_text(5).find(stray), std::string::npos);
    terminal.type("9/3/43\r\r");
    ASSERT_TRUE(terminal.wait_for([&] { return screen_shows(terminal, "Zorvantic Version 3.0"); }));
    show_chart(terminal);
    EXPECT_TRUE(shows_braille(terminal));
}

TEST_F(TerminalPictures, CtrlCWhileTheAnswersAreAwaitedQuits) {
    pty_terminal terminal(25, 80);
    terminal.answer_as([](std::string_view output, std::size_t answered_up_to) {
        const std::size_t at = output.find(DA1_QUERY);
        return at != std::string_view::npos && at >= answered_up_to ? std::string("\x03") : std::string();
    });
    start(terminal, {});
    const auto started = std::chrono::steady_clock::now();
    const std::optional<int> status = terminal.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 0.45)
        << "waited for the deadline all the same";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 130) << *status;
}

// The bytes one chart of entry 1 costs at 80x25 in each mode (8x16 cells for
// the pictures), for the README.
TEST_F(TerminalPictures, BytesOfTheChartInEachMode) {
    const char* modes[] = {"kitty", "sixel", "braille", "blocks"};
    for (const char* mode : modes) {
        pty_terminal terminal(25, 80);
        terminal.set_pixel_size(640, 400);
        terminal.answer_as(answers_of(std::string(mode) == "kitty" ? KITTY : SIXEL));
        start(terminal, {"--graphics", mode});
        reach_menu(terminal);
        const std::size_t bytes = show_chart(terminal).size();
        std::cout << "chart of entry 1 at 80x25, " << mode << ": " << bytes << " bytes\n";
        ::testing::Test::RecordProperty(std::string("bytes_") + mode, static_cast<int>(bytes));
        EXPECT_GT(bytes, 1000u);
        const bool blocks = screen_shows(terminal, "▀") || screen_shows(terminal, "▄") || screen_shows(terminal, "█");
        EXPECT_EQ(blocks, std::string(mode) == "blocks");
        EXPECT_EQ(shows_braille(terminal), std::string(mode) == "braille");
    }
}

}  // namespace
