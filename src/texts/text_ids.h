// The names of the program's texts, what each is for, and the form a text
// is handed out in: apart from the table that holds them and the functions
// that hand them out, so that both can use them.
#pragma once

#include <cstdint>

enum class text_id : std::uint8_t {
    // Start-up and the menu.
    title_banner,
    subtitle,
    name_prompt,
    key_hint,
    menu_entry_1,
    menu_entry_2,
    menu_entry_3,
    menu_entry_4,
    menu_entry_5,
    menu_entry_6,
    menu_entry_7,
    menu_entry_8,
    menu_entry_9,
    exit_question,
    any_key,
    // The date prompts and their refusals.
    birth_prompt,
    start_prompt,
    new_start_prompt,
    new_birth_prompt,
    second_birth_prompt,
    incomplete_birth,
    incomplete_start,
    incomplete_new_birth,
    invalid_date,
    invalid_new_birth,
    not_after_today,
    not_before_birth,
    // The person: the header line of the lists, entries 5 and 6.
    person_name_label,
    person_birth_format,
    start_date_header,
    new_name_prompt,
    // The lists and the search for the next triple-critical day.
    span_heading_format,
    double_heading,
    work_indicator,
    physical_marker,
    emotional_marker,
    intellectual_marker,
    search_heading_format,
    // The chart and the compatibility test.
    chart_header_format,
    one_critical_letter,
    two_critical_letter,
    three_critical_letter,
    physical_label,
    emotional_label,
    intellectual_label,
    compatibility_title,
    second_name_prompt,
    names_separator,
    physical_percent_format,
    emotional_percent_format,
    intellectual_percent_format,
    // The help viewer.
    help_file_name,
    help_end_footer,
    help_more_footer,
    help_missing,
    help_missing_file_format,
    help_missing_key,
    // Names in dates: weekdays from Sunday, months from January.
    weekday_sun,
    weekday_mon,
    weekday_tue,
    weekday_wed,
    weekday_thu,
    weekday_fri,
    weekday_sat,
    month_jan,
    month_feb,
    month_mar,
    month_apr,
    month_may,
    month_jun,
    month_jul,
    month_aug,
    month_sep,
    month_oct,
    month_nov,
    month_dec,
    // The commands' own: the values and triple tables' headings and the
    // calendar's event summary with the cycles' names.
    values_heading,
    triple_heading,
    critical_day_summary,
    physical_name,
    emotional_name,
    intellectual_name,
    // remind's lines: "Tomorrow, Tue 5 Jan 2027: physical and emotional
    // cycles critical (Ivan)", the cycles named as the sentence wants them.
    remind_today,
    remind_tomorrow,
    remind_in_days_format,
    remind_one_cycle_format,
    remind_cycles_format,
    remind_last_separator,
    physical_in_sentence,
    emotional_in_sentence,
    intellectual_in_sentence,
};

inline constexpr int TEXT_COUNT = static_cast<int>(text_id::intellectual_in_sentence) + 1;

// A code page 866 text with its length in bytes.
struct screen_text {
    const char* bytes;
    std::int16_t length;

    constexpr const char* c_str() const { return bytes; }
    constexpr operator const char*() const { return bytes; }
};
