// The console host of the page: at every key wait the screen is drawn as
// the monitor showed it (raster/monitor_frame.h, the pixels --png saves)
// and handed to the page, and the program sleeps until the page has a key.
// Its disk is the files built into the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/platform.h"
#include "machine/machine.h"
#include "raster/pc_colours.h"
#include "texts/language.h"
#include "web/embedded_files.h"

class page_host final : public console_host {
  public:
    // A fixed today (the page's ?today=) or the browser's date; the
    // language the screens speak, which the taps read them in; the person
    // shown, whose files the page may ask for.
    page_host(std::optional<system_date> fixed_today, language speaks, const person_rec& person);

    key_press wait_key(const screen_model& screen) override;
    system_date today() override;
    bool open_read(const char* dos_name) override;
    int read_byte() override;
    void close() override;

    // Draws the screen on the page without waiting.
    void show(const screen_model& screen);

    // The file the page asks for, of the screen waited on and the person,
    // offered to it; false while the program is not waiting for a key
    // (or when the calendar and the values have no person yet).
    bool offer_file(int number);

  private:
    std::optional<system_date> fixed_today_;
    std::vector<rgba> frame_;
    language speaks_;
    const person_rec& person_;
    bool told_person_given_ = false;
    const screen_model* waiting_on_ = nullptr;  // during a key wait
    std::string told_text_;  // what the page's reader was last given, with the taps
    std::string told_taps_;
    const embedded_file* file_ = nullptr;
    std::size_t next_byte_ = 0;
};
