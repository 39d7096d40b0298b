// The command line of the batch commands on any arguments (the fuzzer's
// bytes split at zero bytes). Parsing never throws or crashes; a date
// argument that is taken is a real calendar date and reads the same when
// written back as YYYY-MM-DD or D/M/YYYY; and a person the command line is
// judged to name holds only what the prompts would take: dates from 1800,
// birth not after today, start not before birth, names of at most 79
// characters 32..127.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "cli/options.h"
#include "cli/person_arguments.h"
#include "support/fuzz_check.h"

namespace {

constexpr system_date TODAY = {22, 12, 2026};

void check_complete(const date_rec& date, const char* what) {
    date_rec again = {date.day, date.month, date.year, -1, -1};
    FUZZ_CHECK(date_check(again) == 0 && again.yday == date.yday && again.days_left == date.days_left,
               "%s %d/%d/%d", what, date.day, date.month, date.year);
}

bool same_date(const date_rec& a, const date_rec& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

void check_date_argument(const std::string& text) {
    const std::optional<date_rec> date = parse_date_argument(text);
    if (!date) return;
    check_complete(*date, "date argument");
    char written[32];
    std::snprintf(written, sizeof written, "%d/%d/%d", date->day, date->month, date->year);
    const auto typed = parse_date_argument(written);
    FUZZ_CHECK(typed && same_date(*typed, *date), "'%s' does not read back", written);
    if (date->year <= 9999) {
        std::snprintf(written, sizeof written, "%04d-%02d-%02d", date->year, date->month, date->day);
        const auto iso = parse_date_argument(written);
        FUZZ_CHECK(iso && same_date(*iso, *date), "'%s' does not read back", written);
    }
}

void check_name(const line_buffer& name, const char* what) {
    const std::size_t length = strnlen(name, LINE_SIZE);
    FUZZ_CHECK(length <= LINE_MAX_CHARS, "%s not terminated", what);
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        FUZZ_CHECK(c >= 32 && c <= 127, "%s byte %02X", what, c);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments = {"zorvantic"};
    std::string current;
    for (std::size_t i = 0; i < size && arguments.size() < 32; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty() || size == 0) arguments.push_back(current);
    for (std::size_t i = 1; i < arguments.size(); ++i) check_date_argument(arguments[i]);

    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const parsed_options parsed = parse_options(static_cast<int>(argv.size()), argv.data());
    if (!parsed.error.empty() || parsed.values.show_help || parsed.values.show_version) return 0;
    if (parsed.values.today) {
        date_rec today = {parsed.values.today->day, parsed.values.today->month, parsed.values.today->year, 0, 0};
        FUZZ_CHECK(date_check(today) == 0, "--today taken as %d/%d/%d", today.day, today.month, today.year);
    }
    if (!parsed.values.birth) return 0;

    batch_request request;
    if (!judge_person_arguments(parsed.values, TODAY, request).empty()) return 0;
    check_complete(request.birth, "birth");
    check_complete(request.start, "start");
    const date_rec today = {TODAY.day, TODAY.month, TODAY.year, 0, 0};
    FUZZ_CHECK(!date_after(request.birth, today), "birth after today");
    FUZZ_CHECK(!date_after(request.birth, request.start), "start before birth");
    if (request.has_second) check_complete(request.second_birth, "second birth");
    check_name(request.name, "name");
    check_name(request.second_name, "second name");
    FUZZ_CHECK(request.min_critical >= 1 && request.min_critical <= 3, "--min %d", request.min_critical);
    FUZZ_CHECK(request.days >= 0, "--days %lld", static_cast<long long>(request.days));
    return 0;
}
