// The output formats read back the way their users read them: CSV by the
// RFC's rules, JSON through nlohmann-json, the calendar through libical;
// and the values against gcal, which prints the same percentages.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "formats/csv.h"
#include "formats/ics.h"
#include "support/batch_run.h"
#include "support/test_files.h"

namespace {

// RFC 4180 records back into fields: quoted fields may hold commas, quotes
// (doubled) and line breaks; every record ends with CR LF.
std::vector<std::vector<std::string>> parse_csv(const std::string& text, bool& well_formed) {
    // One record is open from the beginning and each CR LF outside quotes opens another.
    // Well-formed text therefore leaves one empty record at the end, which is dropped before
    // returning. Empty text gives no records and counts as well formed.
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false;
    well_formed = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote stands for one quote: it is added once and the index steps over the
            // second. This has to be tried before the closing quote, or "say ""hi""" would leave
            // quoted mode at the first inner pair.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The end of a line also ends its last field, even an empty one, so "a," followed by
            // CR LF gives two fields.
            records.back().push_back(field);
            field.clear();
            records.emplace_back();
            // Steps over the LF, which would otherwise be met as a bare line break on the next
            // turn.
            ++i;
        } else if (c == '\n' || c == '\r') {
            // Outside quotes a CR or LF on its own is no record end. Parsing goes on, but the
            // caller is told.
            well_formed = false;
        } else {
            field += c;
        }
    }
    if (!records.back().empty() || !field.empty()) well_formed = false;  // the last record lacked CR LF
    records.pop_back();
    return records;
}

// Commas, quotes and line breaks call for quoting; plain, empty and non-ASCII text passes
// unchanged. The second half sends the awkward fields through csv_record and parse_csv and expects
// them back.
TEST(CsvFields, QuoteOnlyWhatNeedsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"}, {"", ""}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""}, {"Жж", "Жж"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(csv_field(text), field) << text;
    bool ok = false;
    // The empty field stands last on purpose of the check: it shows only as a trailing comma
    // before CR LF, and the record must still come back with four fields.
    const auto back = parse_csv(csv_record({"a,b", "say \"hi\"", "two\r\nlines", ""}), ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], (std::vector<std::string>{"a,b", "say \"hi\"", "two\r\nlines", ""}));
}

// One range is asked for in three formats and compared day by day, with the CSV record i + 1
// standing against the JSON entry i because the CSV has a heading.
TEST(BatchFormats, CriticalCsvAndJsonCarryTheSameDays) {
    const std::vector<std::string> person = {"--birth", "1943-03-09", "--start", "1972-07-11", "--days", "2000"};
    // Puts the command first, then the person, then the format options given. Without options the
    // text format answers.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), person.begin(), person.end());
        more.insert(more.begin(), "critical");
        return run_zorvantic(more);
    };
    const command_result csv = with({"--format", "csv"});
    // The format is given here in the --name=value form, and as two words in the CSV run, so both
    // spellings are exercised.
    const command_result json = with({"--format=json"});
    const command_result text = with({});
    ASSERT_EQ(csv.status, 0);
    ASSERT_EQ(json.status, 0);
    bool ok = false;
    const auto records = parse_csv(csv.out, ok);
    ASSERT_TRUE(ok);
    // A heading and at least one day must be there before records[0] and days[0] are read.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"date", "weekday", "days_from_birth", "days_from_start",
                                                    "physical", "emotional", "intellectual"}));
    const nlohmann::json days = nlohmann::json::parse(json.out);
    ASSERT_TRUE(days.is_array());
    ASSERT_EQ(days.size(), records.size() - 1);
    // No 60-entry limit: 2000 days hold far more critical days.
    EXPECT_GT(days.size(), 60u);
    // The critical text has no heading, so its line count equals the number of days.
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), static_cast<long>(days.size()));
    for (std::size_t i = 0; i < days.size(); ++i) {
        const auto& day = days[i];
        const auto& record = records[i + 1];
        ASSERT_EQ(record.size(), 7u);
        EXPECT_EQ(day["date"], record[0]);
        EXPECT_EQ(day["weekday"], record[1]);
        EXPECT_EQ(std::to_string(day["days_from_birth"].get<int>()), record[2]);
        EXPECT_EQ(std::to_string(day["days_from_start"].get<int>()), record[3]);
        // Counts from birth and from the start must differ by the same 10717 days on each line,
        // the distance from 9 March 1943 to 11 July 1972.
        EXPECT_EQ(day["days_from_birth"].get<int>() - day["days_from_start"].get<int>(), 10717);
        const char* names[3] = {"physical", "emotional", "intellectual"};
        for (int k = 0; k < 3; ++k) {
            // JSON lists only the cycles that are critical, while CSV has a 1 or 0 column for
            // each, from the fifth column on. Both must say the same for each cycle.
            const bool listed = std::find(day["critical"].begin(), day["critical"].end(), names[k]) != day["critical"].end();
            EXPECT_EQ(record[4 + k], listed ? "1" : "0") << day.dump();
        }
    }
    EXPECT_EQ(days[0]["date"], "1972-07-12");
    EXPECT_EQ(days[0]["critical"], nlohmann::json::array({"physical"}));
}

