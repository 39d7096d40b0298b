// Pictures for terminals that show pixels: which mode the environment
// settles, where the picture goes and how large it may be, and the sixel
// and kitty bytes decoded independently (libsixel; base64 and zlib) back
// into the pixels of the framebuffer scaled; sent only when it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "pictures/graphics_mode.h"
#include "pictures/half_blocks.h"
#include "pictures/kitty_picture.h"
#include "pictures/picture_layout.h"
#include "pictures/picture_test_support.h"
#include "pictures/sixel_picture.h"
#include "terminal/terminal_identity.h"
#include "terminal/terminal_picture.h"

namespace {

// ---- Choosing the mode ---------------------------------------------------

TEST(GraphicsMode, TheConsoleIsSettledWithoutAskingMultiplexersAreAsked) {
    struct row {
        terminal_identity identity;
        std::optional<graphics_mode> expected;
        bool multiplexer;
    };
    const row rows[] = {
        {{"xterm-256color", nullptr, nullptr}, std::nullopt, false},
        {{"xterm-kitty", "", ""}, std::nullopt, false},  // empty TMUX and STY are no multiplexer
        {{"xterm-256color", "/tmp/tmux-0/default,123,0", nullptr}, std::nullopt, true},
        {{"xterm-256color", nullptr, "1234.pts-0.host"}, std::nullopt, true},
        {{"screen-256color", nullptr, nullptr}, std::nullopt, true},
        {{"tmux-256color", nullptr, nullptr}, std::nullopt, true},
        {{"linux", nullptr, nullptr}, graphics_mode::blocks, false},
        {{"linux-16color", nullptr, nullptr}, std::nullopt, false},
    };
    for (const row& r : rows) {
        EXPECT_EQ(graphics_mode_without_probe(r.identity), r.expected) << r.identity.term;
        EXPECT_EQ(inside_multiplexer(r.identity), r.multiplexer) << r.identity.term;
    }
}

// ---- Placement ------------------------------------------------------------

TEST(PicturePlacement, NeverLargerThanTheLimitWhateverTheTerminalClaims) {
    const picture_area wide = place_picture(5000, 3000, {8, 16});
    EXPECT_EQ(wide.cells_across, 1024);  // 64 steps of 16x5 cells: 8192 x 5120 pixels
    EXPECT_EQ(wide.cells_down, 320);
    EXPECT_LE(wide.width, LARGEST_PICTURE_SIDE);
    EXPECT_LE(wide.height, LARGEST_PICTURE_SIDE);
    EXPECT_EQ(place_picture(480, 135, {8, 16}).cells_across, 432);  // a 4K screen's terminal: not capped

    // Cells so large that even 80x25 of them pass the side: kitty gets
    // the picture at fewer pixels, stretched over the cells; sixel is held
    // to the terminal's limit, and a picture that would be under half the
    // framebuffer is not worth sending (the chart goes in braille).
    const screen_model screen = chart_screen();
    struct huge_case {
        cell_size cell;
        bool kitty_worth_it, sixel_worth_it;
    };
    for (const huge_case& h : {huge_case{{1000, 1000}, true, false}, huge_case{{819, 2621}, true, false},
                               huge_case{{103, 16}, true, false}, huge_case{{103, 20}, true, false}}) {
        SCOPED_TRACE(std::to_string(h.cell.width) + "x" + std::to_string(h.cell.height));
        terminal_picture kitty;
        kitty.mode = graphics_mode::kitty;
        kitty.cell = h.cell;
        const picture_area area = place_picture(80, 25, h.cell);
        const picture_area sent = kitty_picture_area(area);
        EXPECT_LE(std::max(sent.width, sent.height), LARGEST_PICTURE_SIDE);
        EXPECT_EQ(std::max(sent.width, sent.height), LARGEST_PICTURE_SIDE) << "no smaller than it need be";
        EXPECT_EQ(picture_worth_sending(kitty, area), h.kitty_worth_it);
        const std::string bytes = picture_update(kitty, screen, area);
        EXPECT_NE(bytes.find(",c=80,r=25,"), std::string::npos) << "over the area's cells all the same";
        terminal_picture sixel;
        sixel.mode = graphics_mode::sixel;
        sixel.cell = h.cell;
        EXPECT_EQ(picture_worth_sending(sixel, area), h.sixel_worth_it);
    }
    // A limit of a pixel or two makes no picture worth sending either.
    terminal_picture tiny;
    tiny.mode = graphics_mode::sixel;
    tiny.sixel_limit = {1, 1};
    EXPECT_FALSE(picture_worth_sending(tiny, place_picture(80, 25, tiny.cell)));
    tiny.sixel_limit = {319 + 7, 2000};
    EXPECT_FALSE(picture_worth_sending(tiny, place_picture(80, 25, tiny.cell))) << "a pixel under half across";
    tiny.sixel_limit = {320 + 7, 2000};
    EXPECT_TRUE(picture_worth_sending(tiny, place_picture(80, 25, tiny.cell))) << "half across";
    // A sixel image never passes the largest the terminal draws, however
    // large the area: told, or taken as 1000x1000.
    for (const pixel_limit limit : {UNTOLD_SIXEL_LIMIT, pixel_limit{4096, 640}, pixel_limit{700, 2000}}) {
        terminal_picture sixel;
        sixel.mode = graphics_mode::sixel;
        sixel.sixel_limit = limit;
        const std::string bytes = picture_update(sixel, screen, place_picture(5000, 3000, sixel.cell));
        const std::size_t start = bytes.find("\x1bP");
        ASSERT_NE(start, std::string::npos);
        const decoded_image image = decode_sixel(bytes.substr(start, bytes.find("\x1b\\", start) + 2 - start));
        EXPECT_TRUE(image.width > limit.width * 9 / 10 || image.height > limit.height * 9 / 10)
            << "shrunk only as far as needed: " << image.width << "x" << image.height;
        EXPECT_LE(image.width, limit.width);
        EXPECT_LE(image.height, limit.height);
    }
}

TEST(PicturePlacement, EightyByTwentyFourShrinksThePictureToTheRowsAndCentresIt) {
    const picture_area area = place_picture(80, 24, {10, 20});
    EXPECT_EQ(area.picture_height, 480);
    EXPECT_EQ(area.picture_width, 768);  // 800 * 24 / 25: the screen's shape kept
    EXPECT_EQ(area.picture_x, 16);
    EXPECT_EQ(area.picture_y, 0);
}

// ---- Sixel, decoded by libsixel ---------------------------------------------

// The terminal sizes and cells every encoding is tried at: the 80x25 area
// at two cell sizes, a large window, the 80x24 one.
struct terminal_case {
    int columns, rows;
    cell_size cell;
};
constexpr terminal_case TERMINALS[] = {{80, 25, {8, 16}}, {80, 25, {6, 13}}, {200, 62, {7, 15}}, {80, 24, {10, 20}}};

// The bytes that first show the screen's picture in the area.
std::string first_picture(graphics_mode mode, cell_size cell, const screen_model& screen, const picture_area& area) {
    terminal_picture picture;
    picture.mode = mode;
    picture.cell = cell;
    return picture_update(picture, screen, area);
}

TEST(SixelPicture, DecodesToTheFramebufferScaledForBothChartsAtEverySize) {
    for (const screen_model& screen : {chart_screen(), compatibility_chart_screen()}) {
        for (const terminal_case& t : TERMINALS) {
            SCOPED_TRACE(std::to_string(t.columns) + "x" + std::to_string(t.rows));
            const picture_area area = place_picture(t.columns, t.rows, t.cell);
            const std::string bytes = first_picture(graphics_mode::sixel, t.cell, screen, area);
            // The image is drawn at the cursor, which is put at its first cell.
            const picture_area image_area = sixel_picture_area(area, t.cell);
            const std::size_t start = bytes.find("\x1bP");
            ASSERT_NE(start, std::string::npos);
            EXPECT_NE(bytes.find("\x1b[?80l\x1b[" + std::to_string(image_area.row + 1) + ";" +
                                 std::to_string(image_area.column + 1) + "H\x1bP"),
                      std::string::npos);
            const std::size_t end = bytes.find("\x1b\\", start);
            const decoded_image image = decode_sixel(bytes.substr(start, end + 2 - start));
            EXPECT_TRUE(image.two_colours);
            ASSERT_EQ(image.width, image_area.width);
            ASSERT_EQ(image.height, image_area.height);
            EXPECT_GT(std::count(image.white.begin(), image.white.end(), true), 2000) << "the chart is there";
            EXPECT_EQ(wrong_sixel_pixels(image, screen, image_area, 0, 0), 0);
        }
    }
}

// Where xterm (379, -ti vt340) stopped drawing a full-screen image drawn
// from the top-left corner of an 80x25 window, measured under Xvfb: the
// last band drawn is the last one starting no lower than the last text
// row's first pixel row. The image sent ends there.
TEST(SixelPicture, EndsWithTheLastBandXtermDraws) {
    struct measured {
        cell_size cell;
        int rows_drawn;
    };
    for (const measured& m : {measured{{6, 13}, 318}, measured{{9, 18}, 438}, measured{{9, 19}, 462},
                              measured{{10, 20}, 486}}) {
        SCOPED_TRACE(std::to_string(m.cell.width) + "x" + std::to_string(m.cell.height));
        const picture_area image = sixel_picture_area(place_picture(80, 25, m.cell), m.cell);
        EXPECT_EQ(image.row, 0);
        EXPECT_EQ(image.height, m.rows_drawn);
        EXPECT_LE(image.picture_y + image.picture_height, m.rows_drawn);
        EXPECT_GE(image.picture_y + image.picture_height, m.rows_drawn - 6) << "shrunk no more than needed";
    }
}

// mlterm (measured under Xvfb, like the VT340) puts the cursor on the row
// below the image, and scrolls the screen when that row is past the last:
// the image ends above the last row, in whole bands, at 80x25, at 80x24
// and grown. xterm, which says so by XTERM_VERSION, keeps its own rule.
TEST(SixelPicture, EndsAboveTheLastRowWhereTheCursorGoesBelowTheImage) {
    struct size_case {
        int columns, rows;
        cell_size cell;
    };
    for (const size_case& t : {size_case{80, 25, {10, 19}}, size_case{80, 24, {10, 19}}, size_case{132, 43, {8, 16}},
                               size_case{100, 30, {7, 15}}}) {
        SCOPED_TRACE(std::to_string(t.columns) + "x" + std::to_string(t.rows));
        const picture_area image = sixel_picture_area(place_picture(t.columns, t.rows, t.cell), t.cell,
                                                      UNTOLD_SIXEL_LIMIT, true);
        EXPECT_EQ(image.height % 6, 0) << "whole bands";
        EXPECT_LE(image.row * t.cell.height + image.height, (t.rows - 1) * t.cell.height) << "off the last row";
        EXPECT_GT(image.row * t.cell.height + image.height, (t.rows - 1) * t.cell.height - 6) << "no band more left out";
        EXPECT_LE(image.picture_y + image.picture_height, image.height);
        EXPECT_GE(image.picture_height, GRAPHICS_HEIGHT) << "a picture still";
    }
    const auto stays = [](const char* term, const char* tmux, const char* version) {
        return cursor_stays_on_sixel_image({term, tmux, nullptr, version});
    };
    EXPECT_TRUE(stays("xterm", nullptr, "XTerm(379)"));
    EXPECT_FALSE(stays("xterm", nullptr, nullptr)) << "mlterm, foot and the rest call themselves xterm too";
    EXPECT_FALSE(stays("xterm", nullptr, ""));
    EXPECT_FALSE(stays("tmux-256color", "/tmp/tmux-0/default,1,0", "XTerm(379)")) << "tmux draws it";
}

// ---- Kitty, decoded by hand ------------------------------------------------

TEST(KittyPicture, DecodesToTheFramebufferScaledForBothChartsAtEverySize) {
    for (const screen_model& screen : {chart_screen(), compatibility_chart_screen()}) {
        for (const terminal_case& t : TERMINALS) {
            SCOPED_TRACE(std::to_string(t.columns) + "x" + std::to_string(t.rows));
            const picture_area area = place_picture(t.columns, t.rows, t.cell);
            const std::string bytes = first_picture(graphics_mode::kitty, t.cell, screen, area);
            // Placed at the area's corner cell, after the old image is deleted.
            const std::string corner = "\x1b[" + std::to_string(area.row + 1) + ";" + std::to_string(area.column + 1) + "H";
            EXPECT_EQ(bytes.find(kitty_delete()), 2u);
            EXPECT_NE(bytes.find(corner + "\x1b_Ga=T"), std::string::npos);
            const kitty_decoded decoded = decode_kitty(bytes.substr(bytes.find(corner)));
            EXPECT_TRUE(decoded.chunks_right);
            std::map<std::string, std::string> keys = decoded.keys;
            EXPECT_EQ(keys["a"], "T");
            EXPECT_EQ(keys["f"], "100");
            EXPECT_EQ(keys.count("o"), 0u) << "a PNG is compressed already";
            EXPECT_EQ(keys["C"], "1");
            EXPECT_EQ(keys["i"], std::to_string(KITTY_IMAGE_ID));
            EXPECT_EQ(decoded.width, area.width);
            EXPECT_EQ(decoded.height, area.height);
            EXPECT_EQ(decoded.bit_depth, 1);
            EXPECT_EQ(keys["c"], std::to_string(area.cells_across));
            EXPECT_EQ(keys["r"], std::to_string(area.cells_down));
            ASSERT_EQ(decoded.rgb.size(), static_cast<std::size_t>(area.width) * area.height * 3);
            EXPECT_EQ(wrong_kitty_pixels(decoded, screen, area), 0);
        }
    }
}

// ---- When pictures are sent -------------------------------------------------

TEST(TerminalPicture, SentOnlyWhenThePictureOrItsPlaceChanged) {
    screen_model screen = chart_screen();
    for (const graphics_mode mode : {graphics_mode::kitty, graphics_mode::sixel}) {
        terminal_picture picture;
        picture.mode = mode;
        const picture_area area = place_picture(80, 25, picture.cell);
        EXPECT_NE(picture_update(picture, screen, area), "");
        EXPECT_EQ(picture_update(picture, screen, area), "") << "the same picture again";
        EXPECT_NE(picture_update(picture, screen, place_picture(170, 60, picture.cell)), "") << "resized";
        screen.pixels[100][40] ^= 1;
        EXPECT_NE(picture_update(picture, screen, place_picture(170, 60, picture.cell)), "") << "a pixel changed";
        forget_picture(picture);
        EXPECT_NE(picture_update(picture, screen, place_picture(170, 60, picture.cell)), "") << "forgotten";
        EXPECT_EQ(picture_removal(picture), mode == graphics_mode::kitty ? kitty_delete() : "");
        EXPECT_EQ(picture_removal(picture), "") << "nothing left to remove";
    }
}

}  // namespace
