// The console host of the page: at every key wait the screen is drawn as
// the monitor showed it (raster/monitor_frame.h, the pixels --png saves)
// and handed to the page, and the program sleeps until the page has a key.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/platform.h"

class page_host final : public console_host {
  public:
    // A fixed today (the page's ?today=) or the browser's date.
    explicit page_host(std::optional<system_date> fixed_today);

    key_press wait_key(const screen_model& screen) override;
    system_date today() override;

    // Draws the screen on the page without waiting.
    void show(const screen_model& screen);

  private:
    std::optional<system_date> fixed_today_;
    std::vector<std::uint8_t> frame_;
};
