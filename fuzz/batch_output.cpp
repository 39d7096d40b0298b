// The batch commands' writers on any request the fuzzer's bytes make: a
// person with any dates up to 32767, any span, --min and format, any name.
// What `critical` and `values` write parses back, as CSV by RFC 4180, JSON
// by nlohmann-json and the calendar by libical, and holds exactly the days
// worked out here with a day-number calendar of its own: dates, weekdays,
// day counts, critical cycles, the calendar's summaries with the name
// through its escaping and folding. A request the calendar cannot hold is
// refused with nothing written.
#include <libical/ical.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "batch/batch_request.h"
#include "batch/commands.h"
#include "calendar/date.h"
#include "support/fuzz_check.h"

namespace {

// Days from 1 January 1970 in the proleptic Gregorian calendar, and back.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct civil {
    std::int64_t year;
    int month, day, weekday;  // weekday 0 = Sunday
};

civil civil_from_days(std::int64_t z) {
    const int weekday = static_cast<int>(((z % 7) + 11) % 7);  // 1 January 1970 was a Thursday
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d, weekday};
}

constexpr const char* WEEKDAYS[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* CYCLES[3] = {"physical", "emotional", "intellectual"};
constexpr const char* RUSSIAN_CYCLES[3] = {"физический", "эмоциональный", "интеллектуальный"};
constexpr int PERIODS[3] = {23, 28, 33};

struct expected_day {
    civil date;
    std::int64_t count, from_start;
    int bits;
};

std::string iso(const civil& c) {
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(c.year), c.month, c.day);
    return text;
}

int critical_bits(std::int64_t count) {
    int bits = 0;
    for (int k = 0; k < 3; ++k) {
        const std::int64_t phase = count % PERIODS[k];
        if (phase == 0 || phase == PERIODS[k] / 2) bits |= 1 << k;
    }
    return bits;
}

// RFC 4180: fields split at commas, quoted fields with doubled quotes,
// records ended by CR LF.
std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            for (++i;; ++i) {
                FUZZ_CHECK(i < text.size(), "CSV: a quoted field does not end");
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
        }
        if (i < text.size() && text[i] == ',') {
            record.push_back(field);
            field.clear();
            ++i;
        } else if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            i += 2;
        } else {
            FUZZ_CHECK(i < text.size() && text[i] != '"' && text[i] != '\r' && text[i] != '\n',
                       "CSV: stray byte at %zu", i);
            field += text[i++];
        }
    }
    FUZZ_CHECK(record.empty() && field.empty(), "CSV: the last record has no CR LF");
    return records;
}

// The records after the header, one a day, all there.
std::vector<std::vector<std::string>> csv_records_for(const std::string& out, std::size_t days) {
    auto records = parse_csv(out);
    FUZZ_CHECK(records.size() == days + 1, "CSV: %zu records for %zu days", records.size(), days);
    return records;
}

nlohmann::json json_array_for(const std::string& out, std::size_t days) {
    auto parsed = nlohmann::json::parse(out, nullptr, false);
    FUZZ_CHECK(!parsed.is_discarded() && parsed.is_array() && parsed.size() == days, "JSON: not an array of %zu", days);
    return parsed;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// What the name becomes in a summary: blanks at its ends go, DEL shows as
// the PC's house glyph.
std::string summary_of(const std::string& name, int bits) {
    std::string shown;
    for (const char c : trimmed(name)) shown += c == 0x7F ? std::string("⌂") : std::string(1, c);
    std::string summary = "Критический день";
    if (!shown.empty()) summary += " (" + shown + ")";
    summary += ":";
    bool first = true;
    for (int k = 0; k < 3; ++k)
        if (bits >> k & 1) {
            summary += first ? " " : ", ";
            summary += RUSSIAN_CYCLES[k];
            first = false;
        }
    return summary;
}

void check_critical_calendar(const std::string& out, const std::vector<expected_day>& days, const std::string& name) {
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find("\r\n", start);
        FUZZ_CHECK(end != std::string::npos, "calendar: a line without CR LF");
        FUZZ_CHECK(end - start <= 75, "calendar: a line of %zu octets", end - start);
        FUZZ_CHECK(out.find('\n', start) == end + 1, "calendar: a bare line feed");
        // A fold never splits a character: a continuation line never starts
        // inside one.
        if (out[start] == ' ' && start + 1 < end)
            FUZZ_CHECK((static_cast<unsigned char>(out[start + 1]) & 0xC0) != 0x80, "calendar: fold inside a character");
        start = end + 2;
    }
    icalcomponent* calendar = icalparser_parse_string(out.c_str());
    FUZZ_CHECK(calendar != nullptr && icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT, "calendar unreadable");
    std::size_t n = 0;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++n) {
        FUZZ_CHECK(n < days.size(), "calendar: more events than days");
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const icaltimetype end = icalcomponent_get_dtend(event);
        const civil& want = days[n].date;
        FUZZ_CHECK(start.is_date && start.year == want.year && start.month == want.month && start.day == want.day,
                   "calendar event %zu on %04d-%02d-%02d, not %s", n, start.year, start.month, start.day,
                   iso(want).c_str());
        const std::int64_t next = days_from_civil(want.year, want.month, want.day) + 1;
        const civil after = civil_from_days(next);
        FUZZ_CHECK(end.year == after.year && end.month == after.month && end.day == after.day, "calendar: DTEND");
        const char* summary = icalcomponent_get_summary(event);
        FUZZ_CHECK(summary != nullptr && summary_of(name, days[n].bits) == summary, "calendar summary '%s'",
                   summary != nullptr ? summary : "(none)");
    }
    FUZZ_CHECK(n == days.size(), "calendar: %zu events for %zu days", n, days.size());
    icalcomponent_free(calendar);
}

