#include "lists/critical_days.h"

#include "console/platform.h"
#include "dialog/any_key_line.h"
#include "lists/critical_day_table.h"
#include "lists/critical_days_screen.h"

namespace {

struct list_kind {
    std::int16_t span;          // days walked from the start date, which is the first
    std::int16_t min_critical;  // cycles that must be critical on a listed day
};

// By list_type: 1, every critical day; 2, the doubly and triply critical ones.
constexpr list_kind LIST_KINDS[3] = {{0, 0}, {200, 1}, {2000, 2}};

}  // namespace

void list_critical_days(machine& m, std::int16_t page, list_type type) {
    if (type != list_type::critical_days && type != list_type::doubly_critical_days) return;
    const list_kind kind = LIST_KINDS[static_cast<int>(type)];
    const day_walk first = walk_from(m.person.birth, m.person.start, m.person.start_wday);
    begin_list_screen(m, page, type);

    // The walk draws nothing; the long list's indicator stays up while it runs.
    critical_day_table table;
    collect_critical_days(first, kind.span, kind.min_critical, table);

    if (type == list_type::doubly_critical_days) erase_work_indicator(m, page);
    draw_list_entries(m, page, table);
    // The closing line always goes to page 0, whatever page the screen is on.
    show_any_key_line(m, 0);
    read_key(m);
}
