// The terminal's answers to the start-up questions, read from the bytes
// that came back (each answer and nothing else, the sixel limit, any bytes
// at all), and the graphics mode chosen from them.
#include "terminal/probe_replies.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "terminal/terminal_probe.h"

namespace {

// ---- The probe's answers --------------------------------------------------

TEST(ProbeAnswers, ReadsEachAnswerAndNothingElse) {
    struct row {
        std::string bytes;
        bool kitty_ok, done, sixel;
        int cell_width, cell_height;
        bool interrupt;
    };
    const row rows[] = {
        // kitty: graphics OK, cell size, DA1 without sixel.
        {"\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;22c", true, true, false, 10, 20, false},
        // xterm -ti vt340: no graphics answer, DA1 with 4 among others.
        {"\x1b[6;13;6t\x1b[?63;1;2;4;6;9;15;22c", false, true, true, 6, 13, false},
        {"\x1b[?1;2c", false, true, false, 0, 0, false},
        {"\x1b[?4c", false, true, true, 0, 0, false},
        {"\x1b[?14;44c", false, true, false, 0, 0, false},  // 14 and 44 are not 4
        // An error answer, another image's OK, or an OK cut off: no kitty.
        {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c", false, true, false, 0, 0, false},
        {"\x1b_Gi=5;OK\x1b\\\x1b[?62c", false, true, false, 0, 0, false},
        {"\x1b_Gi=31;OK", false, false, false, 0, 0, false},
        // Nothing final yet: a DA1 cut off, a lone ESC.
        {"\x1b[?62;4", false, false, false, 0, 0, false},
        {"\x1b", false, false, false, 0, 0, false},
        // Typed keys among the answers are dropped; Ctrl-C is noted.
        {"ab\r\x1b[A\x1b[?62;4c", false, true, true, 0, 0, false},
        {"x\x03", false, false, false, 0, 0, true},
        // Ctrl-C typed inside an answer still counts, at any byte of it.
        {"\x1b[?62;\x03", false, false, false, 0, 0, true},
        {"\x1b_Gi=31;O\x03", false, false, false, 0, 0, true},
        {"\x1b[6;20\x03;10t\x1b[?62c", false, true, false, 0, 0, true},
        // A DA1 without '?' is no DA1 answer; a size answer of another kind
        // (4 = window pixels) or out of reason is no cell size.
        {"\x1b[62;4c\x1b[4;600;800t\x1b[6;0;9t\x1b[6;5000;9t", false, false, false, 0, 0, false},
        // XTSMGRAPHICS answers are no DA1 and type nothing.
        {"\x1b[?2;0;1000;1000S\x1b[?2;3;0S", false, false, false, 0, 0, false},
        // Strings of other kinds are passed over whole, BEL ends them too.
        {"\x1b]11;rgb:0000/0000/0000\x07\x1bP1$r0m\x1b\\\x1b[?62;4c", false, true, true, 0, 0, false},
    };
    for (const row& r : rows) {
        const probe_answers answers = read_probe_answers(r.bytes);
        SCOPED_TRACE(testing::PrintToString(r.bytes));
        EXPECT_EQ(answers.kitty_ok, r.kitty_ok);
        EXPECT_EQ(answers.device_attributes, r.done);
        EXPECT_EQ(answers.sixel, r.sixel);
        EXPECT_EQ(answers.cell_width, r.cell_width);
        EXPECT_EQ(answers.cell_height, r.cell_height);
        EXPECT_EQ(answers.interrupt, r.interrupt);
    }
}

// The largest sixel image: only a success answer for the sixel geometry
// counts, and no claim makes it larger than any picture ever made; a
// failure (mlterm's, which names item 1) says the terminal has no limit.
TEST(ProbeAnswers, SixelLimitFromXtsmgraphics) {
    struct row {
        std::string bytes;
        int width, height;
        bool refused;
    };
    const row rows[] = {
        {"\x1b[?2;0;1000;1000S\x1b[?63;4c", 1000, 1000, false},
        {"\x1b[?2;0;4096;2160S", 4096, 2160, false},
        {"\x1b[?2;0;99999;99999S", LARGEST_PICTURE_SIDE, LARGEST_PICTURE_SIDE, false},
        {"\x1b[?2;3;0S", 0, 0, true},              // failure
        {"\x1b[?1;3;0S\x1b[?63;4c", 0, 0, true},    // mlterm's failure, naming item 1
        {"\x1b[?2;1;0S", 0, 0, true},              // an error
        {"\x1b[?1;0;1024S", 0, 0, false},          // colour registers, not geometry
        {"\x1b[?2;0;0;800S", 0, 0, false},         // no width
        {"\x1b[2;0;800;600S", 0, 0, false},        // no '?'
        {"\x1b[?2;0;800;600", 0, 0, false},        // cut off
        {"\x1b[?2;0;800;600;5S", 0, 0, false},     // a field too many
        {"\x1b[?63;4c", 0, 0, false},              // no answer at all
    };
    for (const row& r : rows) {
        const probe_answers answers = read_probe_answers(r.bytes);
        SCOPED_TRACE(testing::PrintToString(r.bytes));
        EXPECT_EQ(answers.sixel_limit_width, r.width);
        EXPECT_EQ(answers.sixel_limit_height, r.height);
        EXPECT_EQ(answers.sixel_limit_refused, r.refused);
    }
}

// Any bytes at all: the answers stay within reason, Ctrl-C is seen
// wherever it stands, and reading more of the same bytes only adds answers
// (what a prefix said, the whole still says), so an answer cut by a read
// boundary is read the same once the rest arrives. The bytes are single
// characters of the answers' alphabet mixed with whole answers, so that
// many inputs hold answers to lose.
TEST(ProbeAnswers, ArbitraryBytesGiveAnswersWithinReasonThatMoreBytesOnlyAddTo) {
    const char alphabet[] = "\x1b[]_P?;0123456789ctG=iOKS\\\x07\x03";
    const char* const whole_answers[] = {"\x1b_Gi=31;OK\x1b\\", "\x1b[6;20;10t", "\x1b[?62;4;22c", "\x1b[?2;0;800;600S"};
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    int with_answers = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const unsigned length = next() % 48;
        for (unsigned i = 0; i < length; ++i) {
            if (next() % 8 == 0)
                bytes += whole_answers[next() % std::size(whole_answers)];
            else
                bytes += alphabet[next() % (sizeof alphabet - 1)];
        }
        SCOPED_TRACE(testing::PrintToString(bytes));
        const probe_answers whole = read_probe_answers(bytes);
        if (whole.kitty_ok || whole.device_attributes || whole.cell_width != 0 || whole.sixel_limit_width != 0)
            ++with_answers;
        EXPECT_EQ(whole.interrupt, bytes.find('\x03') != std::string::npos);
        EXPECT_EQ(whole.cell_width == 0, whole.cell_height == 0);
        EXPECT_TRUE(whole.cell_width >= 0 && whole.cell_width <= 1000 && whole.cell_height >= 0 &&
                    whole.cell_height <= 1000) << whole.cell_width << "x" << whole.cell_height;
        EXPECT_EQ(whole.sixel_limit_width == 0, whole.sixel_limit_height == 0);
        EXPECT_TRUE(whole.sixel_limit_width >= 0 && whole.sixel_limit_width <= LARGEST_PICTURE_SIDE &&
                    whole.sixel_limit_height >= 0 && whole.sixel_limit_height <= LARGEST_PICTURE_SIDE);
        EXPECT_TRUE(!whole.sixel || whole.device_attributes) << "sixel is read from the DA1 answer alone";
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            const probe_answers prefix = read_probe_answers(std::string_view(bytes).substr(0, cut));
            SCOPED_TRACE(cut);
            EXPECT_TRUE(!prefix.kitty_ok || whole.kitty_ok);
            EXPECT_TRUE(!prefix.device_attributes || whole.device_attributes);
            EXPECT_TRUE(!prefix.sixel || whole.sixel);
            EXPECT_TRUE(!prefix.interrupt || whole.interrupt);
            EXPECT_TRUE(prefix.cell_width == 0 || whole.cell_width != 0);
            EXPECT_TRUE(prefix.sixel_limit_width == 0 || whole.sixel_limit_width != 0);
        }
    }
    // Enough of the inputs say something for the property to bite.
    EXPECT_GT(with_answers, 500);
}

