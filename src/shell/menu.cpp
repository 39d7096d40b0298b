#include "shell/menu.h"

#include "charts/chart.h"
#include "charts/compatibility.h"
#include "console/cp866.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/screen_setup.h"
#include "help/help_viewer.h"
#include "lists/critical_days.h"
#include "lists/next_triple.h"
#include "person/change_person.h"
#include "person/start_date.h"

namespace {

constexpr std::int16_t FIRST_ENTRY_ROW = 7;
constexpr std::int16_t ENTRY_COLUMN = 23;
constexpr std::uint8_t SCAN_UP = 72;
constexpr std::uint8_t SCAN_DOWN = 80;
constexpr std::uint8_t KEY_ENTER = 13;

constexpr auto KEY_HINT = CP866(" ↑, ↓ или номер - перемещ., ◄╝ -выбор   ");
constexpr auto EXIT_QUESTION = CP866("ВЫ  УВЕРЕНЫ (Y или N) ?");

constexpr cp866::text<33> ENTRY_TEXTS[MENU_ENTRIES] = {
    cp866::encode_into<33>(" 1: Кривые Биоритмов            "),
    cp866::encode_into<33>(" 2: Список критических дат      "),
    cp866::encode_into<33>(" 3: Список вдвойне крит. дат    "),
    cp866::encode_into<33>(" 4: Поиск след. опасной даты    "),
    cp866::encode_into<33>(" 5: Новая начальная дата        "),
    cp866::encode_into<33>(" 6: Замена персональных данных  "),
    cp866::encode_into<33>(" 7: Тест на совместимость       "),
    cp866::encode_into<33>(" 8: П О М О Щ Ь                 "),
    cp866::encode_into<33>(" 9: ВЫХОД из программыаммы      "),
};

// Runs entries 1 to 8.
void run_entry(std::int16_t page, int index) {
    switch (index) {
        case 0: show_chart(); break;
        case 1: list_critical_days(page, 1); break;
        case 2: list_critical_days(page, 2); break;
        case 3: find_next_triple(page); break;
        case 4: set_start_date(page); break;
        case 5: change_person(page); break;
        case 6: compatibility_test(page); break;
        case 7: show_help(page); break;
        default: break;
    }
}

}  // namespace

void draw_menu(std::int16_t page, int highlighted) {
    put_text(page, TITLE_BANNER, TITLE_COLUMN, 3, ATTR_HIGHLIGHT);
    put_text(page, KEY_HINT, 19, 4, ATTR_NORMAL);
    for (int i = 0; i < MENU_ENTRIES; ++i)
        put_text(page, ENTRY_TEXTS[i], ENTRY_COLUMN, static_cast<std::int16_t>(FIRST_ENTRY_ROW + i),
                 i == highlighted ? ATTR_HIGHLIGHT : ATTR_NORMAL);
}

std::int16_t confirm_exit(std::int16_t page) {
    reset_text_screen();
    put_text(page, EXIT_QUESTION, centre_column(EXIT_QUESTION.length), 10, ATTR_BRIGHT);
    for (;;) {
        const std::uint8_t answer = read_key().character;
        if (answer == 'Y' || answer == 'y') return 1;
        if (answer == 'N' || answer == 'n') return 0;
    }
}

void run_menu(std::int16_t page) {
    int highlighted = 0;
    for (;;) {
        draw_menu(page, highlighted);
        const key_press key = read_key();
        if (key.character == 0 && key.scan == SCAN_UP) {
            highlighted = (highlighted + MENU_ENTRIES - 1) % MENU_ENTRIES;
        } else if (key.character == 0 && key.scan == SCAN_DOWN) {
            highlighted = (highlighted + 1) % MENU_ENTRIES;
        } else if (key.character >= '1' && key.character <= '9') {
            highlighted = key.character - '1';
        } else if (key.character == KEY_ENTER) {
            if (highlighted == MENU_ENTRIES - 1) {
                if (confirm_exit(page)) return;
            } else {
                run_entry(page, highlighted);
            }
            reset_text_screen();
        }
    }
}
