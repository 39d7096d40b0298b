#include "web/page_host.h"

#include "raster/monitor_frame.h"
#include "web/page_bridge.h"
#include "web/page_files.h"
#include "web/reader_text.h"
#include "web/tap_targets.h"

page_host::page_host(std::optional<system_date> fixed_today, language speaks, const person_rec& person)
    : fixed_today_(fixed_today), frame_(MONITOR_PIXELS), speaks_(speaks), person_(person) {}

key_press page_host::wait_key(const screen_model& screen) {
    show(screen);
    // A file asked for is made of this screen and the person as they stand,
    // and the wait goes on: the program sees only the keys.
    for (;;) {
        const page_input input = next_input_from_page();
        if (input.file == 0) return input.key;
        page_file file;
        if (!page_file_named(input.file, file) || (file != page_file::screen && !person_given(person_))) continue;
        const offered_file offered = make_page_file(file, person_, today(), speaks_, screen);
        offer_file_on_page(offered.name, offered.type, offered.bytes);
    }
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
        show_text_on_page(text, taps);
        told_text_ = std::move(text);
        told_taps_ = std::move(taps);
    }
}
