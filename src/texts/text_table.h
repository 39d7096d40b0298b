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
//
// The English column is written as an English speaker would write it, not
// word for word, within those lengths:
// - Prompts end in a colon with no blank before it; the blanks that keep
//   the typing in the Russian column come after the colon. The name
//   prompts and the date prompts keep their lengths for that reason, the
//   key hint and the menu entries for the menu's bars and colours, the
//   exit question (centred, asked in the menu's colours) for the same.
// - The menu and the headings name the lists as the help does: critical
//   days, doubly critical days, the next triply critical day (the Russian
//   "dangerous" reads as a threat in English), found from the start date
//   on, the start date included. The start date prompt shows the form of
//   a date as the other date prompts do.
// - A date refused for its form ("abc", "1.2.1990", an empty line where no
//   date is implied) says how to type one; one refused as no real day of
//   the range says it is not a valid date; the other two refusals say
//   which rule the date breaks, in a sentence. The Russian exclamation
//   marks are left out.
// - The person's line reads "Name: Ivan, born Mon 1 Jan 1990".
// - The second name of the compatibility test is asked as the second
//   person's name (a second name reads as a surname).
// - The compatibility lines are a small table: each label, then its
//   percentage in one column, with no colon that could fail to line up.
// - The chart is one chart; its bars' legend on the left is the number of
//   critical cycles (1, 2, 3) in place of letters, and the header says so.
// - The help's footers say "any other key" where X has a meaning of its own.
#pragma once

#include <cstddef>

