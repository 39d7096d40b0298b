// The graphics mode the terminal frontend uses, chosen from the one asked
// for and the terminal's answers, and the line said when it differs.
#include "terminal/terminal_probe.h"

#include <gtest/gtest.h>

namespace {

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
