#include "lists/entry_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

struct place_case {
    std::int16_t n, i;
    entry_place place;
};

TEST(EntryLayout, PlacesEntriesInThreeColumns) {
    const place_case cases[] = {
        // n = 4: two rows; nothing in the third column.
        {4, 0, {1, 3}}, {4, 1, {1, 4}}, {4, 2, {30, 3}}, {4, 3, {30, 4}},
        // n = 5: the fifth entry alone in the third column.
        {5, 0, {1, 3}}, {5, 1, {1, 4}}, {5, 2, {30, 3}}, {5, 3, {30, 4}}, {5, 4, {59, 3}},
        {1, 0, {1, 3}},
        {2, 1, {30, 3}},
        {3, 2, {59, 3}},
        // 42 entries in 14 rows: entry 41 at the foot of the third column.
        {42, 13, {1, 16}}, {42, 14, {30, 3}}, {42, 28, {59, 3}}, {42, 41, {59, 16}},
        // 32 in 11 rows: the third column holds 10.
        {32, 21, {30, 13}}, {32, 22, {59, 3}}, {32, 31, {59, 12}},
        // A full table: 20 rows, down to row 22.
        {60, 19, {1, 22}}, {60, 40, {59, 3}}, {60, 59, {59, 22}},
    };
    for (const place_case& c : cases) {
        const entry_place got = place_of_entry(c.i, c.n);
        EXPECT_EQ(got.column, c.place.column) << "entry " << c.i << " of " << c.n;
        EXPECT_EQ(got.row, c.place.row) << "entry " << c.i << " of " << c.n;
    }
}

TEST(EntryLayout, EveryCountFillsColumnsInOrderWithoutOverlap) {
    for (std::int16_t n = 0; n <= 60; ++n) {
        const int rows = entry_rows(n);
        EXPECT_EQ(rows, (n + 2) / 3);
        std::set<std::pair<int, int>> used;
        int per_column[3] = {0, 0, 0};
        for (std::int16_t i = 0; i < n; ++i) {
            const entry_place p = place_of_entry(i, n);
            ASSERT_TRUE(p.column == 1 || p.column == 30 || p.column == 59) << i << " of " << n;
            EXPECT_GE(p.row, 3);
            EXPECT_LT(p.row, 3 + rows);
            EXPECT_TRUE(used.insert({p.column, p.row}).second) << i << " of " << n;
            ++per_column[p.column == 1 ? 0 : p.column == 30 ? 1 : 2];
        }
        EXPECT_EQ(per_column[0], rows) << n;
        EXPECT_EQ(per_column[1], n > rows ? rows : n - rows) << n;
        EXPECT_EQ(per_column[2], n - 2 * rows > 0 ? n - 2 * rows : 0) << n;
    }
}

}  // namespace
