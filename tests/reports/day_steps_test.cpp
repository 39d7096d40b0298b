// The commands step their days by hand (date, weekday, count, phases, the
// table of the cycles' repeat) and write into a sink of fixed size: each
// must agree with what the lists and the calendar work out day by day.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include <cmath>
#include <cstdio>

#include "reports/day_steps.h"
#include "formats/placed_text.h"
#include "formats/record_sink.h"
#include "support/batch_run.h"
#include "cycles/cycle.h"
#include "lists/day_walk.h"

namespace {

date_rec date(std::int16_t day, std::int16_t month, std::int16_t year) {
    date_rec made{day, month, year, 0, 0};
    EXPECT_EQ(date_check(made), 0);
    return made;
}

// Steps `days` days both ways from the start and compares every one.
void expect_steps_like_the_walk(const date_rec& birth, date_rec start, std::int32_t days) {
    day_walk reference = walk_from(birth, start, weekday_of(start));
    stepped_walk stepped = first_stepped_walk(reference);
    cycle_phases phases = phases_of(reference.count);
    std::int32_t repeat_day = reference.count % CYCLES_REPEAT;
    for (std::int32_t t = 0; t < days; ++t) {
        ASSERT_EQ(stepped.walk.date.day, reference.date.day) << "day " << t;
        ASSERT_EQ(stepped.walk.date.month, reference.date.month) << "day " << t;
        ASSERT_EQ(stepped.walk.date.year, reference.date.year) << "day " << t;
        ASSERT_EQ(stepped.walk.wday, reference.wday) << "day " << t;
        ASSERT_EQ(stepped.walk.count, reference.count) << "day " << t;
        const std::int16_t bits = critical_bits(reference.count);
        ASSERT_EQ(critical_bits_of(phases), bits) << "day " << t;
        ASSERT_EQ(by_repeat_day()[repeat_day] & 7, bits) << "day " << t;
        ASSERT_EQ(by_repeat_day()[repeat_day] >> 3, critical_cycle_count(bits)) << "day " << t;
        walk_next_day(reference);
        step_walk(stepped);
        step_phases(phases);
        if (++repeat_day == CYCLES_REPEAT) repeat_day = 0;
    }
}

}  // namespace

TEST(DaySteps, StepLikeTheListsWalk) {
    struct range {
        date_rec birth, start;
        std::int32_t days;
    } const ranges[] = {
        // Two whole repeats of the cycles from the birth day, across the
        // leap days of 1800..1860 and the century rule of 1900.
        {date(1, 1, 1800), date(1, 1, 1800), 2 * CYCLES_REPEAT + 5},
        {date(28, 2, 1899), date(28, 2, 1899), 800},
        // A leap day start, the 2000 exception to the century rule.
        {date(29, 2, 1996), date(29, 2, 2000), 1500},
        // A start at the end of a month and of a year.
        {date(17, 5, 1990), date(31, 12, 2024), 400},
        // The last day of the range and on past 32767.
        {date(9, 3, 1943), date(31, 12, 32767), 7300},
    };
    for (const range& r : ranges) {
        SCOPED_TRACE(std::to_string(r.start.day) + "." + std::to_string(r.start.month) + "." +
                     std::to_string(r.start.year));
        expect_steps_like_the_walk(r.birth, r.start, r.days);
    }
}

TEST(PlacedText, NumbersRightAlignedInTheirWidth) {
    struct number_case {
        std::int64_t value;
        int width;
        const char* expected;
    } const cases[] = {
        {0, 0, "0"},         {7, 2, " 7"},        {31, 2, "31"},          {-1, 6, "    -1"},
        {-100, 6, "  -100"}, {100, 6, "   100"},  {10717, 7, "  10717"},  {9999, 0, "9999"},
        {10000, 0, "10000"}, {32787, 0, "32787"}, {1234567, 7, "1234567"}, {12345678, 7, "12345678"},
        {-9223372036854775807 - 1, 0, "-9223372036854775808"},
    };
    for (const number_case& c : cases) {
        char text[64] = {};
        const char* end = put_number(text, c.value, c.width);
        EXPECT_EQ(std::string(static_cast<const char*>(text), end), c.expected) << c.value << " in " << c.width;
    }
}

