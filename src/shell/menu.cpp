/*
 * Draws the main menu and turns key presses into moves of a highlight or a run of the chosen
 * entry. The highlighted index, local to run_menu, is the menu's only state, and the whole menu is
 * drawn again before each key is read. An entry or the exit question takes over the screen, so the
 * text screen is reset before the menu returns.
 */
#include "shell/menu.h"

#include "charts/chart.h"
#include "charts/compatibility.h"
#include "console/key_codes.h"
#include "console/platform.h"
#include "console/text_io.h"
#include "dialog/screen_setup.h"
#include "help/help_viewer.h"
#include "lists/critical_days.h"
#include "lists/next_triple.h"
#include "person/change_person.h"
#include "person/start_date.h"
#include "texts/screen_texts.h"

namespace {

constexpr std::int16_t FIRST_ENTRY_ROW = 7;
constexpr std::int16_t ENTRY_COLUMN = 23;


// Runs entries 1 to 8.
void run_entry(machine& m, std::int16_t page, int index) {
    // The index counts from 0, so case 0 is the entry chosen with the digit 1. Index 8, the exit,
    // is handled in run_menu, because only there can the loop end.
    switch (index) {
        case 0: show_chart(m); break;
        case 1: list_critical_days(m, page, list_type::critical_days); break;
        case 2: list_critical_days(m, page, list_type::doubly_critical_days); break;
        case 3: find_next_triple(m, page); break;
        case 4: set_start_date(m, page); break;
        case 5: change_person(m, page); break;
        case 6: compatibility_test(m, page); break;
        case 7: show_help(m, page); break;
        default: break;
    }
}

}  // namespace

void draw_menu(machine& m, std::int16_t page, int highlighted) {
    put_text(m, page, text_of(m, text_id::title_banner), TITLE_COLUMN, 3, ATTR_HIGHLIGHT);
    put_text(m, page, text_of(m, text_id::key_hint), 19, 4, ATTR_NORMAL);
    // The entries take rows 7 to 15. Writing them all again with new attributes also removes the
    // old highlight, so moving it needs no clearing.
    for (int i = 0; i < MENU_ENTRIES; ++i)
        put_text(m, page, text_of(m, text_id::menu_entry_1, i), ENTRY_COLUMN, static_cast<std::int16_t>(FIRST_ENTRY_ROW + i),
                 i == highlighted ? ATTR_HIGHLIGHT : ATTR_NORMAL);
}

bool confirm_exit(machine& m, std::int16_t page) {
    reset_text_screen(m);
    const screen_text question = text_of(m, text_id::exit_question);
    put_text(m, page, question, centre_column(question.length), 10, ATTR_BRIGHT);
    for (;;) {
        const std::uint8_t answer = read_key(m).character;
        if (answer == 'Y' || answer == 'y') return true;
        if (answer == 'N' || answer == 'n') return false;
    }
}

void run_menu(machine& m, std::int16_t page) {
    int highlighted = 0;
    for (;;) {
        draw_menu(m, page, highlighted);
        const key_press key = read_key(m);
        // The character must be 0 as well, so a key that types a character is not taken for an
        // arrow by its scan code alone.
        if (key.character == 0 && key.scan == pc_keys::SCAN_UP) {
            // Adding 8 instead of subtracting 1 keeps the remainder from going negative: from 0 it
            // gives 8 % 9 = 8, the last entry.
            highlighted = (highlighted + MENU_ENTRIES - 1) % MENU_ENTRIES;
        } else if (key.character == 0 && key.scan == pc_keys::SCAN_DOWN) {
            highlighted = (highlighted + 1) % MENU_ENTRIES;
        } else if (key.character >= '1' && key.character <= '9') {
            // A digit only moves the highlight, '1' to index 0 and '9' to index 8; Enter is still
            // needed. The digit range has to match MENU_ENTRIES.
            highlighted = key.character - '1';
        } else if (key.character == pc_keys::CHAR_ENTER) {
            if (highlighted == MENU_ENTRIES - 1) {
                if (confirm_exit(m, page)) return;
            } else {
                run_entry(m, page, highlighted);
            }
            reset_text_screen(m);
        }
    }
}
