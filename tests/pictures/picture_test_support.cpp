/*
 * Runs the real chart code on a scripted console until its keys run out, then returns a copy of
 * the graphics screen recorded at the latest wait, since the console ends with the function.
 */
#include "pictures/picture_test_support.h"

#include "charts/chart.h"
#include "charts/compatibility.h"
#include "support/person_setup.h"
#include "support/scripted_console.h"

namespace {

// Searched from the newest wait back; if none was in graphics mode, the first recorded screen is
// returned.
const screen_model& last_graphics_screen(const scripted_console& console) {
    for (auto it = console.screens_at_waits().rbegin(); it != console.screens_at_waits().rend(); ++it)
        if (it->mode == GRAPHICS_MODE) return *it;
    return console.screens_at_waits().front();
}

}  // namespace

screen_model chart_screen() {
    scripted_console console("x");
    fill_person(console.m, "Ivan", checked_date(9, 3, 1943), checked_date(22, 12, 2026));
    run_until_keys_run_out([&] { show_chart(console.m); });
    return last_graphics_screen(console);
}

screen_model compatibility_chart_screen() {
    scripted_console console("Maria\n17/6/51\nxx");
    fill_person(console.m, "Ivan", checked_date(9, 3, 1943), checked_date(22, 12, 2026));
    run_until_keys_run_out([&] { compatibility_test(console.m, 0); });
    return last_graphics_screen(console);
}