// ---- The mode chosen from them -------------------------------------------

// The mode used, from the one asked for, the answers and whether a
// multiplexer answered; and the line said on leaving when it is not the one
// asked for.
TEST(GraphicsMode, ChosenFromTheAnswersAndFallingBackToBrailleWithALine) {
    using gm = graphics_mode;
    probe_answers none, sixel, kitty, both;
    sixel.sixel = true;
    kitty.kitty_ok = true;
    both.sixel = both.kitty_ok = true;
    struct row {
        gm asked;
        const probe_answers& answers;
        bool multiplexer;
        gm used;
        const char* note;
    };
    const char* no_sixel = "sixel asked for, but this terminal did not say it shows sixel: braille used";
    const char* no_kitty = "kitty asked for, but this terminal did not say it shows kitty: braille used";
    const char* kitty_in_multiplexer = "kitty asked for, but kitty pictures do not pass through tmux or screen: braille used";
    const row rows[] = {
        {gm::automatic, none, false, gm::braille, ""},
        {gm::automatic, sixel, false, gm::sixel, ""},
        {gm::automatic, both, false, gm::kitty, ""},
        {gm::automatic, both, true, gm::sixel, ""},    // tmux built with sixel
        {gm::automatic, kitty, true, gm::braille, ""},
        {gm::sixel, sixel, true, gm::sixel, ""},
        {gm::sixel, none, true, gm::braille, no_sixel},  // Debian's tmux
        {gm::sixel, kitty, false, gm::braille, no_sixel},
        {gm::kitty, kitty, false, gm::kitty, ""},
        {gm::kitty, sixel, false, gm::braille, no_kitty},
        {gm::kitty, both, true, gm::braille, kitty_in_multiplexer},
        {gm::braille, both, false, gm::braille, ""},
        {gm::blocks, both, false, gm::blocks, ""},
    };
    for (const row& r : rows) {
        const gm used = graphics_mode_from_answers(r.asked, r.answers, r.multiplexer);
        EXPECT_EQ(used, r.used) << static_cast<int>(r.asked) << " " << r.multiplexer;
        EXPECT_EQ(graphics_fallback_note(r.asked, used, r.multiplexer), r.note);
    }
}

}  // namespace
