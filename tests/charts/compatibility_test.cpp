#include "charts/compatibility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "charts/chart_fixture.h"
#include "charts/chart_geometry.h"
#include "charts/compatibility_percent.h"
#include "console/platform.h"
#include "support/scripted_console.h"

namespace {

using point = std::pair<int, int>;

// Everything the paired chart draws lies above this row; the texts below.
constexpr int CHART_BOTTOM = 115;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string cells_of(const screen_model& screen, int row, int column, int count) {
    return std::string(reinterpret_cast<const char*>(&screen.chars[row][column]), static_cast<std::size_t>(count));
}

// The first person of the next run (fill_person(first, ...)), and the
// console of the latest run, whose screen the checks read back.
machine first;
std::unique_ptr<scripted_console> latest;

// Runs the test for a typed second name and birth date, then one key.
void run_test(const std::string& second_name, const std::string& second_birth) {
    latest = std::make_unique<scripted_console>(second_name + "\n" + second_birth + "\nx");
    latest->m.person = first.person;
    EXPECT_TRUE(run_until_keys_run_out([] { compatibility_test(latest->m, 0); }));
    EXPECT_EQ(latest->keys_left(), 0u);
}

std::set<point> chart_pixels() {
    std::set<point> found;
    for (int y = 0; y < CHART_BOTTOM; ++y)
        for (int x = 0; x < GRAPHICS_WIDTH; ++x)
            if (latest->pixel(x, y)) found.insert({x, y});
    return found;
}

// The second person's 65 dots per cycle, for the day count of chart day 0.
std::set<point> second_person_dots(std::int32_t first_count) {
    std::set<point> dots;
    for (int i = 0; i < CHART_DAYS; ++i)
        for (int k = 0; k < 3; ++k) dots.insert({day_column(i), curve_row(k, first_count + i)});
    return dots;
}

// With the second person born on the first person's birthday their dots sit
// on the first person's day points, so this chart shows the first person
// alone; any other second person adds exactly their own dots to it.
// (The last day's points are left out: a curve need not reach its end.)
void expect_second_person_as_dots(const std::string& second_birth, std::int32_t second_first_count) {
    run_test("Petr", "1/1/90");
    std::set<point> alone = chart_pixels();
    run_test("Petr", second_birth);
    std::set<point> paired = chart_pixels();
    for (int y = 0; y < CHART_BOTTOM; ++y) {
        alone.erase({day_column(CHART_DAYS - 1), y});
        paired.erase({day_column(CHART_DAYS - 1), y});
    }

    std::set<point> dots = second_person_dots(second_first_count);
    for (int y = 0; y < CHART_BOTTOM; ++y) dots.erase({day_column(CHART_DAYS - 1), y});
    std::set<point> expected = alone;
    expected.insert(dots.begin(), dots.end());
    EXPECT_EQ(paired, expected);
    // The dots are not joined: the test would see the lines otherwise, and
    // the choice of dates makes most of them stand apart from the curves.
    int apart = 0;
    for (const point& p : dots) apart += alone.count(p) == 0 ? 1 : 0;
    EXPECT_GT(apart, 120);
}

}  // namespace

TEST(compatibility_percent, telling_phases) {
    struct percent_case {
        int phase;
        int period;
        int percent;
    };
    const percent_case cases[] = {
        {0, 23, 100}, {0, 28, 100}, {0, 33, 100},  // same phase
        {11, 23, 4},  {12, 23, 4},                 // both sides of the half
        {14, 28, 0},                               // exactly half: not folded
        {16, 33, 3},  {17, 33, 3},                 //
        {1, 23, 91},  {1, 28, 93},  {1, 33, 94},   //
        {16, 23, 39}, {8, 33, 52},                 // 1 January 1990 against 17 May 1970
        {22, 23, 91}, {27, 28, 93}, {32, 33, 94},  // one day short of a whole period
        {7, 28, 50},                               // a quarter period
    };
    for (const percent_case& c : cases)
        EXPECT_EQ(compatibility_percent(static_cast<std::int16_t>(c.phase), static_cast<std::int16_t>(c.period)),
                  c.percent)
            << "phase " << c.phase << " of " << c.period;
}

TEST(compatibility_percent, symmetric_and_falling_towards_the_half) {
    for (const std::int16_t period : {std::int16_t{23}, std::int16_t{28}, std::int16_t{33}}) {
        int previous = 101;
        for (std::int16_t phase = 0; phase <= period / 2; ++phase) {
            const int percent = compatibility_percent(phase, period);
            EXPECT_LT(percent, previous) << phase << " of " << period;
            if (phase > 0) {
                EXPECT_EQ(percent, compatibility_percent(static_cast<std::int16_t>(period - phase), period))
                    << phase << " of " << period;
            }
            previous = percent;
        }
    }
}

