#include "web/page_host.h"

#include <emscripten.h>

#include "raster/monitor_frame.h"
#include "web/chart_facts.h"
#include "web/page_bridge.h"
#include "web/page_files.h"
#include "web/reader_text.h"
#include "web/tap_targets.h"

page_host::page_host(std::optional<system_date> fixed_today, language speaks, const person_rec& person)
    : fixed_today_(fixed_today), frame_(MONITOR_PIXELS), speaks_(speaks), person_(person) {}

key_press page_host::wait_key(const screen_model& screen) {
    show(screen);
    // While the program sleeps here the page may ask for a file of this
    // screen (zorvantic_page_file); the program sees only the keys.
    waiting_on_ = &screen;
    const key_press key = next_key_from_page();
    waiting_on_ = nullptr;
    return key;
}

bool page_host::offer_file(int number) {
    page_file file;
    if (waiting_on_ == nullptr || !page_file_named(number, file)) return false;
    if (file != page_file::screen && !person_given(person_)) return false;
    const offered_file offered = make_page_file(file, person_, today(), speaks_, *waiting_on_);
    offer_file_on_page(offered.name, offered.type, offered.bytes);
    return true;
}

// The page asks for a file while the program waits for a key: called
// straight from JavaScript (a ccall would be queued behind the sleeping
// program), with the host's address the page was given.
extern "C" EMSCRIPTEN_KEEPALIVE int zorvantic_page_file(page_host* host, int number) {
    return host != nullptr && host->offer_file(number) ? 1 : 0;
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
    if (person_given(person_) != told_person_given_) {
        told_person_given_ = person_given(person_);
        tell_page_person_given(told_person_given_);
    }
    // Only a change is told: a reader reads out every text it is given.
    std::string text = reader_text(screen);
    std::string taps = tap_targets(screen, speaks_);
    if (text != told_text_ || taps != told_taps_) {
        // The chart's text is its header: what it shows is said apart.
        show_text_on_page(text, chart_facts(screen, person_, speaks_), taps);
        told_text_ = std::move(text);
        told_taps_ = std::move(taps);
    }
}
