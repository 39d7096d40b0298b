// The batch commands' writers on any request the fuzzer's bytes make: a
// person with any dates up to 32767, any span, --min and format, any name.
// What `critical` and `values` write parses back, as CSV by RFC 4180, JSON
// by nlohmann-json and the calendar by libical, and holds exactly the days
// worked out here with a day-number calendar of its own, every field of
// every format: dates, weekdays, day counts, the three percentages (the
// sine rounded; only a value a hair from a half percent may round either
// way), critical cycles, the text lines byte for byte, the calendar's
// UIDs, stamps and summaries with the name through its escaping and
// folding, and for a range without a critical day its free/busy component
// over the range. A request the calendar cannot hold is refused with
// nothing written.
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

#include "commands/batch_request.h"
#include "commands/commands.h"
#include "calendar/date.h"
#include "support/fuzz_check.h"

namespace {

// Days from 1 January 1970 in the proleptic Gregorian calendar, and back.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // Counting January and February as months of the year before puts the leap day at the very end
    // of a counting year, so month offsets need no leap test. 1 January 1970 becomes year 1969:
    // era 4, year 369 of it, day 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division in C++ truncates towards zero, so a negative year is moved down by 399 first to get
    // the floor. This keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Months run from March = 0, and (153 * m + 2) / 5 gives the days before each: 0 for March, 31
    // for April, 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Brace-initialised in this order by civil_from_days, the one place here that works out the
// weekday. The year is 64 bits wide and may pass 9999 or even 32767 at the end of a long span.
struct civil {
    std::int64_t year;
    int month, day, weekday;  // weekday 0 = Sunday
};

civil civil_from_days(std::int64_t z) {
    // Must come before z is shifted to the era's origin. z % 7 lies in -6 to 6, so adding 11 keeps
    // it positive: day 0 gives 4 (Thursday), day -1 gives 3 (Wednesday).
    const int weekday = static_cast<int>(((z % 7) + 11) % 7);  // 1 January 1970 was a Thursday
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days met so far before dividing by 365. The last term matters on one day
    // only, the final one of an era: doe 146096 gives 145999 / 365 = 399, where without it the
    // result would be 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the counting year before, so they get their year back here,
    // the reverse of the first step in days_from_civil.
    return {yoe + era * 400 + (m <= 2), m, d, weekday};
}

constexpr const char* WEEKDAYS[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* CYCLES[3] = {"physical", "emotional", "intellectual"};
constexpr const char* RUSSIAN_CYCLES[3] = {"физический", "эмоциональный", "интеллектуальный"};
// Index k means the same cycle in CYCLES, RUSSIAN_CYCLES, RUSSIAN_MARKS and PERIODS, and bit k in
// every set of flag bits. Reordering one table means reordering them all, and the column checks
// with them.
constexpr int PERIODS[3] = {23, 28, 33};
// The screens' Russian names, as the text formats write them.
constexpr const char* RUSSIAN_WEEKDAYS[7] = {"Вск", "Пнд", "Втр", "Срд", "Чтв", "Птн", "Сбт"};
// Indexed by the month number 1 to 12, so slot 0 is only a filler.
constexpr const char* RUSSIAN_MONTHS[13] = {"",    "Jan", "Фев", "Мар", "Апр", "Май", "Июн",
                                            "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек"};
constexpr const char* RUSSIAN_MARKS[3] = {"ф", "э", "и"};
// Compared byte for byte with the first line of the text output. The day count ends under its
// heading, and each value takes six columns after it.
constexpr const char* VALUES_HEADING = "День                Дней   Физ   Эмо   Инт  Крит";

// One day the output must hold, in output order. count is the days since birth and from_start the
// days since the range began, both 0 on their first day; bit k of bits is set when cycle k is
// critical.
struct expected_day {
    civil date;
    std::int64_t count, from_start;
    int bits;
};

std::string iso(const civil& c) {
    // Four digits are a minimum, not a limit: year 12026 prints with all five, as CSV and JSON
    // dates past 9999 need.
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(c.year), c.month, c.day);
    return text;
}

// The JSON "critical" array a day's flag bits give: the cycles' names in order.
nlohmann::json critical_names(int bits) {
    // Made an array explicitly because a default json value is null, and a day with no critical
    // cycle must compare equal to [] instead.
    nlohmann::json names = nlohmann::json::array();
    for (int k = 0; k < 3; ++k)
        if (bits >> k & 1) names.push_back(CYCLES[k]);
    return names;
}

// A number right-aligned in `width` columns, as the text formats write it.
std::string padded(std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    // Width is counted in bytes, which equals columns here because the text is only digits and a
    // sign. A number too wide is left whole, never cut.
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// "Втр  8 Дек 2026": weekday, day, month and year of a text line.
std::string text_date(const civil& c) {
    return std::string(RUSSIAN_WEEKDAYS[c.weekday]) + " " + padded(c.day, 2) + " " + RUSSIAN_MONTHS[c.month] + " " +
           std::to_string(c.year);
}

// The three marks of the critical cycles, a blank for each that is not.
std::string marks(int bits) {
    // Always three columns but not a fixed number of bytes, since a Cyrillic mark takes two in
    // UTF-8 and a blank one. Offsets taken after the marks would therefore vary from day to day.
    std::string out;
    for (int k = 0; k < 3; ++k) out += (bits >> k & 1) ? RUSSIAN_MARKS[k] : " ";
    return out;
}

// The value of cycle k on day `count` in percent: the sine worked out in
// long double, rounded. Both neighbours are given when it lies within a
// hair of a half percent, where the last bits of a double decide.
struct percent_range {
    long low, high;
};

percent_range expected_percent(std::int64_t count, int k) {
    // Reducing the count to one period first keeps the sine's argument below one full turn, so
    // large day counts lose no precision. On the 28-day cycle, day 35 has phase 7, a quarter turn,
    // giving 100.
    const long double phase = static_cast<long double>(count % PERIODS[k]);
    const long double value = 100.0L * sinl(2.0L * 3.14159265358979323846264338327950288L * phase / PERIODS[k]);
    const long double below = floorl(value);
    // floorl goes down for negative values too, so the pair always encloses the value: near -12.5
    // it is -13 and -12. Ties never reach the lroundl below, whose rule for halves therefore does
    // not matter.
    if (fabsl(value - below - 0.5L) < 1e-9L) return {static_cast<long>(below), static_cast<long>(below) + 1};
    const long rounded = lroundl(value);
    return {rounded, rounded};
}

void check_percent(long shown, std::int64_t count, int k, const char* where, std::size_t i) {
    const percent_range wanted = expected_percent(count, k);
    FUZZ_CHECK(shown >= wanted.low && shown <= wanted.high, "%s %zu: %s %ld, not %ld", where, i, CYCLES[k], shown,
               wanted.low);
}

// A cycle is critical at phase 0 and at half its period rounded down: 11 of 23, 14 of 28, 16 of
// 33. Day 0 gives 7, all three; day 644 gives 3, as 644 is a multiple of 23 and 28 but has phase
// 17 of 33. The count must not be negative, because % would then give negative phases that miss
// the halfway test.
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
            // Starts past the opening quote and leaves i just after the closing one. Commas and
            // line ends in between are plain data, and a doubled quote stands for one: \"a\"\"b\"
            // reads as a\"b.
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
        // A quoted field may have ended exactly at the end of the text, so the index is tested
        // again before each look at a byte. In that case the check in the last branch reports it.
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
    // Both are cleared only by a CR LF, so anything left over means an unfinished record. An empty
    // text passes here with no records; csv_records_for then rejects it for want of a header.
    FUZZ_CHECK(record.empty() && field.empty(), "CSV: the last record has no CR LF");
    return records;
}

// The records after the header, one a day, all there.
std::vector<std::vector<std::string>> csv_records_for(const std::string& out, std::size_t days) {
    // The header stays at index 0, so day i is record i + 1 for the callers. With no days at all
    // the header record must still be there.
    auto records = parse_csv(out);
    FUZZ_CHECK(records.size() == days + 1, "CSV: %zu records for %zu days", records.size(), days);
    return records;
}

nlohmann::json json_array_for(const std::string& out, std::size_t days) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which is tested before the type and the size.
    auto parsed = nlohmann::json::parse(out, nullptr, false);
    FUZZ_CHECK(!parsed.is_discarded() && parsed.is_array() && parsed.size() == days, "JSON: not an array of %zu", days);
    return parsed;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // A name of nothing but blanks has no first character to cut from and becomes empty, which
    // makes summary_of leave out the brackets.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// What the name becomes in a summary: blanks at its ends go, DEL shows as
// the PC's house glyph.
std::string summary_of(const std::string& name, int bits) {
    // The name \" Al \" with bits 5 gives \"Критический день (Al): физический, интеллектуальный\".
    // No iCalendar escaping is applied, because the result is compared with what libical returns
    // after undoing it.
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

// The iCalendar form of a date, without hyphens, from which the expected UIDs are put together.
std::string basic(const civil& c) {
    char text[32];
    std::snprintf(text, sizeof text, "%04lld%02d%02d", static_cast<long long>(c.year), c.month, c.day);
    return text;
}

void check_critical_calendar(const std::string& out, const std::vector<expected_day>& days, const std::string& name,
                             const civil& birth, const civil& first, const civil& range_end) {
    // The raw bytes are checked before libical sees them, since parsing joins folded lines and
    // their lengths and line ends can no longer be seen afterwards.
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find("\r\n", start);
        FUZZ_CHECK(end != std::string::npos, "calendar: a line without CR LF");
        FUZZ_CHECK(end - start <= 75, "calendar: a line of %zu octets", end - start);
        // The first line feed from here on must be the one of the CR LF just found. A bare one
        // inside the line would be found earlier and fail.
        FUZZ_CHECK(out.find('\n', start) == end + 1, "calendar: a bare line feed");
        // A fold never splits a character: a continuation line never starts
        // inside one.
        if (out[start] == ' ' && start + 1 < end)
            FUZZ_CHECK((static_cast<unsigned char>(out[start + 1]) & 0xC0) != 0x80, "calendar: fold inside a character");
        start = end + 2;
    }
    // The component tree belongs to this function until icalcomponent_free at the end. The events,
    // summaries and UIDs taken from it are pointers into it and must not be used after that.
    icalcomponent* calendar = icalparser_parse_string(out.c_str());
    FUZZ_CHECK(calendar != nullptr && icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT, "calendar unreadable");
    std::size_t n = 0;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++n) {
        // Must stay ahead of days[n] below: a surplus event would otherwise index past the end of
        // the vector.
        FUZZ_CHECK(n < days.size(), "calendar: more events than days");
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const icaltimetype end = icalcomponent_get_dtend(event);
        const civil& want = days[n].date;
        FUZZ_CHECK(start.is_date && start.year == want.year && start.month == want.month && start.day == want.day,
                   "calendar event %zu on %04d-%02d-%02d, not %s", n, start.year, start.month, start.day,
                   iso(want).c_str());
        // DTEND is exclusive, so an all-day event ends on the following date. Going through the
        // day number carries over months and years: 31 December 2026 ends on 1 January 2027.
        const std::int64_t next = days_from_civil(want.year, want.month, want.day) + 1;
        const civil after = civil_from_days(next);
        FUZZ_CHECK(end.year == after.year && end.month == after.month && end.day == after.day, "calendar: DTEND");
        const char* summary = icalcomponent_get_summary(event);
        FUZZ_CHECK(summary != nullptr && summary_of(name, days[n].bits) == summary, "calendar summary '%s'",
                   summary != nullptr ? summary : "(none)");
        // Built from the birth date and the day alone, so the same day keeps its UID whatever
        // range or name is asked: birth 3 May 1990 and 8 December 2026 give
        // 19900503-20261208@zorvantic.
        const char* uid = icalcomponent_get_uid(event);
        FUZZ_CHECK(uid != nullptr && basic(birth) + "-" + basic(want) + "@zorvantic" == uid, "calendar UID %s",
                   uid != nullptr ? uid : "(none)");
        // Midnight UTC of the request's own today, which the entry point sets to 22 December 2026.
        // The two places must change together.
        const icaltimetype stamp = icalcomponent_get_dtstamp(event);
        FUZZ_CHECK(stamp.year == 2026 && stamp.month == 12 && stamp.day == 22 && stamp.hour == 0 && stamp.minute == 0 &&
                       stamp.second == 0 && icaltime_is_utc(stamp),
                   "calendar DTSTAMP");
        icalproperty* transparency = icalcomponent_get_first_property(event, ICAL_TRANSP_PROPERTY);
        FUZZ_CHECK(transparency != nullptr && icalproperty_get_transp(transparency) == ICAL_TRANSP_TRANSPARENT,
                   "calendar: an event that is not transparent");
    }
    // The loop already rejects surplus events, so this one catches missing ones.
    FUZZ_CHECK(n == days.size(), "calendar: %zu events for %zu days", n, days.size());
    FUZZ_CHECK(icalcomponent_get_first_property(calendar, ICAL_METHOD_PROPERTY) == nullptr, "calendar: a METHOD");
    const int free_busy = icalcomponent_count_components(calendar, ICAL_VFREEBUSY_COMPONENT);
    FUZZ_CHECK(free_busy == (days.empty() ? 1 : 0), "calendar: %d free/busy components for %zu days", free_busy,
               days.size());
    // No day to list can also mean that critical days exist but none reaches the --min asked. The
    // free/busy component then carries the whole range, with the exclusive end as DTEND.
    if (days.empty()) {
        icalcomponent* range = icalcomponent_get_first_component(calendar, ICAL_VFREEBUSY_COMPONENT);
        const icaltimetype from = icalcomponent_get_dtstart(range);
        const icaltimetype to = icalcomponent_get_dtend(range);
        FUZZ_CHECK(icaltime_is_utc(from) && from.year == first.year && from.month == first.month &&
                       from.day == first.day && from.hour == 0,
                   "free/busy DTSTART");
        FUZZ_CHECK(icaltime_is_utc(to) && to.year == range_end.year && to.month == range_end.month && to.day == range_end.day &&
                       to.hour == 0,
                   "free/busy DTEND");
        const char* uid = icalcomponent_get_uid(range);
        FUZZ_CHECK(uid != nullptr && basic(birth) + "-" + basic(first) + "-" + basic(range_end) + "@zorvantic" == uid,
                   "free/busy UID %s", uid != nullptr ? uid : "(none)");
    }
    icalcomponent_free(calendar);
}