#include "console/cp866.h"
#include "texts/language.h"
#include "texts/text_ids.h"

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
    row(text_id::name_prompt, "Введите имя :    ", "Your name:       "),
    row(text_id::key_hint, " ↑, ↓ или номер - перемещ., ◄╝ -выбор   ", " ↑, ↓ or a digit to move, ◄╝ to choose  "),
    row(text_id::menu_entry_1, " 1: Кривые Биоритмов            ", " 1: Biorhythm chart             "),
    row(text_id::menu_entry_2, " 2: Список критических дат      ", " 2: Critical days               "),
    row(text_id::menu_entry_3, " 3: Список вдвойне крит. дат    ", " 3: Doubly critical days        "),
    row(text_id::menu_entry_4, " 4: Поиск след. опасной даты    ", " 4: Next triply critical day    "),
    row(text_id::menu_entry_5, " 5: Новая начальная дата        ", " 5: New start date              "),
    row(text_id::menu_entry_6, " 6: Замена персональных данных  ", " 6: Change personal details     "),
    row(text_id::menu_entry_7, " 7: Тест на совместимость       ", " 7: Compatibility test          "),
    row(text_id::menu_entry_8, " 8: П О М О Щ Ь                 ", " 8: H E L P                     "),
    row(text_id::menu_entry_9, " 9: ВЫХОД из программыаммы      ", " 9: EXIT the program            "),
    row(text_id::exit_question, "ВЫ  УВЕРЕНЫ (Y или N) ?", "Quit the program? (Y/N)"),
    row(text_id::any_key, "Любая кнопка-продолжение ", "Press any key to continue"),
    // The date prompts and their refusals.
    row(text_id::birth_prompt, "Ваш день рождения   (ДД/ММ/ГГ): ", "Your date of birth (DD/MM/YY):  "),
    row(text_id::start_prompt, "Дата начала счета :      ", "Start date (DD/MM/YY):   "),
    row(text_id::new_start_prompt, "Введите новую дату отсчета  (DD/MM/YY): ",
        "Enter the new start date (DD/MM/YY):    "),
    row(text_id::new_birth_prompt, "Нов. дата рождения (ДД/ММ/ГГ): ", "New date of birth (DD/MM/YY):  "),
    row(text_id::second_birth_prompt, "Его(ее) дата рождения(ДД/ММ/ГГ): ", "Their date of birth (DD/MM/YY):  "),
    row(text_id::incomplete_birth, "Некорректная дата  --    (%s)", "Type the date as DD/MM/YY or DD/MM/YYYY  (%s)"),
    row(text_id::incomplete_start, "Некорректная дата   --   (%s)", "Type the date as DD/MM/YY or DD/MM/YYYY  (%s)"),
    row(text_id::incomplete_new_birth, "Некорректная дата        (%s)", "Type the date as DD/MM/YY or DD/MM/YYYY  (%s)"),
    row(text_id::invalid_date, "Неверная запись - (%s)", "Not a valid date  (%s)"),
    row(text_id::invalid_new_birth, "Неверная запись   (%s)", "Not a valid date  (%s)"),
    row(text_id::not_after_today, "Не позже, чем сегодня !!!    (%s)", "The date of birth cannot be after today  (%s)"),
    row(text_id::not_before_birth, "Не раньше даты рождения !!! (%s)", "The start date cannot be before the date of birth  (%s)"),
    // The person.
    row(text_id::person_name_label, "Имя  : ", "Name: "),
    row(text_id::person_birth_format, " ; Дата рождения : %s %d %s %d", ", born %s %d %s %d"),
    row(text_id::start_date_header, "Дата отсчета  %s %d %s %d", "Start date: %s %d %s %d"),
    row(text_id::new_name_prompt, "Новое имя :     ", "New name:       "),
    // The lists.
    row(text_id::span_heading_format, "Критические за%d   дней с  %s %d %s %d", "Critical days in the %d days from %s %d %s %d"),
    row(text_id::double_heading, "Вдвойне и Втройне критические  ", "Doubly and triply critical days  "),
    row(text_id::work_indicator, " Работа  ", " Working "),
    row(text_id::physical_marker, "ф", "p"),
    row(text_id::emotional_marker, "э", "e"),
    row(text_id::intellectual_marker, "и", "i"),
    row(text_id::search_heading_format, "Дата следущей опасной точки после  %s %d %s %d",
        "The next triply critical day from %s %d %s %d"),
    // The chart and the compatibility test.
    row(text_id::chart_header_format, "Графики для    %d   дней с  %s %d %s %d", "Chart of %d days from %s %d %s %d; bars: number of critical cycles"),
    row(text_id::one_critical_letter, "Т", "1"),
    row(text_id::two_critical_letter, "Д", "2"),
    row(text_id::three_critical_letter, "К", "3"),
    row(text_id::physical_label, "Физ", "Phy"),
    row(text_id::emotional_label, "Эмо", "Emo"),
    row(text_id::intellectual_label, "Инт", "Int"),
    row(text_id::compatibility_title, "Тест совместимости", "Compatibility test"),
    row(text_id::second_name_prompt, "Второе имя ддля теста :     ", "Second person's name:       "),
    row(text_id::names_separator, "  и  ", " and "),
    row(text_id::physical_percent_format, "Физическая совмест. :        %2d%%", "Physical compatibility      %3d%%"),
    row(text_id::emotional_percent_format, "Эмоциональная совмест.  :    %2d%%", "Emotional compatibility     %3d%%"),
    row(text_id::intellectual_percent_format, "Интеллектуальная совмест.  : %2d%%", "Intellectual compatibility  %3d%%"),
    // The help viewer.
    row(text_id::help_file_name, "ZORHELP.HLP", "ZORHLPEN.HLP"),
    row(text_id::help_end_footer, "Любая кнопка - возврат в меню  ", "Press any key for the menu"),
    row(text_id::help_more_footer, "Нажать X - возврат в меню, другая кнопка-продолж.",
        "Press X for the menu, any other key for the next page"),
    row(text_id::help_missing, "Недоступна информация для помощи ", "No help is available"),
    row(text_id::help_missing_file_format, "   Файл  \"%s\" отсутсвтв. в текущей директории",
        "   The file \"%s\" is not in the current directory"),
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
    row(text_id::remind_today, "Сегодня", "Today"),
    row(text_id::remind_tomorrow, "Завтра", "Tomorrow"),
    row(text_id::remind_in_days_format, "Через %d дн.", "In %d days"),
    row(text_id::remind_one_cycle_format, "критический день %s цикла", "%s cycle critical"),
    row(text_id::remind_cycles_format, "критический день %s циклов", "%s cycles critical"),
    row(text_id::remind_last_separator, " и ", " and "),
    row(text_id::physical_in_sentence, "физического", "physical"),
    row(text_id::emotional_in_sentence, "эмоционального", "emotional"),
    row(text_id::intellectual_in_sentence, "интеллектуального", "intellectual"),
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
