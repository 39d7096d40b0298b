#include "charts/chart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "charts/chart_fixture.h"
#include "charts/chart_geometry.h"
#include "charts/pen.h"
#include "console/platform.h"
#include "support/scripted_console.h"

namespace {

constexpr int BAR_TOPS[4] = {0, 159, 143, 127};

// Runs the chart of someone born on `birth` from `start` up to its key
// wait and one key further, on the console's machine.
void draw_chart(scripted_console& console, const date_rec& birth, const date_rec& start) {
    fill_person(console.m, "Ivan", birth, start);
    const std::size_t waits = console.screens_at_waits().size();
    EXPECT_TRUE(run_until_keys_run_out([&] { show_chart(console.m); }));
    ASSERT_EQ(console.screens_at_waits().size(), waits + 1);
}

bool column_set(const scripted_console& console, int x, int y_first, int y_last) {
    for (int y = y_first; y <= y_last; ++y)
        if (!console.pixel(x, y)) return false;
    return true;
}

bool region_clear(const scripted_console& console, int x_first, int x_last, int y_first, int y_last) {
    for (int x = x_first; x <= x_last; ++x)
        for (int y = y_first; y <= y_last; ++y)
            if (console.pixel(x, y)) return false;
    return true;
}

// The bar level drawn under chart day i: 0 for none, -1 for anything but
// one whole 8x9 bar.
int bar_level_at(const scripted_console& console, int i) {
    const int x = day_column(i);
    int level = 0;
    for (int l = 1; l <= 3; ++l) {
        bool full = true;
        for (int j = 0; j < 8; ++j) full = full && column_set(console, x + j, BAR_TOPS[l], BAR_TOPS[l] + 8);
        if (full) {
            if (level != 0) return -1;
            level = l;
        }
    }
    for (int l = 1; l <= 3; ++l)
        if (l != level && !region_clear(console, x, x + 7, BAR_TOPS[l], BAR_TOPS[l] + 8)) return -1;
    if (!region_clear(console, x, x + 7, 120, 126) || !region_clear(console, x, x + 7, 168, 175)) return -1;
    if (!region_clear(console, x + 8, x + 8, 120, 175)) return -1;
    return level;
}

void expect_month_marker(const scripted_console& console, int x) {
    for (int y = 0; y <= 112; y += 2) EXPECT_TRUE(console.pixel(x, y)) << "x " << x << " y " << y;
    // Above the curves the odd rows show the gaps of the dotted line.
    for (int y = 1; y < 13; y += 2) EXPECT_FALSE(console.pixel(x, y)) << "x " << x << " y " << y;
}

void expect_start_marker(const scripted_console& console, int x) {
    EXPECT_TRUE(column_set(console, x, 14, 33));
    EXPECT_TRUE(column_set(console, x, 54, 73));
    EXPECT_TRUE(column_set(console, x, 94, 113));
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

TEST(cycle_chart, march_1990_screen) {
    scripted_console console("x");
    draw_chart(console, checked_date(1, 1, 1990), checked_date(8, 3, 1990));

    EXPECT_EQ(console.m.display.mode, GRAPHICS_MODE);
    EXPECT_EQ(console.row_text(22), blanks(18) + "Графики для    65   дней с  Чтв 1 Мар 1990" + blanks(20));
    EXPECT_EQ(console.row_text(0), blanks(5) + "Мар" + blanks(32) + "Апр" + blanks(30) + "Май" + blanks(4));
    EXPECT_EQ(console.row_text(24), blanks(26) + "Любая кнопка-продолжение " + blanks(29));
    EXPECT_EQ(console.cells_text(2, 0, 4), "Физ ");
    EXPECT_EQ(console.cells_text(7, 0, 4), "Эмо ");
    EXPECT_EQ(console.cells_text(12, 0, 4), "Инт ");
    EXPECT_EQ(console.cells_text(16, 0, 2), "К ");
    EXPECT_EQ(console.cells_text(18, 0, 2), "Д ");
    EXPECT_EQ(console.cells_text(20, 0, 2), "Т ");
    for (const int row : {0, 2, 7, 12, 16, 18, 20, 22, 24}) {
        EXPECT_EQ(console.attr_at(row, 0), 7);
        EXPECT_EQ(console.attr_at(row, 26), 7);
    }
    EXPECT_TRUE(console.m.display.text_written[22][18]);
    EXPECT_FALSE(console.m.display.text_written[22][17]);

    // 1 March, 1 April and 1 May are chart days 0, 31 and 61.
    expect_month_marker(console, 30);
    expect_month_marker(console, 309);
    expect_month_marker(console, 579);
    expect_start_marker(console, 93);
    EXPECT_FALSE(console.pixel(93, 13));
    EXPECT_FALSE(console.pixel(92, 20));
    EXPECT_FALSE(console.pixel(94, 20));

    // 26 April (count 115): physical and intellectual critical.
    EXPECT_EQ(bar_level_at(console, 56), 2);
    EXPECT_TRUE(region_clear(console, 534, 541, 142, 142));
    EXPECT_TRUE(region_clear(console, 534, 541, 152, 152));
    EXPECT_TRUE(region_clear(console, 533, 533, 140, 155));
    EXPECT_TRUE(region_clear(console, 542, 542, 140, 155));

    // The legend strokes: two pixels wide, one at each bar level.
    for (const int x : {10, 11})
        for (int l = 1; l <= 3; ++l) {
            EXPECT_TRUE(column_set(console, x, BAR_TOPS[l], BAR_TOPS[l] + 8));
            EXPECT_FALSE(console.pixel(x, BAR_TOPS[l] + 9));
            EXPECT_FALSE(console.pixel(x, BAR_TOPS[l] - 1));
        }
    EXPECT_TRUE(region_clear(console, 9, 9, 120, 175));
    EXPECT_TRUE(region_clear(console, 12, 29, 120, 175));
}

TEST(cycle_chart, bars_follow_the_critical_days_of_every_chart_day) {
    for (const date_rec start : {checked_date(8, 3, 1990), checked_date(1, 1, 1990), checked_date(17, 11, 2011)}) {
        scripted_console console("x");
        draw_chart(console, checked_date(1, 1, 1990), start);
        const std::int32_t first_count = days_between(console.m.person.birth, console.m.person.start) - 7;
        for (int i = 0; i < CHART_DAYS; ++i) {
            int critical = 0;
            for (const cycle c : CYCLES) critical += cycle_is_critical(c, first_count + i);
            EXPECT_EQ(bar_level_at(console, i), critical) << "chart day " << i;
        }
    }
}

TEST(cycle_chart, start_on_the_birth_date) {
    scripted_console console("x");
    draw_chart(console, checked_date(1, 1, 1990), checked_date(1, 1, 1990));

    EXPECT_EQ(console.row_text(22), blanks(17) + "Графики для    65   дней с  Пнд 25 Дек 1989" + blanks(20));
    // 1 January is chart day 7, the start date itself.
    EXPECT_EQ(console.row_text(0), blanks(13) + "Jan" + blanks(32) + "Фев" + blanks(29));
    expect_month_marker(console, 93);
    expect_start_marker(console, 93);
    EXPECT_EQ(bar_level_at(console, 7), 3);
    EXPECT_TRUE(column_set(console, 93, 127, 135));
    EXPECT_TRUE(region_clear(console, 30, 92, 120, 175));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(curve_row(k, 0), BAND_BASELINES[k]);
        EXPECT_TRUE(console.pixel(93, BAND_BASELINES[k]));
    }
    // The seven days before birth: the waves continue backwards.
    EXPECT_TRUE(console.pixel(84, curve_row(0, -1)));
    EXPECT_EQ(curve_row(0, -1), 26);
}

TEST(cycle_chart, curves_pass_through_each_day_and_fill_every_column) {
    scripted_console console("x");
    draw_chart(console, checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    const std::int32_t first_count = days_between(console.m.person.birth, console.m.person.start) - 7;
    for (int k = 0; k < 3; ++k) {
        // Each day's point starts the line to the next day.
        for (int i = 0; i + 1 < CHART_DAYS; ++i)
            EXPECT_TRUE(console.pixel(day_column(i), curve_row(k, first_count + i))) << "cycle " << k << " day " << i;
        for (int x = day_column(0); x < day_column(CHART_DAYS - 1); ++x) {
            bool any = false;
            for (int y = BAND_BASELINES[k] - 11; y <= BAND_BASELINES[k] + 11; ++y) any = any || console.pixel(x, y);
            EXPECT_TRUE(any) << "cycle " << k << " column " << x;
        }
        // Baseline dots on every day.
        for (int i = 0; i < CHART_DAYS; ++i) EXPECT_TRUE(console.pixel(day_column(i), BAND_BASELINES[k]));
    }
    // Nothing is drawn left of the first day but the legend and the texts.
    EXPECT_TRUE(region_clear(console, 24, 29, 0, 199));
    EXPECT_TRUE(region_clear(console, 0, 639, 115, 126));
}

TEST(cycle_chart, a_month_starting_on_the_last_chart_day) {
    // Chart day 0 is 26 February, day 64 is 1 May.
    scripted_console console("x");
    draw_chart(console, checked_date(1, 1, 1990), checked_date(5, 3, 1990));
    EXPECT_EQ(console.row_text(0), blanks(8) + "Мар" + blanks(32) + "Апр" + blanks(31) + "Май");
    expect_month_marker(console, 606);
    expect_month_marker(console, 57);
    expect_month_marker(console, 336);
}

TEST(cycle_chart, first_week_of_1800_shows_the_true_weekday) {
    // Chart day 0 is 27 December 1799, a Friday.
    scripted_console console("x");
    draw_chart(console, checked_date(1, 1, 1800), checked_date(3, 1, 1800));
    EXPECT_EQ(console.row_text(22), blanks(17) + "Графики для    65   дней с  Птн 27 Дек 1799" + blanks(20));
    EXPECT_EQ(console.cells_text(0, 10, 3), "Jan");  // 1 January 1800 is chart day 5
    expect_start_marker(console, 93);
}

// The window of the latest start date runs into 32768: the month starts
// there still fall on their days (1 January and 1 February are days 8, 39).
TEST(cycle_chart, latest_start_date_walks_into_the_next_year) {
    scripted_console console("x");
    draw_chart(console, checked_date(1, 1, 1990), checked_date(31, 12, 32767));
    EXPECT_EQ(console.row_text(22), blanks(17) + "Графики для    65   дней с  Вск 24 Дек 32767" + blanks(19));
    EXPECT_EQ(console.row_text(0), blanks(14) + "Jan" + blanks(32) + "Фев" + blanks(28));
    expect_month_marker(console, day_column(8));
    expect_month_marker(console, day_column(39));
    expect_start_marker(console, day_column(7));
}

TEST(cycle_chart, drawing_does_not_depend_on_where_pens_were_left) {
    scripted_console console("xx");
    draw_chart(console, checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    screen_model first = console.m.display;
    for (int pen = 0; pen < PEN_COUNT; ++pen) {
        console.m.pen.x[pen] = static_cast<std::int16_t>(600 - pen);
        console.m.pen.y[pen] = static_cast<std::int16_t>(190 - pen);
    }
    draw_chart(console, checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    EXPECT_EQ(0, std::memcmp(first.pixels, console.m.display.pixels, sizeof first.pixels));
    EXPECT_EQ(0, std::memcmp(first.chars, console.m.display.chars, sizeof first.chars));
}

TEST(cycle_chart, any_key_ends_it) {
    for (const char* key : {"{Enter}", "{F1}", "{Up}", "{Esc}"}) {
        scripted_console console(key);
        fill_person(console.m, "Ivan", checked_date(1, 1, 1990), checked_date(8, 3, 1990));
        EXPECT_TRUE(run_until_keys_run_out([&] { show_chart(console.m); })) << key;
        EXPECT_EQ(console.keys_left(), 0u);
    }
}

TEST(chart_bands, extended_precision_decides_the_row) {
    struct band_case {
        double value;
        int baseline;
        int row;
    };
    const band_case cases[] = {
        {0.0, 24, 24},
        {-1.02e-11, 64, 64},    // the emotional value at phase 14
        {1e-12, 24, 23},        // any positive value lies a row above
        {1.0, 104, 94},
        {-1.0, 24, 34},
        {0.1, 24, 22},          // 0.1 is a little more than a tenth
        {0.2, 104, 101},        // and 0.2 a little more than two
        {0.3, 64, 61},          // 0.3 is a little less than three tenths
        {0.99767, 24, 14},
    };
    for (const band_case& c : cases)
        EXPECT_EQ(band_row(c.value, static_cast<std::int16_t>(c.baseline)), c.row) << c.value;
}
