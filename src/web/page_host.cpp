#include "web/page_host.h"

#include "raster/monitor_frame.h"
#include "web/page_bridge.h"
#include "web/reader_text.h"
#include "web/tap_targets.h"

page_host::page_host(std::optional<system_date> fixed_today, language speaks)
    : fixed_today_(fixed_today), frame_(MONITOR_PIXELS), speaks_(speaks) {}

key_press page_host::wait_key(const screen_model& screen) {
    show(screen);
    return next_key_from_page();
}

system_date page_host::today() { return fixed_today_ ? *fixed_today_ : browser_today(); }

bool page_host::open_read(const char* dos_name) {
    file_ = find_embedded_file(dos_name);
    next_byte_ = 0;
    return file_ != nullptr;
}

int page_host::read_byte() {
    if (file_ == nullptr || next_byte_ >= file_->size) return FILE_END;
    return file_->bytes[next_byte_++];
}

void page_host::close() {
    file_ = nullptr;
    next_byte_ = 0;
}

void page_host::show(const screen_model& screen) {
    monitor_frame_rgba(screen, frame_.data());
    show_frame_on_page(reinterpret_cast<const std::uint8_t*>(frame_.data()), MONITOR_WIDTH, MONITOR_HEIGHT);
    // Only a change is told: a reader reads out every text it is given.
    std::string text = reader_text(screen);
    std::string taps = tap_targets(screen, speaks_);
    if (text != told_text_ || taps != told_taps_) {
        show_text_on_page(text, taps);
        told_text_ = std::move(text);
        told_taps_ = std::move(taps);
    }
}
