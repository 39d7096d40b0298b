// A console host for the fuzz targets: keys from the fuzzer's bytes, a
// fixed today, a file in memory (or none), and a look at the screen at
// every key wait. When the keys run out it unwinds the system back to the
// target.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "console/key_replay.h"
#include "console/platform.h"
#include "support/memory_file.h"

class fuzz_console final : public console_host {
  public:
    using screen_check = std::function<void(const screen_model&)>;

    // Plugs itself into m, which it must outlive as long as m is used.
    fuzz_console(pc& m, std::vector<key_press> keys, system_date today, screen_check check,
                 memory_file file = memory_file{});

    key_press wait_key(const screen_model& screen) override;
    system_date today() override { return today_; }
    bool open_read(const char* dos_name) override { return file_.open_read(dos_name); }
    int read_byte() override { return file_.read_byte(); }
    void close() override { file_.close(); }

    std::size_t waits() const { return waits_; }
    const memory_file& file() const { return file_; }

  private:
    key_replay keys_;
    std::size_t waits_ = 0;
    system_date today_;
    screen_check check_;
    memory_file file_;
};

// Runs body() until it returns or the keys run out; true if it returned.
template <typename Body>
bool run_until_keys_run_out(Body body) {
    try {
        body();
        return true;
    } catch (const keys_ran_out&) {
        return false;
    }
}

// Every cell shows a printable glyph: the one its code page 866 byte stands
// for in text mode, a printable one (a character or a braille picture) in
// graphics mode. The cursor of every page lies on the screen.
void check_screen_is_printable(const screen_model& screen);
