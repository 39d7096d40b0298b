// Runs the system in-process on a key script and a fixed today, and reads
// back the emulated screen, so a test can drive a real feature and check
// cells, attributes and pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_replay.h"
#include "console/platform.h"
#include "console/screen_model.h"
#include "machine/machine.h"

// A file the system can open by its DOS name, held in memory: the bytes,
// whether it exists, where a read error strikes, and a record of what was
// read.
struct memory_file {
    std::string content;
    bool exists = true;
    std::size_t error_at = std::string::npos;  // the read of this byte fails

    std::string opened_name;
    std::size_t bytes_read = 0;
    int closes = 0;
    std::size_t position = 0;
};

// The machine under test with this console plugged in as its host: keys
// from the script, today fixed, the help file from `files` when one is set.
class scripted_console final : public console_host {
  public:
    // keys in the key-script language ("1/1/90\n{Down}{Enter}").
    explicit scripted_console(std::string_view keys, system_date today = {22, 12, 2026});
    scripted_console(const scripted_console&) = delete;
    scripted_console& operator=(const scripted_console&) = delete;

    machine m;
    memory_file* files = nullptr;

    key_press wait_key(const screen_model& screen) override;
    system_date today() override { return today_; }
    bool open_read(const char* dos_name) override;
    int read_byte() override;
    void close() override;

    // Adds more keys to the end of the script.
    void type(std::string_view keys);
    // Adds one key given by its codes, for keys no script names.
    void press(key_press key) { keys_.add(key); }
    std::size_t keys_left() const { return keys_.left(); }
    // The screen as it was when each key was asked for, in order.
    const std::vector<screen_model>& screens_at_waits() const { return snapshots_; }

    // Reading the machine's screen back, in UTF-8 for readable expectations.
    std::string row_text(int row) const;  // all 80 cells
    std::string cells_text(int row, int column, int count) const;
    std::uint8_t attr_at(int row, int column) const { return m.display.attrs[row][column]; }
    bool pixel(int x, int y) const { return pixel_at(m.display, x, y); }
    cursor_pos cursor() const { return m.display.cursor[m.display.active_page]; }
    bool cursor_shown() const { return cursor_visible(m.display); }

  private:
    key_replay keys_;
    system_date today_;
    std::vector<screen_model> snapshots_;
};

// Runs body() until it returns or the keys run out (keys_ran_out unwinds
// the feature under test back to the test); true if it returned.
template <typename Body>
bool run_until_keys_run_out(Body body) {
    try {
        body();
        return true;
    } catch (const keys_ran_out&) {
        return false;
    }
}

// The cells of a row of any screen, in UTF-8.
std::string screen_cells_text(const screen_model& screen, int row, int column, int count);

// The code page 866 bytes of a UTF-8 text, for comparing with raw buffers.
std::string to_cp866(std::string_view utf8);