// What an importer is given: libical parses it and its restriction check
// finds nothing (a METHOD would ask for an ORGANIZER on every event), and
// calcurse imports every event and skips nothing.
void expect_calendar_imports(const std::string& ics, int events) {
    icalcomponent* calendar = icalparser_parse_string(ics.c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_get_first_property(calendar, ICAL_METHOD_PROPERTY), nullptr);
    EXPECT_EQ(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT), events);
    // A calendar holds at least one component.
    EXPECT_GE(icalcomponent_count_components(calendar, ICAL_ANY_COMPONENT), 1);
    // The restriction check returns 1 for a valid component. It also notes what it finds as error
    // properties in the tree, so the count of errors must come after it to take in both parsing
    // and restrictions.
    EXPECT_EQ(icalrestriction_check(calendar), 1);
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0) << icalcomponent_as_ical_string(calendar);
    icalcomponent_free(calendar);

    // The input is written through a temporary stream, which is closed, and so flushed, at the end
    // of its own statement, before calcurse opens the file. The -D option gives calcurse a data
    // directory of its own, apart from the user's calendar.
    const std::string dir = scratch_directory("calcurse");
    { std::ofstream(dir + "/in.ics", std::ios::binary) << ics; }
    const std::string command = "calcurse -D '" + dir + "/data' -i '" + dir + "/in.ics' >'" + dir + "/report' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file_text(dir + "/report");
    const std::string report = read_file_text(dir + "/report");
    // calcurse's report uses the singular for one event only, so zero is looked for as "0 events
    // ". The trailing blank keeps "1 event " from matching the plural.
    const std::string counted = std::to_string(events) + (events == 1 ? " event " : " events ");
    EXPECT_NE(report.find(counted), std::string::npos) << report;
    // The blank before the zero matters: without it "10 skipped" would match too.
    EXPECT_NE(report.find(" 0 skipped"), std::string::npos) << report;
    std::filesystem::remove_all(dir);
}

// An answer with no days must still be something a reader accepts: an empty array in JSON, and in
// the calendar a component that holds the range.
TEST(BatchFormats, EmptyAnswersAreStillWellFormed) {
    const command_result json = run_zorvantic({"critical", "--birth", "1/1/90", "--days", "0", "--format", "json"});
    EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::array());
    // No day at all, or days none of which is critical enough: the range
    // as a free/busy time without a busy period.
    for (const std::vector<std::string>& range : {std::vector<std::string>{"--days", "0"},
                                                  std::vector<std::string>{"--days", "3", "--min", "3"}}) {
        // --start sets the range and --today the DTSTAMP, so the two differ here and neither can
        // be mistaken for the other in the output.
        std::vector<std::string> arguments = {"critical", "--birth", "1/1/90", "--start", "2026-12-24", "--format",
                                              "ics", "--today", "2026-12-22"};
        arguments.insert(arguments.end(), range.begin(), range.end());
        const command_result ics = run_zorvantic(arguments);
        ASSERT_EQ(ics.status, 0) << ics.err;
        SCOPED_TRACE(ics.out);
        expect_calendar_imports(ics.out, 0);
        // The end is the first day after the range: no days from 24 December end on the 24th
        // itself, three days on the 27th. The same end goes into both the UID and DTEND.
        const std::string end = range[1] == "0" ? "20261224" : "20261227";
        EXPECT_NE(ics.out.find("BEGIN:VFREEBUSY\r\nUID:19900101-20261224-" + end +
                               "@zorvantic\r\nDTSTAMP:20261222T000000Z\r\nDTSTART:20261224T000000Z\r\nDTEND:" + end +
                               "T000000Z\r\nEND:VFREEBUSY\r\n"),
                  std::string::npos);
    }
    // A calendar with events needs no such component.
    const command_result days = run_zorvantic({"critical", "--birth", "1/1/90", "--start", "2026-12-24", "--days",
                                               "10", "--format", "ics", "--today", "2026-12-22"});
    ASSERT_EQ(days.status, 0) << days.err;
    // 24 December 2026 is 13506 days after the birth, at phases 5, 10 and 9. The emotional half
    // phase 14 comes 4 days later, the physical 11 after 6 and the intellectual 16 after 7, so ten
    // days give three events.
    expect_calendar_imports(days.out, 3);
    EXPECT_EQ(days.out.find("VFREEBUSY"), std::string::npos);
}

