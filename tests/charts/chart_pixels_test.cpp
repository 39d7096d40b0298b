// Every pixel of whole charts, held as checksums: the pen's and the bands'
// arithmetic may be compiled in more than one way (x87 with rounding-mode
// switches, SSE3's truncating store, unoptimised in the sanitizer build),
// and each must give the same pictures. The checksums were taken from the
// x87 build.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "charts/chart.h"
#include "charts/chart_fixture.h"
#include "charts/compatibility.h"
#include "charts/pen.h"
#include "console/platform.h"
#include "support/scripted_console.h"

namespace {

// FNV-1a over the whole framebuffer, going on from hash.
std::uint64_t pixels_checksum(const screen_model& screen, std::uint64_t hash = 1469598103934665603ull) {
    for (const auto& row : screen.pixels)
        for (const std::uint8_t byte : row) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

struct chart_case {
    const char* name;
    int birth[3];
    int start[3];
    const char* second;  // keys for the compatibility test, or null for the cycle chart
    std::uint64_t checksum;
};

}  // namespace

TEST(chart_pixels, whole_charts_are_the_same_pixel_for_pixel) {
    const chart_case cases[] = {
        {"chart, March 1990", {1, 1, 1990}, {8, 3, 1990}, nullptr, 0x75a6e514e4f4f23cull},
        {"chart, from the birth day", {28, 2, 1800}, {28, 2, 1800}, nullptr, 0x48dee0891606cdffull},
        {"chart, far on", {17, 5, 1970}, {31, 12, 2099}, nullptr, 0x931eaa9e7f15178aull},
        {"compatibility", {1, 1, 1990}, {8, 3, 1990}, "Petr\n17/5/70\nx", 0x598528731a4788a3ull},
        {"compatibility, second born later", {1, 1, 1990}, {8, 3, 1990}, "Olga\n3/9/1999\nx", 0x963ba3a04b104197ull},
    };
    for (const chart_case& c : cases) {
        scripted_console console(c.second != nullptr ? c.second : "x");
        fill_person(console.m, "Ivan", checked_date(c.birth[0], c.birth[1], c.birth[2]),
                    checked_date(c.start[0], c.start[1], c.start[2]));
        if (c.second != nullptr)
            run_until_keys_run_out([&] { compatibility_test(console.m, 0); });
        else
            run_until_keys_run_out([&] { show_chart(console.m); });
        EXPECT_EQ(pixels_checksum(console.m.display), c.checksum) << c.name << std::hex << " 0x" << pixels_checksum(console.m.display);
    }
}

// The pen works out its heights a run of columns at a time: lines of many
// runs, in every direction, steep and shallow, partly or mostly off the
// screen, each drawn alone and all folded into one checksum (taken, as
// above, from the x87 build of the pen that worked out one column at a time).
TEST(chart_pixels, long_lines_are_the_same_pixel_for_pixel) {
    scripted_console console("");
    constexpr int REACHES_X[] = {-400, -333, -97, -33, -17, -16, -15, 15, 16, 17, 33, 97, 333, 400};
    constexpr int REACHES_Y[] = {-150, -77, -16, -1, 0, 1, 16, 77, 150};
    std::uint64_t hash = 1469598103934665603ull;
    const auto line = [&hash, &console](int x0, int y0, int x, int y) {
        set_video_mode(console.m, GRAPHICS_MODE);
        pen_to(console.m, 6, static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0), 1);
        pen_to(console.m, 6, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
        hash = pixels_checksum(console.m.display, hash);
    };
    for (const int dx : REACHES_X)
        for (const int dy : REACHES_Y) line(320, 100, 320 + dx, 100 + dy);
    line(-32768, -32768, 32767, 32767);
    line(32767, 0, -32768, 199);
    line(-32768, 100, 32767, 100);
    EXPECT_EQ(hash, 0xfea33f07f0a12cb5ull) << std::hex << " 0x" << hash;
}
