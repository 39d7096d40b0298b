// The whole program on any keys, with the shipped help file in memory. At
// every key wait: every cell shows a printable glyph, and once the start-up
// dialog has filled them, the person's dates are valid, in order, with
// weekdays that match, and the name is at most 79 typable characters. A
// confirmed exit returns 0 with the screen back in text mode.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "calendar/date.h"
#include "console/file_service.h"
#include "person/person.h"
#include "shell/program.h"
#include "support/fuzz_check.h"
#include "support/fuzz_console.h"
#include "support/fuzz_keys.h"
#include "support/memory_file.h"

namespace {

constexpr system_date TODAYS[4] = {{22, 12, 2026}, {1, 1, 1800}, {29, 2, 2000}, {31, 12, 9999}};

std::string shipped_help() {
    std::ifstream file(FUZZ_SHIPPED_HELP, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    FUZZ_CHECK(!bytes.str().empty(), "the shipped help %s cannot be read", FUZZ_SHIPPED_HELP);
    return bytes.str();
}

void check_date(const date_rec& date, std::int16_t weekday, const char* what) {
    date_rec again = {date.day, date.month, date.year, -1, -1};
    FUZZ_CHECK(date_check(again) == 0, "%s %d/%d/%d", what, date.day, date.month, date.year);
    FUZZ_CHECK(again.yday == date.yday && again.days_left == date.days_left, "%s: derived fields", what);
    FUZZ_CHECK(weekday == weekday_of(again), "%s: weekday %d", what, weekday);
}

void check_person() {
    const std::size_t length = strnlen(person.name, LINE_SIZE);
    FUZZ_CHECK(length <= LINE_MAX_CHARS, "name not terminated");
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(person.name[i]);
        FUZZ_CHECK(c >= 32 && c <= 127, "name byte %02X", c);
    }
    if (person.birth.year == 0) return;  // the dialog has not got this far
    check_date(person.birth, person.birth_wday, "birth");
    if (person.start.year == 0) return;
    check_date(person.start, person.start_wday, "start");
    FUZZ_CHECK(!date_after(person.birth, person.start), "start before birth");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static memory_file_host* help = new memory_file_host(shipped_help());
    if (size < 1) return 0;
    attach_file_host(*help);
    person = {};
    fuzz_console console(keys_for_bytes(data + 1, size - 1), TODAYS[data[0] % 4], [](const screen_model& screen) {
        check_screen_is_printable(screen);
        check_person();
    });
    int status = -1;
    if (run_until_keys_run_out([&] { status = run_program(); })) {
        FUZZ_CHECK(status == 0, "status %d", status);
        FUZZ_CHECK(current_screen().mode == TEXT_MODE, "left in mode %d", current_screen().mode);
        check_person();
    }
    detach_file_host();
    return 0;
}