// Each folded line is taken apart again: every piece must fit the limit, every continuation must
// start with a blank, and the pieces without those blanks must give back the original.
TEST(IcsLines, FoldAt75OctetsNeverInsideACharacter) {
    std::string long_line = "SUMMARY:";
    for (int i = 0; i < 60; ++i) long_line += i % 3 == 0 ? "ж" : i % 3 == 1 ? "a" : "€";
    // 75 bytes is the longest line that stays whole and 76 the shortest that must fold, so both
    // sides of the limit are covered.
    for (const std::string& line : {std::string("UID:short"), std::string(75, 'x'), std::string(76, 'x'), long_line}) {
        const std::string folded = ics_fold(line);
        std::string unfolded;
        std::size_t at = 0;
        bool first = true;
        while (at < folded.size()) {
            const std::size_t end = folded.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            const std::string physical = folded.substr(at, end - at);
            // The 75 bytes leave out CR LF but include the leading blank of a continuation line.
            EXPECT_LE(physical.size(), 75u);
            if (!first) {
                ASSERT_EQ(physical[0], ' ');
                // UTF-8 continuation bytes have the form 10xxxxxx. One right after the blank would
                // mean that the character it belongs to began on the line before.
                EXPECT_NE(static_cast<unsigned char>(physical[1]) & 0xC0, 0x80) << "fold inside a character";
            }
            unfolded += first ? physical : physical.substr(1);
            first = false;
            // Skips CR LF. The loop ends only when the folded text is used up exactly, so the last
            // line must have its line end as well.
            at = end + 2;
        }
        EXPECT_EQ(unfolded, line);
    }
    // Comma, semicolon and backslash get a backslash before them, a line feed becomes a backslash
    // and the letter n, and the control byte 0x01 is dropped.
    EXPECT_EQ(ics_text("a,b;c\\d\ne\x01"), "a\\,b\\;c\\\\d\\ne");
}

// Bytes with no character boundary for a whole line (continuation bytes
// only) are folded where the room ends: the fold once never ended on them.
TEST(IcsLines, FoldEndsOnBytesThatAreNotUtf8) {
    const std::string line(160, '\x80');
    const std::string folded = ics_fold(line);
    // The first line takes 75 bytes. Later ones spend one on the blank and take 74, so the 160
    // bytes split into 75, 74 and 11.
    EXPECT_EQ(folded, line.substr(0, 75) + "\r\n " + line.substr(75, 74) + "\r\n " + line.substr(149) + "\r\n");
}

// Writes the date in the form the JSON output uses, so that the two can be compared as strings.
std::string ical_date(icaltimetype time) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
    return text;
}