// Records written in place and whole records of any length, a long one
// among them, come out in order and complete.
TEST(RecordSink, WritesEveryRecordInOrderAcrossFlushes) {
    std::string expected;
    std::string written;
    int writes = 0;
    {
        record_sink sink([&](std::string_view bytes) {
            written.append(bytes);
            ++writes;
            return true;
        });
        for (int i = 0; i < 20000; ++i) {
            char* p = sink.place();
            p = put_literal(p, "record ");
            p = put_number(p, i);
            *p++ = '\n';
            sink.placed(p);
            expected += "record " + std::to_string(i) + "\n";
            if (i == 7000) {
                const std::string long_record(200000, 'x');
                sink.add(long_record);
                expected += long_record;
            }
        }
        ASSERT_TRUE(sink.finish());
    }
    EXPECT_GT(writes, 1);
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

// A long run of each command (many times the sink's buffer, so every
// record written in place crosses flushes) is byte for byte what a plain
// day-by-day walk prints with snprintf: the lists' walk, critical_bits and
// the curves' own values, from a start at the end of a month near a leap
// day.
TEST(DaySteps, LongRunsAreWhatAPlainWalkPrints) {
    const std::int32_t days = 40000;
    const date_rec birth = date(9, 3, 1943);
    date_rec start = date(29, 2, 1972);
    std::string values_csv = "date,weekday,days_from_birth,physical,emotional,intellectual,physical_critical,"
                             "emotional_critical,intellectual_critical\r\n";
    std::string critical_json = "[";
    const char* const weekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const char* const keys[3] = {"\"physical\"", "\"emotional\"", "\"intellectual\""};
    day_walk walk = walk_from(birth, start, weekday_of(start));
    const std::int32_t first_count = walk.count;
    bool first_listed = true;
    for (std::int32_t t = 0; t < days; ++t, walk_next_day(walk)) {
        const int bits = critical_bits(walk.count);
        int percent[3];
        for (int k = 0; k < 3; ++k) {
            bool critical = false;
            percent[k] = static_cast<int>(std::lround(100.0 * cycle_point(CYCLES[k], walk.count, critical)));
        }
        char line[256];
        std::snprintf(line, sizeof line, "%04d-%02d-%02d,%s,%d,%d,%d,%d,%d,%d,%d\r\n", static_cast<int>(walk.date.year),
                      walk.date.month, walk.date.day, weekdays[walk.wday], walk.count, percent[0], percent[1],
                      percent[2], bits & 1, bits >> 1 & 1, bits >> 2 & 1);
        values_csv += line;
        if (bits == 0) continue;
        std::string names;
        for (int k = 0; k < 3; ++k)
            if ((bits >> k) & 1) names += (names.empty() ? "" : ",") + std::string(keys[k]);
        std::snprintf(line, sizeof line,
                      "%s\n{\"date\":\"%04d-%02d-%02d\",\"weekday\":\"%s\",\"days_from_birth\":%d,"
                      "\"days_from_start\":%d,\"critical\":[%s]}",
                      first_listed ? "" : ",", static_cast<int>(walk.date.year), walk.date.month, walk.date.day,
                      weekdays[walk.wday], walk.count, walk.count - first_count, names.c_str());
        critical_json += line;
        first_listed = false;
    }
    critical_json += "\n]\n";
    const std::vector<std::string> person = {"--birth", "1943-03-09", "--start", "1972-02-29", "--today", "2026-12-22",
                                             "--days", std::to_string(days)};
    std::vector<std::string> values = {"values", "--format", "csv"};
    values.insert(values.end(), person.begin(), person.end());
    std::vector<std::string> critical = {"critical", "--format", "json"};
    critical.insert(critical.end(), person.begin(), person.end());
    const command_result values_run = run_zorvantic(values);
    const command_result critical_run = run_zorvantic(critical);
    ASSERT_EQ(values_run.status, 0) << values_run.err;
    ASSERT_EQ(critical_run.status, 0) << critical_run.err;
    EXPECT_GT(values_run.out.size(), 16u * 64 * 1024);
    EXPECT_TRUE(values_run.out == values_csv) << "values: " << values_run.out.size() << " bytes, " << values_csv.size()
                                              << " expected";
    EXPECT_TRUE(critical_run.out == critical_json)
        << "critical: " << critical_run.out.size() << " bytes, " << critical_json.size() << " expected";
}
