// The date prompt on any keys: whatever is typed, a date it gives back has
// passed date_check with its derived fields right and meets the prompt's
// extra rule; while it asks, nothing is written outside its own row (and
// the row a long answer wraps into) and the message row; every refusal
// message stays on row 23.
#include <cstdint>
#include <cstring>

#include "calendar/date.h"
#include "console/screen_model.h"
#include "dialog/date_prompt.h"
#include "person/person.h"
#include "support/fuzz_check.h"
#include "support/fuzz_console.h"
#include "support/fuzz_keys.h"

namespace {

constexpr std::int16_t MESSAGE_ROW = 23;

const date_prompt_settings* const PROMPTS[5] = {&STARTUP_BIRTH_PROMPT, &STARTUP_START_PROMPT, &NEW_START_PROMPT,
                                                &NEW_BIRTH_PROMPT, &SECOND_BIRTH_PROMPT};
constexpr system_date TODAYS[4] = {{1, 1, 1800}, {29, 2, 2000}, {22, 12, 2026}, {31, 12, 9999}};
constexpr date_rec BIRTHS[4] = {{1, 1, 1800, 0, 0}, {29, 2, 1996, 0, 0}, {9, 3, 1943, 0, 0}, {31, 12, 32767, 0, 0}};

void check_only_prompt_rows_written(const screen_model& screen, std::int16_t prompt_row) {
    for (int row = 0; row < TEXT_ROWS; ++row) {
        if (row == prompt_row || row == prompt_row + 1 || row == MESSAGE_ROW) continue;
        for (int column = 0; column < TEXT_COLUMNS; ++column)
            FUZZ_CHECK(screen.chars[row][column] == ' ' && screen.attrs[row][column] == BLANK_ATTRIBUTE,
                       "row %d column %d written", row, column);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the prompt, today and the person's birth date.
    const date_prompt_settings& settings = *PROMPTS[data[0] % 5];
    const system_date today = TODAYS[(data[0] / 5) % 4];
    person = {};
    person.birth = BIRTHS[(data[0] / 20) % 4];
    FUZZ_CHECK(date_check(person.birth) == 0, "birth");

    fuzz_console console(keys_for_bytes(data + 1, size - 1), today, [&](const screen_model& screen) {
        check_screen_is_printable(screen);
        check_only_prompt_rows_written(screen, settings.row);
    });
    date_rec got{};
    if (!run_until_keys_run_out([&] { got = ask_date(0, settings, person.birth); })) return 0;

    date_rec again = {got.day, got.month, got.year, -1, -1};
    FUZZ_CHECK(date_check(again) == 0, "%d/%d/%d accepted", got.day, got.month, got.year);
    FUZZ_CHECK(again.yday == got.yday && again.days_left == got.days_left, "derived fields %d %d, not %d %d",
               got.yday, got.days_left, again.yday, again.days_left);
    const date_rec today_date = {today.day, today.month, today.year, 0, 0};
    switch (settings.extra_test) {
        case extra_date_test::not_after_today:
            FUZZ_CHECK(!date_after(got, today_date), "%d/%d/%d after today", got.day, got.month, got.year);
            break;
        case extra_date_test::not_before_birth:
            FUZZ_CHECK(!date_after(person.birth, got), "%d/%d/%d before birth", got.day, got.month, got.year);
            break;
        case extra_date_test::none:
            break;
    }
    return 0;
}