void check_critical(const batch_request& request, const std::string& out, const std::vector<expected_day>& days) {
    switch (request.format) {
        case output_format::text: {
            std::size_t lines = 0;
            for (std::size_t at = 0; at < out.size(); ++lines) {
                const std::size_t end = out.find('\n', at);
                FUZZ_CHECK(end != std::string::npos, "text: no line end");
                FUZZ_CHECK(lines < days.size(), "text: more lines than days");
                const std::string line = out.substr(at, end - at);
                const std::string year = " " + std::to_string(days[lines].date.year);
                FUZZ_CHECK(line.size() > year.size() && line.compare(line.size() - year.size(), year.size(), year) == 0,
                           "text line '%s' does not end in%s", line.c_str(), year.c_str());
                at = end + 1;
            }
            FUZZ_CHECK(lines == days.size(), "text: %zu lines for %zu days", lines, days.size());
            break;
        }
        case output_format::csv: {
            const auto records = csv_records_for(out, days.size());
            for (std::size_t i = 0; i < days.size(); ++i) {
                const auto& r = records[i + 1];
                const expected_day& d = days[i];
                FUZZ_CHECK(r.size() == 7 && r[0] == iso(d.date) && r[1] == WEEKDAYS[d.date.weekday] &&
                               r[2] == std::to_string(d.count) && r[3] == std::to_string(d.from_start) &&
                               r[4] == (d.bits & 1 ? "1" : "0") && r[5] == (d.bits & 2 ? "1" : "0") &&
                               r[6] == (d.bits & 4 ? "1" : "0"),
                           "CSV record %zu for %s", i, iso(d.date).c_str());
            }
            break;
        }
        case output_format::json: {
            const auto parsed = json_array_for(out, days.size());
            for (std::size_t i = 0; i < days.size(); ++i) {
                const auto& e = parsed[i];
                const expected_day& d = days[i];
                nlohmann::json names = nlohmann::json::array();
                for (int k = 0; k < 3; ++k)
                    if (d.bits >> k & 1) names.push_back(CYCLES[k]);
                FUZZ_CHECK(e.at("date") == iso(d.date) && e.at("weekday") == WEEKDAYS[d.date.weekday] &&
                               e.at("days_from_birth") == d.count && e.at("days_from_start") == d.from_start &&
                               e.at("critical") == names,
                           "JSON element %zu", i);
            }
            break;
        }
        case output_format::ics:
            check_critical_calendar(out, days, request.name);
            break;
    }
}

