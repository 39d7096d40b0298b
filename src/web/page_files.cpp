/*
 * Makes the bytes of a file the page asks for by number. The calendar and the table are written
 * from a report filled from the person, through a sink that gathers them in a string; the screen's
 * picture needs neither.
 */
#include "web/page_files.h"

#include <algorithm>
#include <iterator>

#include "reports/reports.h"
#include "web/page_png.h"

namespace {

// Leaves the number of days unset: the caller gives each file its own.
day_report report_of(const person_rec& person, system_date today, language speaks) {
    day_report report;
    std::copy(std::begin(person.name), std::end(person.name), std::begin(report.name));
    report.birth = person.birth;
    report.start = person.start;
    report.today = today;
    report.speaks = speaks;
    return report;
}

}  // namespace

bool page_file_named(int number, page_file& file) {
    // Relies on the enum running without gaps from 1 to 3; 0 or 4 is refused and leaves the
    // caller's file as it was.
    if (number < static_cast<int>(page_file::critical_days) || number > static_cast<int>(page_file::screen))
        return false;
    file = static_cast<page_file>(number);
    return true;
}

// A birth year of 0 stands for no person yet.
bool person_given(const person_rec& person) { return person.birth.year != 0; }

offered_file make_page_file(page_file file, const person_rec& person, system_date today, language speaks,
                            const screen_model& screen) {
    if (file == page_file::screen) return {"zorvantic-screen.png", "image/png", page_screen_png(screen)};
    day_report report = report_of(person, today, speaks);
    std::string bytes;
    record_sink sink(record_text(bytes));
    if (file == page_file::critical_days) {
        report.days = DEFAULT_CRITICAL_DAYS;
        // A start past 9999-12-30 holds no calendar: it is refused before
        // anything is written, and the file is empty.
        std::string refused;
        write_critical_days_ics(report, sink, refused);
        // Finished before the return copies the string, so that nothing the sink still holds is
        // left out.
        sink.finish();
        return {"zorvantic-critical-days.ics", "text/calendar", bytes};
    }
    report.days = DEFAULT_VALUES_DAYS;
    write_values_csv(report, sink);
    sink.finish();
    return {"zorvantic-values.csv", "text/csv", bytes};
}
