#include "web/tap_targets.h"

#include <string_view>

#include "texts/screen_texts.h"

namespace {

// Whether the row shows the text, its blanks at either end aside.
bool row_shows(const screen_model& screen, int row, screen_text text) {
    std::string_view wanted(text.bytes, static_cast<std::size_t>(text.length));
    while (!wanted.empty() && wanted.front() == ' ') wanted.remove_prefix(1);
    while (!wanted.empty() && wanted.back() == ' ') wanted.remove_suffix(1);
    if (wanted.empty()) return false;
    const std::string_view line(reinterpret_cast<const char*>(screen.chars[row]), TEXT_COLUMNS);
    return line.find(wanted) != std::string_view::npos;
}

}  // namespace

std::string tap_targets(const screen_model& screen, language speaks) {
    std::string targets(TEXT_ROWS, TAP_NOTHING);
    // The menu: every entry on a row of its own.
    int entries_found = 0;
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (int k = 0; k < 9; ++k)
            if (row_shows(screen, row, text_in(text_id::menu_entry_1, k, speaks))) {
                targets[static_cast<std::size_t>(row)] = static_cast<char>('1' + k);
                ++entries_found;
                break;
            }
    if (entries_found == 9) return targets;
    targets.assign(TEXT_ROWS, TAP_NOTHING);
    // A screen that waits for any key says so on one of its rows.
    for (int row = 0; row < TEXT_ROWS; ++row)
        for (const text_id any : {text_id::any_key, text_id::help_more_footer, text_id::help_end_footer,
                                  text_id::help_missing_key})
            if (row_shows(screen, row, text_in(any, speaks))) return std::string(TEXT_ROWS, TAP_ANY_KEY);
    return targets;
}