void check_values(const batch_request& request, const std::string& out, const std::vector<expected_day>& days) {
    const auto percent = [](std::int64_t count, int k) {
        return static_cast<int>(std::lround(100.0 * std::sin(2.0 * M_PI * static_cast<double>(count % PERIODS[k]) / PERIODS[k])));
    };
    if (request.format == output_format::csv) {
        const auto records = csv_records_for(out, days.size());
        for (std::size_t i = 0; i < days.size(); ++i) {
            const auto& r = records[i + 1];
            const expected_day& d = days[i];
            FUZZ_CHECK(r.size() == 9 && r[0] == iso(d.date) && r[1] == WEEKDAYS[d.date.weekday] &&
                           r[2] == std::to_string(d.count),
                       "CSV record %zu", i);
            for (int k = 0; k < 3; ++k) {
                const int p = std::stoi(r[3 + static_cast<std::size_t>(k)]);
                // The curves are computed as the chart computes them; a value
                // on the edge of a half percent may round either way here.
                FUZZ_CHECK(std::abs(p - percent(d.count, k)) <= 1, "CSV record %zu cycle %d: %d", i, k, p);
                FUZZ_CHECK(r[6 + static_cast<std::size_t>(k)] == ((d.bits >> k & 1) ? "1" : "0"), "CSV critical");
            }
        }
    } else if (request.format == output_format::json) {
        const auto parsed = json_array_for(out, days.size());
        for (std::size_t i = 0; i < days.size(); ++i)
            FUZZ_CHECK(parsed[i].at("date") == iso(days[i].date) && parsed[i].at("days_from_birth") == days[i].count,
                       "JSON element %zu", i);
    } else {
        std::size_t lines = 0;
        for (const char c : out) lines += c == '\n';
        FUZZ_CHECK(lines == days.size() + 1, "text: %zu lines for %zu days", lines, days.size());
    }
}

date_rec date_from(const std::uint8_t* b, int first_year, int years) {
    date_rec date = {1, 1, 1800, 0, 0};
    date.year = static_cast<std::int16_t>(first_year + (b[0] << 8 | b[1]) % years);
    date.month = static_cast<std::int16_t>(1 + b[2] % 12);
    month_lengths lengths;
    fill_month_days(date.year, lengths);
    date.day = static_cast<std::int16_t>(1 + b[3] % lengths[date.month]);
    FUZZ_CHECK(date_check(date) == 0, "made date");
    return date;
}

std::string read_all(int fd) {
    std::string out;
    char chunk[65536];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<std::size_t>(got));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) return 0;
    batch_request request;
    const bool values = data[0] & 4;
    request.command = values ? batch_command::values : batch_command::critical;
    request.format = static_cast<output_format>(data[0] % 4);
    if (values && request.format == output_format::ics) request.format = output_format::json;
    request.birth = date_from(data + 1, 1800, 8200);
    request.start = date_from(data + 5, request.birth.year, 32768 - request.birth.year);
    if (date_after(request.birth, request.start)) request.start = request.birth;
    request.days = data[9] % 200 + (data[0] & 8 ? 600 : 0);
    request.min_critical = static_cast<std::int16_t>(1 + data[10] % 3);
    request.today = {22, 12, 2026};
    std::size_t name_length = 0;
    for (std::size_t i = 11; i < size && name_length < LINE_MAX_CHARS; ++i)
        request.name[name_length++] = static_cast<char>(32 + data[i] % 96);

    const std::int64_t birth_day = days_from_civil(request.birth.year, request.birth.month, request.birth.day);
    const std::int64_t start_day = days_from_civil(request.start.year, request.start.month, request.start.day);
    std::vector<expected_day> days;
    for (std::int64_t t = 0; t < request.days; ++t) {
        const std::int64_t count = start_day - birth_day + t;
        const int bits = critical_bits(count);
        const int critical = (bits & 1) + (bits >> 1 & 1) + (bits >> 2 & 1);
        if (values || critical >= request.min_critical)
            days.push_back({civil_from_days(start_day + t), count, t, bits});
    }

    const int fd = ::memfd_create("batch_output", 0);
    FUZZ_CHECK(fd >= 0, "memfd");
    std::string error;
    const int status = run_batch_command(request, fd, error);
    const std::string out = read_all(fd);
    ::close(fd);

    // A calendar holds four-digit years only: a span past 9999-12-30 is
    // refused before anything is written.
    const bool past_calendar = request.format == output_format::ics && request.days > 0 &&
                               civil_from_days(start_day + request.days).year > 9999;
    if (past_calendar) {
        FUZZ_CHECK(status == 2 && out.empty() && !error.empty(), "calendar past 9999: status %d, %zu bytes", status,
                   out.size());
        return 0;
    }
    FUZZ_CHECK(status == 0 && error.empty(), "status %d: %s", status, error.c_str());
    if (values)
        check_values(request, out, days);
    else
        check_critical(request, out, days);
    return 0;
}
