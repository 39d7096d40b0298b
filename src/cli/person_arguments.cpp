/*
 * Turns the person options and the people found in the book into the dates and names of a batch
 * request. Each typed date goes through parse_date_argument, and each refusal comes back as text,
 * with an empty string for success. The order in judge_person_arguments matters: the birth date is
 * settled before the start date is held against it. A refusal stops the filling midway, so the
 * request is of use only after an empty answer.
 */
#include "cli/person_arguments.h"

#include <cstring>

#include "calendar/iso_date.h"
#include "cli/date_refusals.h"
#include "dialog/date_prompt.h"
#include "os/safe_text.h"

namespace {

// Brings today into the record that typed dates use, so that date_after can compare the two.
date_rec as_date(system_date today) {
    date_rec date = {today.day, today.month, today.year, 0, 0};
    date_check(date);
    return date;
}

std::string refuse_date(const char* option, const std::string& text) { return ::refuse_date(option, text, false); }

std::string take_name(const char* option, const std::optional<std::string>& given, line_buffer& out) {
    // Cleared first, so that a name not given reads as empty and nothing of an earlier, longer
    // name stays behind a shorter one.
    std::memset(out, 0, sizeof out);
    if (!given) return "";
    if (!name_argument_ok(*given))
        return std::string(option) + " takes at most 79 characters 32..127 (Latin letters, digits, signs), not " +
               quoted_echo(*given);
    std::memcpy(out, given->data(), given->size());
    return "";
}

}  // namespace

std::optional<date_rec> parse_date_argument(const std::string& text) {
    // The ISO form is tried ahead of the length test and the prompts' reader, which see only what
    // it did not take.
    if (const auto iso = iso_date(text)) return *iso;
    // The prompts read a line buffer: a longer argument is no typed line.
    if (text.size() > LINE_MAX_CHARS || text.find('\0') != std::string::npos) return std::nullopt;
    date_rec date = {};
    // The reader gets a C string, which ends at the first zero byte; without the test above, text
    // after such a byte would be dropped unseen.
    if (!read_typed_date(text.c_str(), date)) return std::nullopt;
    return date;
}

std::string judge_birth(const std::string& text, system_date today, date_rec& birth) {
    const auto typed = parse_date_argument(text);
    if (!typed) return refuse_date("--birth", text);
    if (date_after(*typed, as_date(today))) return "--birth must not be after today, not " + quoted_echo(text);
    // Written only once both tests have passed: on a refusal the caller's birth keeps its old
    // value.
    birth = *typed;
    return "";
}

bool name_argument_ok(const std::string& text) {
    if (text.size() > LINE_MAX_CHARS) return false;
    // Bytes are taken unsigned, so a UTF-8 letter such as "é" (195, 169) fails the upper limit. An
    // empty name passes.
    for (const unsigned char c : text)
        if (c < 32 || c > 127) return false;
    return true;
}

std::string judge_person_arguments(const options& given, system_date today_date, batch_request& request,
                                   const book_people& book) {
    const date_rec today = as_date(today_date);
    request.today = today_date;
    if (std::string error = take_name("--name", given.name, request.name); !error.empty()) return error;
    if (std::string error = take_name("--with-name", given.with_name, request.second_name); !error.empty())
        return error;

    // A birth date from the book wins over --birth, which is then not even read. It is still held
    // against today, as the book may have been written under another date.
    if (book.first_birth) {
        request.birth = *book.first_birth;
        if (date_after(request.birth, today))
            return "the birth date of " + quoted_echo(book.first) + " in the people book must not be after today, not '" +
                   iso_date_text(request.birth) + "'";
    } else {
        if (!given.birth) return "--birth is needed";
        if (std::string error = judge_birth(*given.birth, today_date, request.birth); !error.empty()) return error;
    }

    // Today stands unless --start replaces it.
    request.start = today;
    if (given.start) {
        const auto start = parse_date_argument(*given.start);
        if (!start) return refuse_date("--start", *given.start);
        if (date_after(request.birth, *start))
            return "--start must not be before the birth date, not " + quoted_echo(*given.start);
        request.start = *start;
    }

    // Reset first, so has_second is true only when this call filled second_birth. The book's date
    // again goes before the typed one, and neither is held against today.
    request.has_second = false;
    if (book.second_birth) {
        request.second_birth = *book.second_birth;
        request.has_second = true;
    } else if (given.with) {
        const auto second = parse_date_argument(*given.with);
        if (!second) return refuse_date("--with", *given.with);
        request.second_birth = *second;
        request.has_second = true;
    }

    request.command = given.command;
    request.days = given.days;
    request.min_critical = given.min_critical;
    request.format = given.format;
    request.alarms = given.alarms;
    request.png_path = given.chart_png_path;
    request.png_size = given.png_size;
    request.chart_text = given.command == batch_command::chart && given.chart_png_path.empty();
    // A width of 0 means none was given, and the request keeps the text width it came with.
    if (given.chart_width > 0) request.text_width = given.chart_width;
    return "";
}
