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
#include "console/platform.h"
#include "support/scripted_console.h"

namespace {

// FNV-1a over the whole framebuffer.
std::uint64_t pixels_checksum() {
    std::uint64_t hash = 1469598103934665603ull;
    const screen_model& screen = current_screen();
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
        fill_person("Ivan", checked_date(c.birth[0], c.birth[1], c.birth[2]),
                    checked_date(c.start[0], c.start[1], c.start[2]));
        scripted_console console(c.second != nullptr ? c.second : "x");
        if (c.second != nullptr)
            run_until_keys_run_out([] { compatibility_test(0); });
        else
            run_until_keys_run_out([] { show_chart(); });
        EXPECT_EQ(pixels_checksum(), c.checksum) << c.name << std::hex << " 0x" << pixels_checksum();
    }
}