// The calendar is read through libical and set against the JSON of the same range, event i against
// day i. Both formats must therefore list the days in the same order.
TEST(BatchFormats, CalendarImportsWithEveryDayFoldedAndEscapedIntact) {
    // The name holds a comma, quotes, a semicolon and a backslash, and is long enough to push the
    // summary over 75 bytes. Both escaping and folding must be undone before the summary can match
    // it.
    const std::string name = "Ivan, \"the\"; Terrible\\ of all the Russias and of many other long names";
    const std::vector<std::string> person = {"--birth", "1943-03-09", "--start", "1972-07-11", "--today", "2026-12-22"};
    auto critical = [&](std::vector<std::string> more) {
        more.insert(more.begin(), person.begin(), person.end());
        more.insert(more.begin(), "critical");
        return run_zorvantic(more);
    };
    const command_result ics = critical({"--format", "ics", "--name", name});
    const command_result json = critical({"--format", "json"});
    ASSERT_EQ(ics.status, 0) << ics.err;
    // Looks at the byte before each line feed. Stepping at by one after each hit moves the search
    // on; without it the same line feed would be found forever.
    for (std::size_t at = 0; (at = ics.out.find('\n', at)) != std::string::npos; ++at)
        ASSERT_EQ(ics.out[at - 1], '\r') << "a line not ended by CR LF";

    icalcomponent* calendar = icalparser_parse_string(ics.out.c_str());
    ASSERT_NE(calendar, nullptr);
    const nlohmann::json days = nlohmann::json::parse(json.out);
    ASSERT_EQ(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT), static_cast<int>(days.size()));
    std::size_t i = 0;
    std::map<std::string, int> uids;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++i) {
        // Stops the test before days[i] is read past its end.
        ASSERT_LT(i, days.size());
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const icaltimetype end = icalcomponent_get_dtend(event);
        EXPECT_TRUE(start.is_date);
        EXPECT_EQ(ical_date(start), days[i]["date"]);
        icaltimetype next = start;
        // DTEND of an all-day event is the day after it, not its last day. icaltime_adjust carries
        // over month and year ends, so an event on the 31st ends on the 1st.
        icaltime_adjust(&next, 1, 0, 0, 0);
        EXPECT_EQ(ical_date(end), ical_date(next));
        // The stamp comes from --today rather than the clock, which keeps the output repeatable.
        EXPECT_EQ(ical_date(icalcomponent_get_dtstamp(event)), "2026-12-22");
        const std::string summary = icalcomponent_get_summary(event);
        EXPECT_EQ(summary.rfind("Критический день (" + name + "): ", 0), 0u) << summary;
        const bool physical = std::find(days[i]["critical"].begin(), days[i]["critical"].end(), "physical") !=
                              days[i]["critical"].end();
        EXPECT_EQ(summary.find("физический") != std::string::npos, physical) << summary;
        // Counts each UID in a map. A UID used twice would leave fewer keys than there are days.
        ++uids[icalcomponent_get_uid(event)];
    }
    EXPECT_EQ(uids.size(), days.size()) << "UIDs must differ from day to day";
    // The map is sorted, so this looks at the smallest UID; it starts with the birth date.
    EXPECT_EQ(uids.begin()->first.rfind("19430309-", 0), 0u);
    icalcomponent_free(calendar);

    // A name of blanks alone names nobody in the summary.
    const command_result blank = critical({"--format", "ics", "--name", "   "});
    ASSERT_EQ(blank.status, 0) << blank.err;
    EXPECT_EQ(blank.out.find("()"), std::string::npos);
    EXPECT_NE(blank.out.find("SUMMARY:Критический день: "), std::string::npos);

    // The same days give the same UIDs, whatever today is.
    const command_result later = run_zorvantic({"critical", "--birth", "1943-03-09", "--start", "1972-07-11",
                                                "--today", "2030-01-01", "--format", "ics", "--name", name});
    // The UID is made of the birth date and the critical day. A calendar exported on another day
    // thus names the same event by the same UID, as the run with a later --today shows.
    EXPECT_NE(later.out.find("UID:19430309-19720712@zorvantic\r\n"), std::string::npos);
    EXPECT_NE(ics.out.find("UID:19430309-19720712@zorvantic\r\n"), std::string::npos);
}

