// A real sixel terminal: xterm as a VT340 under a virtual X server, the
// program inside it on a pseudo-terminal, and screenshots of the window
// compared with the chart the system draws, scaled and placed as the
// frontend does. Skipped only where no X server can be started.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pictures/picture_layout.h"
#include "pictures/picture_test_support.h"
#include "terminal/terminal_picture.h"
#include "support/test_files.h"
#include "terminal/xterm_window.h"

namespace {

namespace fs = std::filesystem;

std::string program() {
    const char* bin = std::getenv("ZORVANTIC_BIN");
    return bin != nullptr ? bin : "";
}

// A rectangle of the framebuffer, to count the pixels of one part of the
// chart: x, y, width, height.
struct framebuffer_part {
    const char* name;
    int x, y, width, height;
};

// The parts that went missing: the top text row (the month names), the
// solid start-date marker across the three curves, the lowest text row
// ("Любая кнопка-продолжение"); and the whole picture.
constexpr framebuffer_part TOP_ROW = {"top text row", 0, 0, GRAPHICS_WIDTH, 8};
constexpr framebuffer_part START_MARKER = {"start-date marker", 88, 8, 12, 104};
constexpr framebuffer_part LOWEST_ROW = {"lowest text row", 0, 192, GRAPHICS_WIDTH, 8};
constexpr framebuffer_part WHOLE = {"picture", 0, 0, GRAPHICS_WIDTH, GRAPHICS_HEIGHT};

struct part_count {
    int wrong = 0;
    int lit = 0;  // pixels the scaled framebuffer lights there
};

// The window's pixels in the picture pixels that framebuffer part falls in,
// against the framebuffer scaled into the sixel image's picture.
part_count count_part(const screenshot& shot, const screen_model& chart, const picture_area& image, cell_size c,
                      const framebuffer_part& part) {
    part_count count;
    const int left = image.column * c.width;
    const int top = image.row * c.height;
    if (image.picture_width <= 0 || image.picture_height <= 0) return {1, 0};
    const int x0 = image.picture_x + part.x * image.picture_width / GRAPHICS_WIDTH;
    const int x1 = image.picture_x + ((part.x + part.width) * image.picture_width + GRAPHICS_WIDTH - 1) / GRAPHICS_WIDTH;
    const int y0 = image.picture_y + part.y * image.picture_height / GRAPHICS_HEIGHT;
    const int y1 = image.picture_y + ((part.y + part.height) * image.picture_height + GRAPHICS_HEIGHT - 1) / GRAPHICS_HEIGHT;
    // The whole picture includes the black margin of the image around it.
    const bool whole = part.width == GRAPHICS_WIDTH && part.height == GRAPHICS_HEIGHT;
    const int from_x = whole ? 0 : x0, to_x = whole ? image.width : x1;
    const int from_y = whole ? 0 : y0, to_y = whole ? image.height : y1;
    if (shot.width < left + to_x || shot.height < top + to_y) return {(to_x - from_x) * (to_y - from_y), 0};
    for (int y = from_y; y < to_y; ++y)
        for (int x = from_x; x < to_x; ++x) {
            const bool expected = expected_lit(chart, image, 0, 0, x, y);
            count.lit += expected ? 1 : 0;
            if (shot.white(left + x, top + y) != expected) ++count.wrong;
        }
    return count;
}

// Through the start-up dialog (Ivan, 9/3/43, today) and the menu to the
// chart of entry 1. "" when the keys went in, else what did not show.
std::string reach_chart(xterm_window& window) {
    // What xterm sets for the programs it starts; started on xterm's
    // terminal by the test, the program is given it the same.
    window.start_program({program(), "--today", "2026-12-22"},
                         {"TERM=xterm", "LANG=C.UTF-8", "XTERM_VERSION=XTerm(379)"});
    // The start-up banners on the PC's red: the probe is over, keys count.
    if (!window.wait_for(shows_red_somewhere)) return "the program's first screen did not appear";
    // The keys wait in the terminal until each screen reads them: the menu
    // takes the last Enter for its first entry.
    if (!window.type("Ivan\r9/3/43\r\r\r")) return "keys could not be typed";
    if (window.cell().width <= 0) return "xterm tells no window pixels";
    return "";
}

TEST(XtermSixel, ChartIsTheExactPictureAndGrowsWithTheWindow) {
    ASSERT_FALSE(program().empty()) << "ZORVANTIC_BIN must name the program (CTest sets it)";
    const x_server x(1280, 1024);
    if (x.display().empty())
        GTEST_SKIP() << "no X server can be started here (Xvfb, Debian package xvfb): the real sixel terminal test "
                        "does not run";
    const std::string dir = scratch_directory("xterm");
    const screen_model chart = chart_screen();
    xterm_window window(x.display(), {"-fn", "fixed"}, "80x25", dir);
    ASSERT_TRUE(window.started()) << "xterm did not start";
    ASSERT_EQ(reach_chart(window), "");

    const auto wrong = [&](const screenshot& shot, int columns, int rows) {
        const cell_size c = window.cell();
        return count_part(shot, chart, sixel_picture_area(place_picture(columns, rows, c), c), c, WHOLE).wrong;
    };
    EXPECT_TRUE(window.wait_for([&](const screenshot& shot) { return wrong(shot, 80, 25) == 0; }))
        << wrong(window.last, 80, 25) << " pixels differ from the chart as placed at 80x25";

    // The window made larger (xterm's own resize sequence, as a user dragging
    // it would): the chart grows to the largest area of the screen's shape.
    ASSERT_TRUE(window.write_to_terminal("\x1b[8;52;170t"));
    ASSERT_TRUE(window.wait_for([&](const screenshot&) { return window.columns() == 170 && window.rows() == 52; }))
        << "xterm did not resize";
    EXPECT_GT(place_picture(170, 52, window.cell()).cells_across, 160) << "any size, not whole steps of 16x5 cells";
    EXPECT_TRUE(window.wait_for([&](const screenshot& shot) { return wrong(shot, 170, 52) == 0; }))
        << wrong(window.last, 170, 52) << " pixels differ from the chart as placed at 170x52";
    fs::remove_all(dir);
}

// ---- Every font and size ----------------------------------------------------

struct font_case {
    const char* name;
    std::vector<std::string> arguments;
    cell_size cell;  // the bitmap fonts' cells; {0, 0} for the scalable font
};

// Debian's fonts.alias has no "9x18": the font is named in full.
const font_case FONTS[] = {
    {"-fn 6x13", {"-fn", "6x13"}, {6, 13}},
    {"-fn 7x14", {"-fn", "7x14"}, {7, 14}},
    {"-fn 8x13", {"-fn", "8x13"}, {8, 13}},
    {"-fn 9x15", {"-fn", "9x15"}, {9, 15}},
    {"-fn 9x18", {"-fn", "-misc-fixed-medium-r-normal--18-120-100-100-c-90-iso10646-1"}, {9, 18}},
    {"-fn 10x20", {"-fn", "10x20"}, {10, 20}},
    {"DejaVu Sans Mono 8", {"-fa", "DejaVu Sans Mono", "-fs", "8"}, {}},
    {"DejaVu Sans Mono 11", {"-fa", "DejaVu Sans Mono", "-fs", "11"}, {}},
    {"DejaVu Sans Mono 12", {"-fa", "DejaVu Sans Mono", "-fs", "12"}, {}},
    {"DejaVu Sans Mono 14", {"-fa", "DejaVu Sans Mono", "-fs", "14"}, {}},
    {"DejaVu Sans Mono 16", {"-fa", "DejaVu Sans Mono", "-fs", "16"}, {}},
};

struct window_case {
    const font_case* font;
    std::string geometry;
};

// What one window showed: "" when the whole chart was there, pixel for pixel.
std::string check_window(const std::string& display, const window_case& w, const screen_model& chart,
                         const fs::path& dir) {
    // On a loaded two-core machine one xterm in a few hundred has been seen
    // never to give its window id; a second one for the same case is what
    // the test is about, the chart, not xterm's start.
    std::optional<xterm_window> started;
    for (int attempt = 0; attempt < 2 && !(started && started->started()); ++attempt) {
        started.reset();
        started.emplace(display, w.font->arguments, w.geometry, dir);
    }
    if (!started->started()) return "xterm did not start, twice";
    xterm_window& window = *started;
    const std::string reached = reach_chart(window);
    if (!reached.empty()) return reached;
    const cell_size c = window.cell();
    if (w.font->cell.width > 0 && (c.width != w.font->cell.width || c.height != w.font->cell.height))
        return "cells of " + std::to_string(c.width) + "x" + std::to_string(c.height) + ", not the font's (is it installed?)";
    const int rows = window.rows();
    const picture_area image = sixel_picture_area(place_picture(window.columns(), rows, c), c);
    std::string problems;
    // The whole picture on the screen and within what xterm draws.
    if ((image.row * c.height) + image.picture_y + image.picture_height > rows * c.height)
        problems += " the picture reaches below the screen;";
    if (image.width > UNTOLD_SIXEL_LIMIT.width || image.height > UNTOLD_SIXEL_LIMIT.height)
        problems += " the image is larger than xterm draws;";
    const bool exact = window.wait_for(
        [&](const screenshot& shot) { return count_part(shot, chart, image, c, WHOLE).wrong == 0; }, 15.0);
    for (const framebuffer_part& part : {TOP_ROW, START_MARKER, LOWEST_ROW, WHOLE}) {
        const part_count count = count_part(window.last, chart, image, c, part);
        if (count.lit == 0) problems += std::string(" the ") + part.name + " is not in the picture;";
        if (count.wrong != 0)
            problems += " " + std::to_string(count.wrong) + " pixels of the " + part.name + " wrong;";
    }
    if (!exact || !problems.empty()) {
        if (const char* keep = std::getenv("ZORVANTIC_KEEP_SHOTS")) {
            std::string file = std::string(w.font->name) + "-" + w.geometry + ".xwd";
            std::replace(file.begin(), file.end(), ' ', '_');
            window.keep_last(fs::path(keep) / file);
        }
        return "cells " + std::to_string(c.width) + "x" + std::to_string(c.height) + ", image " +
               std::to_string(image.width) + "x" + std::to_string(image.height) + ":" + problems;
    }
    return "";
}

// Every font at 80x25, 80x24 and 100x30, and a window larger than the
// 1000x1000 pixels xterm draws: the whole chart shows, every marker and
// both text rows where the framebuffer scaled says. The windows run a few
// at a time, each on an X server of its own.
TEST(XtermSixel, EveryFontAndSizeShowsTheWholeChart) {
    ASSERT_FALSE(program().empty()) << "ZORVANTIC_BIN must name the program (CTest sets it)";
    std::vector<window_case> cases;
    for (const font_case& font : FONTS)
        for (const char* geometry : {"80x25", "80x24", "100x30"}) cases.push_back({&font, geometry});
    static const font_case* const LARGE_FONT = &FONTS[5];  // 10x20 at 120x55: 1200x1100 pixels
    cases.push_back({LARGE_FONT, "120x55"});

    constexpr int SERVERS = 4;
    const screen_model chart = chart_screen();
    std::mutex results_lock;
    std::vector<std::string> failures;
    int servers_missing = 0;
    std::vector<std::thread> servers;
    for (int slot = 0; slot < SERVERS; ++slot)
        servers.emplace_back([&, slot] {
            const x_server x(1400, 1200);
            if (x.display().empty()) {
                const std::lock_guard<std::mutex> hold(results_lock);
                ++servers_missing;
                return;
            }
            const std::string dir = scratch_directory("xterm-fonts-" + std::to_string(slot));
            for (std::size_t i = static_cast<std::size_t>(slot); i < cases.size(); i += SERVERS) {
                const std::string problem = check_window(x.display(), cases[i], chart, dir);
                const std::lock_guard<std::mutex> hold(results_lock);
                if (!problem.empty())
                    failures.push_back(std::string(cases[i].font->name) + " at " + cases[i].geometry + ": " + problem);
            }
            fs::remove_all(dir);
        });
    for (std::thread& server : servers) server.join();
    if (servers_missing == SERVERS)
        GTEST_SKIP() << "no X server can be started here (Xvfb, Debian package xvfb): the real sixel terminal test "
                        "does not run";
    EXPECT_EQ(servers_missing, 0) << "an X server did not start: its windows were not tried";
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

}  // namespace

namespace {

// mlterm, like the VT340, puts the cursor on the row below an image; an
// image that reached the last row scrolled the screen a row, and the
// chart's top row (the month names) was lost. At 80x25 and 80x24 (the
// image in the screen's corner, in display mode) and at 132x43 (grown,
// drawn at the cursor, ending above the last row) every pixel of the
// chart as placed shows, the top row's included. mlterm answers the sixel
// limit's question with a failure: it has none, and at 160x50 and 200x60
// the chart fills its place in the window (90 % of it at least).
TEST(MltermSixel, TheWholeChartShowsItsTopRowIncluded) {
    ASSERT_FALSE(program().empty()) << "ZORVANTIC_BIN must name the program (CTest sets it)";
    if (std::system("command -v mlterm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mlterm is not installed (make test installs it): the second sixel terminal is not tried";
    const screen_model chart = chart_screen();
    for (const char* geometry : {"80x25", "80x24", "132x43", "160x50", "200x60"}) {
        SCOPED_TRACE(geometry);
        const x_server x(2400, 1600);
        if (x.display().empty()) GTEST_SKIP() << "no X server can be started here (Xvfb, Debian package xvfb)";
        const std::string dir = scratch_directory("mlterm");
        mlterm_window window(x.display(), geometry, dir,
                             {"env", "-u", "XTERM_VERSION", "TERM=xterm", "LANG=C.UTF-8", program(), "--today", "2026-12-22", "--graphics",
                              "sixel"});
        ASSERT_TRUE(window.started()) << "mlterm did not start the program";
        ASSERT_GT(window.cell.width, 0) << "mlterm tells no window pixels";
        ASSERT_TRUE(window.wait_for(shows_red_somewhere)) << "the first screen did not show";
        ASSERT_TRUE(window.type("Ivan\r9/3/43\r\r\r"));
        const cell_size c = window.cell;
        // mlterm says it has no sixel limit: the window's pixels are it.
        const pixel_limit window_limit = {window.columns * c.width, window.rows * c.height};
        const picture_area image =
            sixel_picture_area(place_picture(window.columns, window.rows, c), c, window_limit, true);
        const picture_area area = place_picture(window.columns, window.rows, c);
        EXPECT_TRUE(image.picture_width * 10 >= area.picture_width * 9 ||
                    image.picture_height * 10 >= area.picture_height * 9)
            << "the chart is " << image.picture_width << "x" << image.picture_height << " of "
            << area.picture_width << "x" << area.picture_height;
        const bool exact = window.wait_for(
            [&](const screenshot& shot) { return count_part(shot, chart, image, c, WHOLE).wrong == 0; }, 15.0);
        for (const framebuffer_part& part : {TOP_ROW, START_MARKER, LOWEST_ROW, WHOLE}) {
            const part_count count = count_part(window.last, chart, image, c, part);
            EXPECT_GT(count.lit, 0) << "the " << part.name << " is not in the picture";
            EXPECT_EQ(count.wrong, 0) << "pixels of the " << part.name << " wrong, cells " << c.width << "x" << c.height;
        }
        if (!exact)
            if (const char* keep = std::getenv("ZORVANTIC_KEEP_SHOTS"))
                window.keep_last(fs::path(keep) / (std::string("mlterm-") + geometry + ".xwd"));
        fs::remove_all(dir);
    }
}

}  // namespace