// The dates only the calendar check needs. With a span of 0 days, first and end are the same date.
struct request_days {
    civil birth, first, end;  // the range asked is [first, end)
};

void check_critical(const batch_request& request, const std::string& out, const std::vector<expected_day>& days,
                    const request_days& range) {
    switch (request.format) {
        case output_format::text: {
            std::string expected;
            // This format has no heading, so a range without a matching day must give completely
            // empty output.
            for (const expected_day& d : days) expected += marks(d.bits) + " " + text_date(d.date) + "\n";
            FUZZ_CHECK(out == expected, "text: '%s', not '%s'", out.substr(0, 200).c_str(),
                       expected.substr(0, 200).c_str());
            break;
        }
        case output_format::csv: {
            const auto records = csv_records_for(out, days.size());
            for (std::size_t i = 0; i < days.size(); ++i) {
                const auto& r = records[i + 1];
                const expected_day& d = days[i];
                // The field count is tested first and guards the indexes after it. The masks 1, 2
                // and 4 are the bits of cycles 0, 1 and 2.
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
                const nlohmann::json names = critical_names(d.bits);
                // at() throws when a key is missing and nothing here catches it, so an absent
                // field stops the run just as a wrong value does.
                FUZZ_CHECK(e.at("date") == iso(d.date) && e.at("weekday") == WEEKDAYS[d.date.weekday] &&
                               e.at("days_from_birth") == d.count && e.at("days_from_start") == d.from_start &&
                               e.at("critical") == names,
                           "JSON element %zu", i);
            }
            break;
        }
        case output_format::ics:
            check_critical_calendar(out, days, request.name, range.birth, range.first, range.end);
            break;
    }
}

