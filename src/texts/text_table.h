// The program's texts side by side, one column per language in the order of
// the language enum, one row per text in the order of text_id. A new
// language is one more column in every row (and its name in language.h).
//
// The UTF-8 literals become code page 866 at compile time: a character the
// code page lacks, a text longer than a screen line (79 characters), a row
// without a text in every language or out of its place fails the build.
//
// Where a text precedes what the user types or is a highlight bar, the
// translations keep its length, so the typing and the bars stand where they
// do in Russian. Texts with a slip in Russian are simply correct elsewhere.
#pragma once

#include <cstddef>

#include "console/cp866.h"
#include "texts/screen_texts.h"

inline constexpr std::size_t TEXT_CAPACITY = 80;  // a screen line and its terminator
using table_text = cp866::text<TEXT_CAPACITY>;

struct text_row {
    text_id id;
    table_text by_language[LANGUAGES];
};

template <std::size_t... N>
consteval text_row row(text_id id, const char (&... by_language)[N]) {
    static_assert(sizeof...(N) == LANGUAGES, "a text in every language");
    return {id, {cp866::encode_into<TEXT_CAPACITY>(by_language)...}};
}

inline constexpr text_row TEXT_TABLE[] = {
    // Start-up and the menu.
    row(text_id::title_banner, " Zorvantic Version 3.0 ", " Zorvantic Version 3.0 "),
    row(text_id::subtitle, "Физический, эмоциональный и интеллектуальный циклы",
        "Physical, emotional and intellectual cycles"),
    row(text_id::name_prompt, "Введите имя :    ", "Your name :      "),
    row(text_id::key_hint, " ↑, ↓ или номер - перемещ., ◄╝ -выбор   ", " ↑, ↓ or number - move, ◄╝ - select     "),
    row(text_id::menu_entry_1, " 1: Кривые Биоритмов            ", " 1: Biorhythm curves            "),
    row(text_id::menu_entry_2, " 2: Список критических дат      ", " 2: List of critical days       "),
    row(text_id::menu_entry_3, " 3: Список вдвойне крит. дат    ", " 3: List of double crit. days   "),
    row(text_id::menu_entry_4, " 4: Поиск след. опасной даты    ", " 4: Find next dangerous day     "),
    row(text_id::menu_entry_5, " 5: Новая начальная дата        ", " 5: New start date              "),
    row(text_id::menu_entry_6, " 6: Замена персональных данных  ", " 6: Change personal data        "),
    row(text_id::menu_entry_7, " 7: Тест на совместимость       ", " 7: Compatibility test          "),
    row(text_id::menu_entry_8, " 8: П О М О Щ Ь                 ", " 8: H E L P                     "),
    row(text_id::menu_entry_9, " 9: ВЫХОД из программыаммы      ", " 9: EXIT the program            "),
    row(text_id::exit_question, "ВЫ  УВЕРЕНЫ (Y или N) ?", "ARE YOU SURE (Y or N) ?"),
    row(text_id::any_key, "Любая кнопка-продолжение ", "Press any key to continue"),
    // The date prompts and their refusals.
    row(text_id::birth_prompt, "Ваш день рождения   (ДД/ММ/ГГ): ", "Your date of birth  (DD/MM/YY): "),
    row(text_id::start_prompt, "Дата начала счета :      ", "Start counting from :    "),
    row(text_id::new_start_prompt, "Введите новую дату отсчета  (DD/MM/YY): ",
        "Enter the new start date    (DD/MM/YY): "),
    row(text_id::new_birth_prompt, "Нов. дата рождения (ДД/ММ/ГГ): ", "New date of birth  (DD/MM/YY): "),
    row(text_id::second_birth_prompt, "Его(ее) дата рождения(ДД/ММ/ГГ): ", "Their date of birth  (DD/MM/YY): "),
    row(text_id::incomplete_birth, "Некорректная дата  --    (%s)", "Incomplete date  --    (%s)"),
    row(text_id::incomplete_start, "Некорректная дата   --   (%s)", "Incomplete date   --   (%s)"),
    row(text_id::incomplete_new_birth, "Некорректная дата        (%s)", "Incomplete date        (%s)"),
    row(text_id::invalid_date, "Неверная запись - (%s)", "Invalid date - (%s)"),
    row(text_id::invalid_new_birth, "Неверная запись   (%s)", "Invalid date   (%s)"),
    row(text_id::not_after_today, "Не позже, чем сегодня !!!    (%s)", "Not later than today !!!    (%s)"),
    row(text_id::not_before_birth, "Не раньше даты рождения !!! (%s)", "Not before the date of birth !!! (%s)"),
    // The person.
    row(text_id::person_name_label, "Имя  : ", "Name : "),
    row(text_id::person_birth_format, " ; Дата рождения : %s %d %s %d", " ; Date of birth : %s %d %s %d"),
    row(text_id::start_date_header, "Дата отсчета  %s %d %s %d", "Start date  %s %d %s %d"),
    row(text_id::new_name_prompt, "Новое имя :     ", "New name :      "),
    // The lists.
    row(text_id::span_heading_format, "Критические за%d   дней с  %s %d %s %d", "Critical days in %d days from %s %d %s %d"),
    row(text_id::double_heading, "Вдвойне и Втройне критические  ", "Doubly and triply critical days  "),
    row(text_id::work_indicator, " Работа  ", " Working "),
    row(text_id::physical_marker, "ф", "p"),
    row(text_id::emotional_marker, "э", "e"),
    row(text_id::intellectual_marker, "и", "i"),
    row(text_id::search_heading_format, "Дата следущей опасной точки после  %s %d %s %d",
        "Date of the next dangerous point after %s %d %s %d"),
    // The chart and the compatibility test.
    row(text_id::chart_header_format, "Графики для    %d   дней с  %s %d %s %d", "Charts for %d days from %s %d %s %d"),
    row(text_id::one_critical_letter, "Т", "C"),
    row(text_id::two_critical_letter, "Д", "D"),
    row(text_id::three_critical_letter, "К", "T"),
    row(text_id::physical_label, "Физ", "Phy"),
    row(text_id::emotional_label, "Эмо", "Emo"),
    row(text_id::intellectual_label, "Инт", "Int"),
    row(text_id::compatibility_title, "Тест совместимости", "Compatibility test"),
    row(text_id::second_name_prompt, "Второе имя ддля теста :     ", "Second name for the test :  "),
    row(text_id::names_separator, "  и  ", " and "),
    row(text_id::physical_percent_format, "Физическая совмест. :        %2d%%", "Physical compatibility :     %2d%%"),
    row(text_id::emotional_percent_format, "Эмоциональная совмест.  :    %2d%%", "Emotional compatibility :    %2d%%"),
    row(text_id::intellectual_percent_format, "Интеллектуальная совмест.  : %2d%%", "Intellectual compatibility : %2d%%"),
    // The help viewer.
    row(text_id::help_file_name, "ZORHELP.HLP", "ZORHLPEN.HLP"),
    row(text_id::help_end_footer, "Любая кнопка - возврат в меню  ", "Any key - back to the menu     "),
    row(text_id::help_more_footer, "Нажать X - возврат в меню, другая кнопка-продолж.",
        "Press X - back to the menu, another key - more"),
    row(text_id::help_missing, "Недоступна информация для помощи ", "Help information is not available "),
    row(text_id::help_missing_file_format, "   Файл  \"%s\" отсутсвтв. в текущей директории",
        "   File \"%s\" is missing from the current directory"),
    row(text_id::help_missing_key, "Любая кнопка - проолжение", "Press any key to continue"),
    // Weekdays and months.
    row(text_id::weekday_sun, "Вск", "Sun"),
    row(text_id::weekday_mon, "Пнд", "Mon"),
    row(text_id::weekday_tue, "Втр", "Tue"),
    row(text_id::weekday_wed, "Срд", "Wed"),
    row(text_id::weekday_thu, "Чтв", "Thu"),
    row(text_id::weekday_fri, "Птн", "Fri"),
    row(text_id::weekday_sat, "Сбт", "Sat"),
    row(text_id::month_jan, "Jan", "Jan"),
    row(text_id::month_feb, "Фев", "Feb"),
    row(text_id::month_mar, "Мар", "Mar"),
    row(text_id::month_apr, "Апр", "Apr"),
    row(text_id::month_may, "Май", "May"),
    row(text_id::month_jun, "Июн", "Jun"),
    row(text_id::month_jul, "Июл", "Jul"),
    row(text_id::month_aug, "Авг", "Aug"),
    row(text_id::month_sep, "Сен", "Sep"),
    row(text_id::month_oct, "Окт", "Oct"),
    row(text_id::month_nov, "Ноя", "Nov"),
    row(text_id::month_dec, "Дек", "Dec"),
    // The commands.
    row(text_id::values_heading, "День                Дней   Физ   Эмо   Инт  Крит",
        "Day                 Days   Phy   Emo   Int  Crit"),
    row(text_id::triple_heading, "День             Дней от начала", "Day              Days from start"),
    row(text_id::critical_day_summary, "Критический день", "Critical day"),
    row(text_id::physical_name, "физический", "physical"),
    row(text_id::emotional_name, "эмоциональный", "emotional"),
    row(text_id::intellectual_name, "интеллектуальный", "intellectual"),
};

// Each row in the place of its text, none missing, none empty.
consteval bool table_is_complete() {
    if (sizeof TEXT_TABLE / sizeof TEXT_TABLE[0] != static_cast<std::size_t>(TEXT_COUNT)) return false;
    for (int i = 0; i < TEXT_COUNT; ++i) {
        if (static_cast<int>(TEXT_TABLE[i].id) != i) return false;
        for (const table_text& text : TEXT_TABLE[i].by_language)
            if (text.length == 0) return false;
    }
    return true;
}
static_assert(table_is_complete(), "every text, in the order of text_id, in every language");