// gcal's biorhythm text for every day of a year: "Emo=-100%@ Int=-100%@ Phy=-027%+".
std::map<std::string, std::vector<int>> gcal_values(const std::string& birth_basic, int year, bool& ran) {
    // The map goes from a yyyy-mm-dd date to the three percentages. It stays empty when gcal
    // cannot be run.
    std::map<std::string, std::vector<int>> by_date;
    const std::string dir = scratch_directory("gcal");
    std::FILE* rc = std::fopen((dir + "/bio.rc").c_str(), "w");
    // printf turns the doubled percent sign into a single one in the file.
    std::fprintf(rc, "0*d1#999 %%,%s\n", birth_basic.c_str());
    std::fclose(rc);
    // German order, English names: "Sa,   1 Jan 1972: 0! 0+ 0- , Emo=...".
    const std::string command = "LC_ALL=C gcal --highlighting=no -f '" + dir + "/bio.rc' --date-format=DE -cy %" + std::to_string(year) + " 2>/dev/null";
    std::FILE* out = ::popen(command.c_str(), "r");
    // popen starts a shell, so it succeeds even where gcal is missing. That case shows only later,
    // in the exit status and the empty map.
    ran = out != nullptr;
    if (!ran) return by_date;
    // Three letters a month let the position give the number: "Mar" is found at offset 6, and 6 /
    // 3 + 1 is 3.
    constexpr const char* MONTHS = "JanFebMarAprMayJunJulAugSepOctNovDec";
    char line[512];
    while (std::fgets(line, sizeof line, out) != nullptr) {
        int day = 0;
        char month[4] = {};
        int in_year = 0;
        int emotional = 0;
        int intellectual = 0;
        int physical = 0;
        const char* values = std::strstr(line, "Emo=");
        // Lines without biorhythm values, such as headings, are passed over. The weekday at the
        // front is read and thrown away, and day, month and year must all be found.
        if (values == nullptr || std::sscanf(line, "%*s %d %3s %d", &day, month, &in_year) != 3) continue;
        // The %*c swallows the mark after each percent sign without storing it. The sample line
        // gives -100, -100 and -27: %d reads "-027" as decimal in spite of its leading zero.
        if (std::sscanf(values, "Emo=%d%%%*c Int=%d%%%*c Phy=%d%%", &emotional, &intellectual, &physical) != 3) continue;
        const char* found = std::strstr(MONTHS, month);
        if (found == nullptr) continue;
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", in_year, static_cast<int>((found - MONTHS) / 3 + 1), day);
        // gcal prints the emotional value first and the physical last. They are stored as
        // physical, emotional, intellectual, the order the comparisons use.
        by_date[date] = {physical, emotional, intellectual};
    }
    // A run counts only if the command ended with status 0 and at least one line was understood;
    // otherwise the caller skips its test.
    ran = ::pclose(out) == 0 && !by_date.empty();
    std::system(("rm -rf '" + dir + "'").c_str());
    return by_date;
}

// Holds the program's JSON against gcal for a year of each person, and its text table against the
// same JSON, so a wrong value in either format shows.
TEST(BatchFormats, ValuesAreTheOnesGcalPrints) {
    struct case_ {
        const char* birth;
        const char* birth_basic;
        int year;
    };
    // Each person comes with the birth date in both notations, dashed for this program and plain
    // digits for gcal. The two must name the same day.
    for (const case_& c : {case_{"1943-03-09", "19430309", 1972}, case_{"1990-01-01", "19900101", 2026},
                           case_{"1800-01-03", "18000103", 1801}}) {
        SCOPED_TRACE(c.birth);
        bool ran = false;
        const auto expected = gcal_values(c.birth_basic, c.year, ran);
        // Without a usable gcal there is nothing to compare with, so the whole test is skipped
        // rather than failed.
        if (!ran) GTEST_SKIP() << "gcal is not installed";
        const command_result values = run_zorvantic({"values", "--birth", c.birth, "--start",
                                                     std::to_string(c.year) + "-01-01", "--days", "365",
                                                     "--format", "json", "--today", "2026-12-31"});
        ASSERT_EQ(values.status, 0) << values.err;
        const nlohmann::json days = nlohmann::json::parse(values.out);
        // For the leap year 1972 the 365 days end on 30 December; for the other two years they
        // cover the whole year.
        ASSERT_EQ(days.size(), 365u);
        // The text table carries the same numbers, under its heading.
        const command_result text = run_zorvantic({"values", "--birth", c.birth, "--start",
                                                   std::to_string(c.year) + "-01-01", "--days", "365"});
        std::istringstream lines(text.out);
        std::string line;
        // The heading is taken off first, so that the loop below starts on the first day's line.
        // It is in Russian because no language is asked for.
        std::getline(lines, line);
        EXPECT_EQ(line, "День                Дней   Физ   Эмо   Инт  Крит");
        for (const auto& day : days) {
            ASSERT_TRUE(std::getline(lines, line));
            // Reading starts at the day count, since the weekday and month before it are words
            // that would stop the number reads. For 11 July 1972 what remains starts "10717 -27
            // -100 -100".
            std::istringstream fields(line.substr(line.find(std::to_string(day["days_from_birth"].get<int>()))));
            int count = 0;
            std::vector<int> percents(3);
            fields >> count >> percents[0] >> percents[1] >> percents[2];
            EXPECT_EQ(percents, (std::vector<int>{day["physical"], day["emotional"], day["intellectual"]})) << line;
        }
        for (const auto& day : days) {
            const auto found = expected.find(day["date"].get<std::string>());
            // The date must be there before its iterator is followed in the next check.
            ASSERT_NE(found, expected.end()) << day["date"];
            EXPECT_EQ((std::vector<int>{day["physical"], day["emotional"], day["intellectual"]}), found->second)
                << day.dump();
        }
    }
}

}  // namespace