void check_values(const batch_request& request, const std::string& out, const std::vector<expected_day>& days) {
    if (request.format == output_format::csv) {
        const auto records = csv_records_for(out, days.size());
        // Index 0 exists because csv_records_for has already required one record more than there
        // are days.
        FUZZ_CHECK(records[0] == std::vector<std::string>({"date", "weekday", "days_from_birth", "physical", "emotional",
                                                            "intellectual", "physical_critical", "emotional_critical",
                                                            "intellectual_critical"}),
                   "CSV header");
        for (std::size_t i = 0; i < days.size(); ++i) {
            const auto& r = records[i + 1];
            const expected_day& d = days[i];
            FUZZ_CHECK(r.size() == 9 && r[0] == iso(d.date) && r[1] == WEEKDAYS[d.date.weekday] &&
                           r[2] == std::to_string(d.count),
                       "CSV record %zu", i);
            for (int k = 0; k < 3; ++k) {
                // Columns 3 to 5 hold the percentages and 6 to 8 the critical flags, both in cycle
                // order.
                const std::string& field = r[3 + static_cast<std::size_t>(k)];
                // stol alone would skip leading blanks and stop quietly at trailing text, taking
                // \"50%\" as 50, so other characters are ruled out first.
                FUZZ_CHECK(!field.empty() && field.find_first_not_of("-0123456789") == std::string::npos,
                           "CSV record %zu: '%s'", i, field.c_str());
                check_percent(std::stol(field), d.count, k, "CSV record", i);
                FUZZ_CHECK(r[6 + static_cast<std::size_t>(k)] == ((d.bits >> k & 1) ? "1" : "0"), "CSV critical");
            }
        }
    } else if (request.format == output_format::json) {
        const auto parsed = json_array_for(out, days.size());
        for (std::size_t i = 0; i < days.size(); ++i) {
            const auto& e = parsed[i];
            const expected_day& d = days[i];
            const nlohmann::json names = critical_names(d.bits);
            // Seven keys are the four compared here and one for each cycle, so an extra key fails
            // as well.
            FUZZ_CHECK(e.is_object() && e.size() == 7 && e.at("date") == iso(d.date) &&
                           e.at("weekday") == WEEKDAYS[d.date.weekday] && e.at("days_from_birth") == d.count &&
                           e.at("critical") == names,
                       "JSON element %zu: %s", i, e.dump().c_str());
            for (int k = 0; k < 3; ++k) {
                const auto& value = e.at(CYCLES[k]);
                // Needed before get<long>, which would convert a floating-point value without
                // complaint and hide a 50.0 written for 50.
                FUZZ_CHECK(value.is_number_integer(), "JSON element %zu: %s", i, e.dump().c_str());
                check_percent(value.get<long>(), d.count, k, "JSON element", i);
            }
        }
    } else {
        // Line by line: the date, the day count and the three values in
        // their columns, the marks of the critical cycles, blanks at the
        // end taken off.
        std::size_t at = out.find('\n');
        FUZZ_CHECK(at != std::string::npos && out.substr(0, at) == VALUES_HEADING, "text heading");
        ++at;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const expected_day& d = days[i];
            const std::size_t end = out.find('\n', at);
            FUZZ_CHECK(end != std::string::npos, "text: %zu lines for %zu days", i, days.size());
            const std::string line = out.substr(at, end - at);
            // All offsets in the line are in bytes and the Cyrillic weekday and month take two a
            // letter, so the columns start at the size of this expected prefix, not at a fixed
            // position.
            std::string before = text_date(d.date) + "  " + padded(d.count, 7);
            FUZZ_CHECK(line.compare(0, before.size(), before) == 0, "text line %zu '%s', not '%s...'", i, line.c_str(),
                       before.c_str());
            std::size_t column = before.size();
            for (int k = 0; k < 3; ++k, column += 6) {
                // substr throws if it starts past the end of the line. The matched prefix makes
                // the first start valid, and the size test of each field makes the next one valid.
                const std::string field = line.substr(column, 6);
                FUZZ_CHECK(field.size() == 6 && field.find_first_not_of(' ') != std::string::npos,
                           "text line %zu '%s'", i, line.c_str());
                const long shown = std::stol(field);
                // Writing the number again and comparing catches what stol forgives: \"-0\", a
                // plus sign, leading zeros, or a number not set against the right edge.
                FUZZ_CHECK(padded(shown, 6) == field, "text line %zu: column '%s'", i, field.c_str());
                check_percent(shown, d.count, k, "text line", i);
            }
            std::string tail = "  " + marks(d.bits);
            // On a day without critical cycles the tail is all blanks: find_last_not_of gives
            // npos, adding 1 wraps to 0, and everything is erased. The line must then end right
            // after the third value.
            tail.erase(tail.find_last_not_of(' ') + 1);
            FUZZ_CHECK(line.substr(column) == tail, "text line %zu '%s': marks", i, line.c_str());
            at = end + 1;
        }
        FUZZ_CHECK(at == out.size(), "text: more lines than days");
    }
}