TEST(compatibility_percent, distance_counts_from_the_earlier_birth) {
    EXPECT_EQ(birth_distance(checked_date(1, 1, 1990), checked_date(17, 5, 1970)), 7169);
    EXPECT_EQ(birth_distance(checked_date(17, 5, 1970), checked_date(1, 1, 1990)), 7169);
    EXPECT_EQ(birth_distance(checked_date(1, 1, 1990), checked_date(1, 1, 1990)), 0);
    EXPECT_EQ(birth_distance(checked_date(20, 3, 1990), checked_date(1, 1, 1990)), 78);
}

TEST(compatibility, entry_screen_and_prompts) {
    fill_person(first, "Ivan", checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    scripted_console console("Petr\n17/5/70\nx");
    console.m.person = first.person;
    run_until_keys_run_out([&] { compatibility_test(console.m, 0); });
    const auto& waits = console.screens_at_waits();
    ASSERT_GE(waits.size(), 6u);

    const screen_model& entry = waits[0];
    EXPECT_EQ(entry.mode, TEXT_MODE);
    EXPECT_TRUE(cursor_visible(entry));
    EXPECT_EQ(cells_of(entry, 2, 30, 18), to_cp866("Тест совместимости"));
    EXPECT_EQ(entry.attrs[2][30], 15);
    EXPECT_EQ(cells_of(entry, 5, 2, 28), to_cp866("Второе имя ддля теста :     "));
    EXPECT_EQ(entry.attrs[5][2], 15);
    EXPECT_EQ(entry.cursor[0].row, 5);
    EXPECT_EQ(entry.cursor[0].column, 30);

    const screen_model& date_prompt = waits[5];  // after "Petr" and Enter
    EXPECT_EQ(cells_of(date_prompt, 5, 30, 4), "Petr");
    EXPECT_EQ(cells_of(date_prompt, 7, 2, 33), to_cp866("Его(ее) дата рождения(ДД/ММ/ГГ): "));
    EXPECT_EQ(date_prompt.cursor[0].row, 7);
    EXPECT_EQ(date_prompt.cursor[0].column, 35);
}

TEST(compatibility, percentages_either_order) {
    struct order_case {
        const char* first_birth;
        const char* second_birth;
    };
    for (const auto& [first_birth, second] : {order_case{"1/1/1990", "17/5/70"}, order_case{"17/5/1970", "1/1/90"}}) {
        SCOPED_TRACE(first_birth);
        const date_rec birth = std::string(first_birth) == "1/1/1990" ? checked_date(1, 1, 1990) : checked_date(17, 5, 1970);
        fill_person(first, "Ivan", birth, checked_date(8, 3, 1990));
        run_test("Petr", second);
        EXPECT_EQ(latest->m.display.mode, GRAPHICS_MODE);
        EXPECT_EQ(latest->row_text(15), blanks(32) + "Ivan  и  Petr" + blanks(35));
        EXPECT_EQ(latest->row_text(17), blanks(23) + "Физическая совмест. :        39%" + blanks(25));
        EXPECT_EQ(latest->row_text(18), blanks(23) + "Эмоциональная совмест.  :    93%" + blanks(25));
        EXPECT_EQ(latest->row_text(19), blanks(23) + "Интеллектуальная совмест.  : 52%" + blanks(25));
        EXPECT_EQ(latest->row_text(24), blanks(26) + "Любая кнопка-продолжение " + blanks(29));
        EXPECT_EQ(latest->row_text(22), blanks(80));  // no header, no legend
        EXPECT_EQ(latest->row_text(16), blanks(80));
        for (const int row : {15, 17, 18, 19, 24}) EXPECT_EQ(latest->attr_at(row, 26), 7);
    }
}

TEST(compatibility, equal_birth_dates_give_100) {
    fill_person(first, "Ivan", checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    run_test("Ivan", "1/1/1990");
    EXPECT_EQ(latest->cells_text(17, 23, 34), "Физическая совмест. :        100% ");
    EXPECT_EQ(latest->cells_text(18, 23, 34), "Эмоциональная совмест.  :    100% ");
    EXPECT_EQ(latest->cells_text(19, 23, 34), "Интеллектуальная совмест.  : 100% ");
}

TEST(compatibility, half_a_period_apart_shows_a_blank_and_zero) {
    // 15 January 1990 is 14 days after 1 January: emotional phase 14.
    fill_person(first, "Ivan", checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    run_test("Petr", "15/1/90");
    EXPECT_EQ(latest->cells_text(18, 23, 33), "Эмоциональная совмест.  :     0% ");
}

TEST(compatibility, chart_shares_the_cycle_chart_geometry) {
    fill_person(first, "Ivan", checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    run_test("Petr", "17/5/70");
    EXPECT_EQ(latest->row_text(0), blanks(5) + "Мар" + blanks(32) + "Апр" + blanks(30) + "Май" + blanks(4));
    EXPECT_EQ(latest->cells_text(2, 0, 4), "Физ ");
    EXPECT_EQ(latest->cells_text(7, 0, 4), "Эмо ");
    EXPECT_EQ(latest->cells_text(12, 0, 4), "Инт ");
    for (const int x : {30, 309, 579})
        for (int y = 0; y <= 112; y += 2) EXPECT_TRUE(latest->pixel(x, y)) << x << "," << y;
    for (int y = 14; y <= 33; ++y) EXPECT_TRUE(latest->pixel(93, y));
    for (int y = 54; y <= 73; ++y) EXPECT_TRUE(latest->pixel(93, y));
    for (int y = 94; y <= 113; ++y) EXPECT_TRUE(latest->pixel(93, y));
    // No bars and no legend strokes.
    for (int y = CHART_BOTTOM; y < 120; ++y)
        for (int x = 0; x < GRAPHICS_WIDTH; ++x) EXPECT_FALSE(latest->pixel(x, y));
    for (int y = 127; y <= 167; ++y) EXPECT_FALSE(latest->pixel(10, y));
    // The first person's curves run unbroken from the first day to the last.
    for (int k = 0; k < 3; ++k)
        for (int x = day_column(0); x < day_column(CHART_DAYS - 1); ++x) {
            bool any = false;
            for (int y = BAND_BASELINES[k] - 11; y <= BAND_BASELINES[k] + 11; ++y) any = any || latest->pixel(x, y);
            EXPECT_TRUE(any) << "cycle " << k << " column " << x;
        }
}

TEST(compatibility, second_person_is_drawn_as_separate_dots) {
    fill_person(first, "Ivan", checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    // 17 May 1970 to 8 March 1990 is 7169 + 66 days.
    expect_second_person_as_dots("17/5/70", 7235 - 7);
}

TEST(compatibility, second_birth_after_the_start_in_the_same_year) {
    fill_person(first, "Ivan", checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    // Born 12 days after the start date: the counts run from -19.
    expect_second_person_as_dots("20/3/90", -12 - 7);
}

TEST(compatibility, second_birth_in_a_later_year_than_the_start) {
    fill_person(first, "Ivan", checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    // 8 March 1990 to 1 June 1991 is 450 days.
    expect_second_person_as_dots("1/6/91", -450 - 7);
    // 1 January 1990 to 1 June 1991 is 516 days: phases 10, 12 and 21.
    EXPECT_EQ(latest->cells_text(17, 23, 32), "Физическая совмест. :        13%");
    EXPECT_EQ(latest->cells_text(18, 23, 32), "Эмоциональная совмест.  :    14%");
    EXPECT_EQ(latest->cells_text(19, 23, 32), "Интеллектуальная совмест.  : 27%");
}

TEST(compatibility, empty_second_name) {
    fill_person(first, "Ivan", checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    run_test("", "17/5/70");
    EXPECT_EQ(latest->row_text(15), blanks(34) + "Ivan  и  " + blanks(37));
    EXPECT_TRUE(latest->m.display.text_written[15][42]);
    EXPECT_FALSE(latest->m.display.text_written[15][43]);
}

TEST(compatibility, long_names_are_cut_to_one_row) {
    struct names_case {
        int first_length;
        int second_length;
        std::string line;  // as shown from column 0
    };
    const names_case cases[] = {
        // Both names are read: each keeps half the room where neither fits,
        // a shorter one leaves the rest to the other.
        {79, 79, std::string(37, 'A') + "  и  " + std::string(37, 'B')},
        {40, 40, std::string(37, 'A') + "  и  " + std::string(37, 'B')},
        {10, 79, std::string(10, 'A') + "  и  " + std::string(64, 'B')},
        {79, 10, std::string(64, 'A') + "  и  " + std::string(10, 'B')},
        {30, 44, std::string(30, 'A') + "  и  " + std::string(44, 'B')},
    };
    for (const names_case& c : cases) {
        SCOPED_TRACE(c.first_length);
        fill_person(first, std::string(static_cast<std::size_t>(c.first_length), 'A').c_str(), checked_date(1, 1, 1990),
                   checked_date(8, 3, 1990));
        run_test(std::string(static_cast<std::size_t>(c.second_length), 'B'), "17/5/70");
        EXPECT_EQ(latest->cells_text(15, 0, 79), c.line);
        EXPECT_EQ(latest->cells_text(15, 79, 1), " ");
        EXPECT_EQ(latest->row_text(16), blanks(80));
        EXPECT_EQ(latest->row_text(14), blanks(80));
    }
}

TEST(compatibility, closing_texts_go_to_the_given_page) {
    fill_person(first, "Ivan", checked_date(1, 1, 1990), checked_date(8, 3, 1990));
    scripted_console console("Petr\n17/5/70\nx");
    console.m.person = first.person;
    run_until_keys_run_out([&] { compatibility_test(console.m, 3); });
    // Every page is the one screen; only the cursor is kept per page.
    EXPECT_EQ(console.cells_text(17, 23, 32), "Физическая совмест. :        39%");
    EXPECT_EQ(console.m.display.cursor[3].row, 24);
    EXPECT_EQ(console.m.display.cursor[3].column, 51);
    EXPECT_EQ(console.m.display.cursor[0].row, 0);  // the month names went to page 0
}
