#include "web/page_host.h"

#include "raster/monitor_frame.h"
#include "web/page_bridge.h"

page_host::page_host(std::optional<system_date> fixed_today) : fixed_today_(fixed_today), frame_(MONITOR_FRAME_BYTES) {}

key_press page_host::wait_key(const screen_model& screen) {
    show(screen);
    return next_key_from_page();
}

system_date page_host::today() { return fixed_today_ ? *fixed_today_ : browser_today(); }

void page_host::show(const screen_model& screen) {
    monitor_frame_rgba(screen, frame_.data());
    show_frame_on_page(frame_.data(), MONITOR_WIDTH, MONITOR_HEIGHT);
}