namespace {

// 5 January 2027 is an emotional critical day of someone born on 9 March
// 1943: a calendar of that one day holds one event.
const std::vector<std::string> ONE_CRITICAL_DAY = {"critical", "--birth", "1943-03-09", "--start", "2027-01-05",
                                                   "--days", "1", "--today", "2027-01-02", "--format", "ics"};

// One --alarm value with what must come of it: the duration written in TRIGGER, and the moment it
// gives for the event on 5 January 2027.
struct alarm_case {
    const char* when;
    const char* trigger;
    int rings[5];  // year, month, day, hour, minute, in the calendar's local time
};

}  // namespace

// Each --alarm becomes one VALARM whose TRIGGER counts from the all-day
// event's start, and libical, computing the ring time from it, lands on
// the day and the local time asked for.
TEST(CalendarAlarms, EachAlarmRingsWhenAsked) {
    // The trigger is the days back plus the time of day. "-7d09:00" is 168 hours back and 9
    // forward, 159 hours before the start: 6 days and 15 hours. "-365d23:59" likewise leaves 364
    // days and one minute. Midnight on the day itself is the zero duration PT0S.
    const alarm_case cases[] = {
        {"08:00", "PT8H", {2027, 1, 5, 8, 0}},
        {"8:30", "PT8H30M", {2027, 1, 5, 8, 30}},
        {"00:00", "PT0S", {2027, 1, 5, 0, 0}},
        {"23:59", "PT23H59M", {2027, 1, 5, 23, 59}},
        {"-1d20:00", "-PT4H", {2027, 1, 4, 20, 0}},
        {"-1d00:00", "-P1D", {2027, 1, 4, 0, 0}},
        {"-7d09:00", "-P6DT15H", {2026, 12, 29, 9, 0}},
        {"-365d23:59", "-P364DT1M", {2026, 1, 5, 23, 59}},
    };
    std::vector<std::string> arguments = ONE_CRITICAL_DAY;
    // All the alarms go into a single run, and so into a single event. The loop below matches them
    // by position, which also holds the program to the order of its options.
    for (const alarm_case& alarm : cases) arguments.insert(arguments.end(), {"--alarm", alarm.when});
    const command_result ics = run_zorvantic(arguments);
    ASSERT_EQ(ics.status, 0) << ics.err;
    SCOPED_TRACE(ics.out);
    expect_calendar_imports(ics.out, 1);

    icalcomponent* calendar = icalparser_parse_string(ics.out.c_str());
    ASSERT_NE(calendar, nullptr);
    icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    ASSERT_NE(event, nullptr);
    const icaltimetype start = icalcomponent_get_dtstart(event);
    ASSERT_TRUE(start.is_date);
    const std::string summary = icalcomponent_get_summary(event);
    std::size_t index = 0;
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm != nullptr;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT), ++index) {
        // A surplus alarm must stop the test here, before it is looked up past the end of cases.
        ASSERT_LT(index, std::size(cases));
        const alarm_case& wanted = cases[index];
        SCOPED_TRACE(wanted.when);
        icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(icalproperty_get_action(action), ICAL_ACTION_DISPLAY);
        icalproperty* description = icalcomponent_get_first_property(alarm, ICAL_DESCRIPTION_PROPERTY);
        ASSERT_NE(description, nullptr);
        // A display alarm carries a text to show, and it must be the event's own summary.
        EXPECT_EQ(icalproperty_get_description(description), summary);
        icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        ASSERT_NE(trigger, nullptr);
        EXPECT_STREQ(icalproperty_get_value_as_string(trigger), wanted.trigger);
        // The start as a local midnight, the trigger's duration added.
        icaltimetype midnight = start;
        // The event starts on a date with no clock time. Clearing the flag makes it a date and
        // time at 00:00, to which hours and minutes can be added.
        midnight.is_date = 0;
        // For "-1d20:00" the duration is minus 4 hours: midnight on 5 January goes back to 20:00
        // on the 4th.
        const icaltimetype rings = icaltime_add(midnight, icalproperty_get_trigger(trigger).duration);
        EXPECT_EQ((std::vector<int>{rings.year, rings.month, rings.day, rings.hour, rings.minute}),
                  std::vector<int>(std::begin(wanted.rings), std::end(wanted.rings)));
    }
    // The loop would pass with alarms missing, so the number seen must match the number asked for.
    EXPECT_EQ(index, std::size(cases));
    icalcomponent_free(calendar);

    // Every event of a longer calendar carries them, and it still imports.
    std::vector<std::string> year = {"critical", "--birth", "1943-03-09", "--start", "2027-01-01", "--days", "365",
                                     "--format", "ics", "--alarm", "-1d20:00", "--alarm", "08:00"};
    const command_result long_calendar = run_zorvantic(year);
    ASSERT_EQ(long_calendar.status, 0) << long_calendar.err;
    // Counts occurrences in the raw text, going on one byte after each hit. The name what must be
    // a whole BEGIN line to count components and not their ends.
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = long_calendar.out.find(what); at != std::string::npos;
             at = long_calendar.out.find(what, at + 1))
            ++n;
        return n;
    };
    // Two --alarm options were given, so each event must hold two alarms.
    EXPECT_EQ(count("BEGIN:VALARM"), 2 * count("BEGIN:VEVENT"));
    expect_calendar_imports(long_calendar.out, static_cast<int>(count("BEGIN:VEVENT")));
}

