// The date scanner against the C library's own "%d/%d/%d": on any line the
// two read the same number of fields and the same values, fields not
// reached are not written, and a number past 16 bits is flagged, never
// wrapped into a valid field.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialog/date_scan.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A typed line holds at most 79 characters and ends at its terminator.
    const std::string line(reinterpret_cast<const char*>(data), size < 79 ? size : 79);
    const char* text = line.c_str();

    constexpr std::int16_t UNTOUCHED = -12345;
    scanned_date scanned = {UNTOUCHED, UNTOUCHED, UNTOUCHED, false};
    const int count = scan_date(text, scanned);

    int day = UNTOUCHED, month = UNTOUCHED, year = UNTOUCHED;
    // The library's %d on a number past int is undefined (glibc wraps or
    // clamps it); that changes the count of fields read, never.
    const int library_count = std::sscanf(text, "%d/%d/%d", &day, &month, &year);
    FUZZ_CHECK(count == library_count, "'%s': %d fields, the library reads %d", text, count, library_count);
    FUZZ_CHECK(count >= SCAN_END_OF_INPUT && count <= 3, "count %d", count);

    for (int k = count < 0 ? 0 : count; k < 3; ++k)
        FUZZ_CHECK((k == 0 ? scanned.day : k == 1 ? scanned.month : scanned.year) == UNTOUCHED,
                   "'%s': field %d not reached but written", text, k);

    // With no run of ten digits or more the library's numbers are exact, so
    // the values and the out-of-range flag can be held against them.
    int run = 0, longest_run = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        run = *p >= '0' && *p <= '9' ? run + 1 : 0;
        if (run > longest_run) longest_run = run;
    }
    if (longest_run >= 10 || count <= 0) return 0;
    const int library[3] = {day, month, year};
    const std::int16_t ours[3] = {scanned.day, scanned.month, scanned.year};
    bool all_fit = true;
    for (int k = 0; k < count; ++k) all_fit = all_fit && library[k] >= INT16_MIN && library[k] <= INT16_MAX;
    FUZZ_CHECK(scanned.out_of_range == !all_fit, "'%s': out of range %d, but the numbers fit: %d", text,
               scanned.out_of_range, all_fit);
    if (all_fit)
        for (int k = 0; k < count; ++k)
            FUZZ_CHECK(ours[k] == library[k], "'%s': field %d is %d, not %d", text, k, ours[k], library[k]);
    return 0;
}
