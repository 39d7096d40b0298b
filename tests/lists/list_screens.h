// Helpers shared by the list tests: the person to list for, the names of
// days and months as they read on the screen, and a whole expected screen
// to compare with the emulated one cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "console/screen_model.h"
#include "machine/machine.h"
#include "support/person_setup.h"
#include "support/scripted_console.h"

namespace list_screens {

struct ymd {
    int day, month, year;
};

inline constexpr const char* WEEKDAYS[7] = {"Вск", "Пнд", "Втр", "Срд", "Чтв", "Птн", "Сбт"};
inline constexpr const char* MONTHS[13] = {"",    "Jan", "Фев", "Мар", "Апр", "Май", "Июн",
                                           "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек"};

inline date_rec checked_date(ymd d) { return ::checked_date(d.day, d.month, d.year); }

// The list tests' two steps: set_person fills `listed`, the person of the
// next run; each run makes its console with start_run, which copies that
// person in and keeps the console in `latest` for the checks that follow.
inline machine listed;
inline std::unique_ptr<scripted_console> latest;

inline scripted_console& start_run(std::string_view keys) {
    latest = std::make_unique<scripted_console>(keys);
    latest->m.person = listed.person;
    return *latest;
}

inline void set_person(std::string_view name, ymd birth, ymd start) {
    fill_person(listed, name, checked_date(birth), checked_date(start));
}

// "Пнд 1 Jan 1990": a date as every screen shows it, day without padding.
inline std::string date_words(int wday, int day, int month, int year) {
    return std::string(WEEKDAYS[wday]) + " " + std::to_string(day) + " " + MONTHS[month] + " " +
           std::to_string(year);
}

inline int utf8_length(std::string_view text) {
    int n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

inline int centred_at(std::string_view text) {
    const int column = 39 - (utf8_length(text) + 1) / 2;
    return column < 0 ? 0 : column;
}

// A screen of blanks in attribute 7 on which a test writes what it expects.
class expected_screen {
  public:
    expected_screen() {
        for (auto& row : glyphs_)
            for (auto& cell : row) cell = " ";
        for (auto& row : attrs_)
            for (auto& cell : row) cell = BLANK_ATTRIBUTE;
    }

    void put(int column, int row, std::string_view utf8, std::uint8_t attribute) {
        std::size_t i = 0;
        while (i < utf8.size()) {
            std::size_t length = 1;
            const auto lead = static_cast<unsigned char>(utf8[i]);
            if (lead >= 0xE0)
                length = 3;
            else if (lead >= 0xC0)
                length = 2;
            ASSERT_LT(column, TEXT_COLUMNS) << "expected text runs off row " << row;
            glyphs_[row][column] = std::string(utf8.substr(i, length));
            attrs_[row][column] = attribute;
            ++column;
            i += length;
        }
    }

    void put_centred(int row, std::string_view utf8, std::uint8_t attribute) {
        put(centred_at(utf8), row, utf8, attribute);
    }

    std::string row_glyphs(int row) const {
        std::string text;
        for (const auto& cell : glyphs_[row]) text += cell;
        return text;
    }

    // The row's attributes as two hex digits a cell, as a screen dump has them.
    std::string row_attributes_hex(int row) const {
        std::string hex;
        for (const std::uint8_t a : attrs_[row]) {
            char cell[3];
            std::snprintf(cell, sizeof cell, "%02x", a);
            hex += cell;
        }
        return hex;
    }

    // Compares every cell and attribute of the emulated screen.
    void expect_matches_screen() const {
        for (int row = 0; row < TEXT_ROWS; ++row) {
            EXPECT_EQ(latest->row_text(row), row_glyphs(row)) << "row " << row;
            for (int column = 0; column < TEXT_COLUMNS; ++column)
                if (latest->attr_at(row, column) != attrs_[row][column]) {
                    ADD_FAILURE() << "attribute at row " << row << " column " << column << ": "
                                  << int{latest->attr_at(row, column)} << ", expected " << int{attrs_[row][column]};
                    break;
                }
        }
    }

  private:
    std::string glyphs_[TEXT_ROWS][TEXT_COLUMNS];
    std::uint8_t attrs_[TEXT_ROWS][TEXT_COLUMNS];
};

inline constexpr std::string_view ANY_KEY_LINE = "Любая кнопка-продолжение ";

}  // namespace list_screens
