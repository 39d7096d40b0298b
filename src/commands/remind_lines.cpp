/*
 * Builds the reminder's lines by moving one walk per person through the same days together. Days
 * are the outer loop and people the inner, which fixes the order of the lines. The helpers word
 * the day, the date and the cycles, turning code page 866 texts into UTF-8.
 */
#include "commands/remind_lines.h"

#include <cstdio>

#include "calendar/date.h"
#include "formats/text_forms.h"
#include "lists/day_walk.h"
#include "texts/screen_texts.h"

namespace {

std::string text_utf8(text_id id, language speaks) { return cp866_utf8(text_in(id, speaks).c_str()); }

// "Today", "Tomorrow", "In 3 days".
std::string day_word(std::int64_t after_today, language speaks) {
    if (after_today == 0) return text_utf8(text_id::remind_today, speaks);
    if (after_today == 1) return text_utf8(text_id::remind_tomorrow, speaks);
    char line[96];
    // Formatted while still one byte a character, so a text cut at the buffer's end cannot split a
    // UTF-8 sequence.
    std::snprintf(line, sizeof line, text_in(text_id::remind_in_days_format, speaks).c_str(),
                  static_cast<int>(after_today));
    return cp866_utf8(line);
}

// "Tue 5 Jan 2027": the lists' names, the day without padding.
std::string date_words(const day_walk& day, language speaks) {
    return cp866_utf8(weekday_abbr(day.wday, speaks).c_str()) + " " + std::to_string(day.date.day) + " " +
           cp866_utf8(month_abbr(day.date.month, speaks).c_str()) + " " + std::to_string(day.date.year);
}

// "physical and emotional cycles critical".
std::string cycles_words(std::int16_t bits, language speaks) {
    std::vector<std::string> names;
    // Bit k stands for cycle k: bits 5, binary 101, name the first and the third.
    for (int k = 0; k < 3; ++k)
        if ((bits >> k) & 1) names.push_back(cp866_utf8(text_in(text_id::physical_in_sentence, k, speaks).c_str()));
    std::string joined;
    // The last separator goes before the final name only: two names have just that one, three have
    // a comma first.
    for (std::size_t i = 0; i < names.size(); ++i)
        joined += (i == 0 ? "" : i + 1 == names.size() ? text_utf8(text_id::remind_last_separator, speaks) : ", ") +
                  names[i];
    const text_id form = names.size() == 1 ? text_id::remind_one_cycle_format : text_id::remind_cycles_format;
    const std::string pattern = text_utf8(form, speaks);
    // The names are spliced in place of the two characters of %s, which both formats must
    // therefore hold.
    const std::size_t at = pattern.find("%s");
    return pattern.substr(0, at) + joined + pattern.substr(at + 2);
}

}  // namespace

std::vector<std::string> reminder_lines(const remind_request& request) {
    std::vector<std::string> lines;
    date_rec today = {request.today.day, request.today.month, request.today.year, 0, 0};
    if (date_check(today) != 0) return lines;
    // Each person's walk stands on today; one born after today has no day
    // to tell of until the birth.
    std::vector<day_walk> walks;
    for (const reminded_person& person : request.people)
        walks.push_back(walk_from(person.birth, today, weekday_of(today)));
    // Today counts as well: days = 1 makes two passes, today and tomorrow.
    for (std::int64_t after = 0; after <= request.days; ++after) {
        for (std::size_t i = 0; i < walks.size(); ++i) {
            const day_walk& day = walks[i];
            const std::int16_t bits = day.count >= 0 ? critical_bits(day.count) : 0;
            // At least one cycle, as --min is never below 1.
            if (critical_cycle_count(bits) >= request.min_critical) {
                std::string line = day_word(after, request.speaks) + ", " + date_words(day, request.speaks) + ": " +
                                   cycles_words(bits, request.speaks);
                if (!request.people[i].name.empty()) line += " (" + request.people[i].name + ")";
                lines.push_back(line);
            }
            // `day` refers to this same walk, so it moves on only after the line is built, and it
            // moves whether or not there was a line.
            walk_next_day(walks[i]);
        }
    }
    return lines;
}