// Turns four bytes into a real date, with the year from first_year up to first_year + years - 1.
// Two bytes reach 65535, enough to cover every span asked for here.
date_rec date_from(const std::uint8_t* b, int first_year, int years) {
    date_rec date = {1, 1, 1800, 0, 0};
    date.year = static_cast<std::int16_t>(first_year + (b[0] << 8 | b[1]) % years);
    date.month = static_cast<std::int16_t>(1 + b[2] % 12);
    month_lengths lengths;
    // The year must be set before this call and the month before the next line, since the day is
    // limited to the length of that month in that year. The table is indexed by month number from
    // 1.
    fill_month_days(date.year, lengths);
    date.day = static_cast<std::int16_t>(1 + b[3] % lengths[date.month]);
    FUZZ_CHECK(date_check(date) == 0, "made date");
    return date;
}

std::string read_all(int fd) {
    std::string out;
    char chunk[65536];
    ::lseek(fd, 0, SEEK_SET);
    // Stops at the end of the data or on a read error; the offset must first go back to 0, because
    // writing left it at the end.
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<std::size_t>(got));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0 holds the switches, 1 to 4 the birth date, 5 to 8 the start, 9 the span, 10 the
    // --min, and the name begins at 11. Twelve bytes are thus the least that fill every part.
    if (size < 12) return 0;
    batch_request request;
    const bool values = data[0] & 4;
    request.command = values ? batch_command::values : batch_command::critical;
    // The low two bits pick the format, which relies on the four formats being numbered 0 to 3.
    // Bit 4 picks the command and bit 8 a long span: a first byte of 13 means values, format 1 and
    // 600 days more.
    request.format = static_cast<output_format>(data[0] % 4);
    // values has no calendar form, so that choice is turned into JSON. check_values depends on
    // this: its last branch takes whatever is neither CSV nor JSON as text.
    if (values && request.format == output_format::ics) request.format = output_format::json;
    request.birth = date_from(data + 1, 1800, 8200);
    // The span of years is sized so that the last one is 32767: a birth in 1990 leaves 30778
    // years, 1990 to 32767. The start may still fall earlier in the birth year, and is then moved
    // to the birth date.
    request.start = date_from(data + 5, request.birth.year, 32768 - request.birth.year);
    if (date_after(request.birth, request.start)) request.start = request.birth;
    // Gives 0 to 199 days, or 600 to 799 with the switch. The 0 is wanted: an empty range must
    // still produce valid output.
    request.days = data[9] % 200 + (data[0] & 8 ? 600 : 0);
    request.min_critical = static_cast<std::int16_t>(1 + data[10] % 3);
    request.today = {22, 12, 2026};
    std::size_t name_length = 0;
    // Maps any byte into 32 to 127, so DEL can occur and summary_of has its glyph to check. Byte
    // 65 becomes 97, an 'a'; byte 95 becomes 127.
    for (std::size_t i = 11; i < size && name_length < LINE_MAX_CHARS; ++i)
        request.name[name_length++] = static_cast<char>(32 + data[i] % 96);

    const std::int64_t birth_day = days_from_civil(request.birth.year, request.birth.month, request.birth.day);
    const std::int64_t start_day = days_from_civil(request.start.year, request.start.month, request.start.day);
    std::vector<expected_day> days;
    for (std::int64_t t = 0; t < request.days; ++t) {
        // Never negative, because the start was moved up to the birth date where needed;
        // critical_bits and expected_percent rely on that.
        const std::int64_t count = start_day - birth_day + t;
        const int bits = critical_bits(count);
        const int critical = (bits & 1) + (bits >> 1 & 1) + (bits >> 2 & 1);
        // values lists every day of the range, while critical keeps those with at least
        // min_critical cycles. from_start stays the position in the range, not in the list.
        if (values || critical >= request.min_critical)
            days.push_back({civil_from_days(start_day + t), count, t, bits});
    }

    // An in-memory file gives the writer a real descriptor and lets its output be read back whole,
    // with nothing left on disk.
    const int fd = ::memfd_create("batch_output", 0);
    FUZZ_CHECK(fd >= 0, "memfd");
    std::string error;
    const int status = run_batch_command(request, fd, error);
    const std::string out = read_all(fd);
    ::close(fd);

    // A calendar holds four-digit years only: a span past 9999-12-30, or
    // a start after it, is refused before anything is written.
    const bool past_calendar = request.format == output_format::ics &&
                               (start_day > days_from_civil(9999, 12, 30) ||
                                (request.days > 0 && civil_from_days(start_day + request.days).year > 9999));
    // The exclusive end must itself have a four-digit year. From 30 December 9999 one day ends on
    // the 31st and is accepted; two days would end on 1 January 10000 and must be refused with
    // status 2, a message and no output.
    if (past_calendar) {
        FUZZ_CHECK(status == 2 && out.empty() && !error.empty(), "calendar past 9999: status %d, %zu bytes", status,
                   out.size());
        return 0;
    }
    // Finding no critical day is still a success, so status 0 and an empty error are required with
    // an empty list too.
    FUZZ_CHECK(status == 0 && error.empty(), "status %d: %s", status, error.c_str());
    const request_days range = {civil_from_days(birth_day), civil_from_days(start_day),
                                civil_from_days(start_day + request.days)};
    if (values)
        check_values(request, out, days);
    else
        check_critical(request, out, days, range);
    return 0;
}