// Each value is tried alone on an otherwise valid command, so the refusal can only come from the
// alarm. It must give status 2, nothing on standard output and a single line of error.
TEST(CalendarAlarms, MalformedOrOutOfRangeValuesAreRefused) {
    // Among these are an hour of 25 and a minute of 60, zero days and 366 days where 365 is still
    // accepted, a time without its colon, days without a time, a missing or wrong sign, stray
    // characters at either end, and a day count padded to four digits.
    for (const char* when : {"25:00", "-0d", "-0d08:00", "-400d08:00", "-366d08:00", "08:60", "8", "0800", "-1d",
                             "1d08:00", "-1d08:00x", "+1d08:00", "-1h08:00", "", " 08:00", "-d08:00", "-0001d08:00"}) {
        SCOPED_TRACE(when);
        std::vector<std::string> arguments = ONE_CRITICAL_DAY;
        arguments.insert(arguments.end(), {"--alarm", when});
        const command_result refused = run_zorvantic(arguments);
        EXPECT_EQ(refused.status, 2);
        EXPECT_TRUE(refused.out.empty());
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
        EXPECT_NE(refused.err.find("--alarm wants"), std::string::npos) << refused.err;
    }
    // An alarm only a calendar can ring.
    const command_result text = run_zorvantic({"critical", "--birth", "1943-03-09", "--alarm", "08:00"});
    EXPECT_EQ(text.status, 2);
    EXPECT_NE(text.err.find("--alarm is for critical --format ics"), std::string::npos) << text.err;
}
