/*
 * Runs the program with keys from a script in place of a keyboard. The key file is read and parsed
 * whole first, and an error in either step ends the run before a host is attached or a dump
 * written. The host then answers the program's requests for keys, the date and help files, and
 * afterwards writes the screen the machine was left with.
 */
#include "script/script_runner.h"

#include <cstdio>
#include <iostream>

#include "console/key_replay.h"
#include "os/exit_status.h"
#include "os/help_files.h"
#include "os/clock.h"
#include "os/safe_text.h"
#include "pictures/screen_png.h"
#include "script/key_file.h"
#include "script/key_script.h"
#include "script/screen_dump.h"

namespace {

// When the keys run out the screen is dumped as it stands.
class script_host final : public console_host {
  public:
    script_host(std::vector<key_press> keys, system_date today, const script_settings& given)
        : keys_(std::move(keys)), today_(today), dump_path_(given.dump_path), png_path_(given.png_path), png_size_(given.png_size) {}

    key_press wait_key(const screen_model&) override { return keys_.next(); }

    system_date today() override { return today_; }

    bool open_read(const char* dos_name) override { return files_.open_read(dos_name); }
    int read_byte() override { return files_.read_byte(); }
    void close() override { files_.close(); }

    // False when a dump or picture was asked for and could not be written;
    // each asked for is tried.
    bool dump(const screen_model& screen) const {
        // Only ever goes from true to false, so a picture that succeeds cannot hide a dump that
        // failed.
        bool written = true;
        if (dump_path_) {
            const std::string error = write_screen_dump(screen, *dump_path_);
            if (!error.empty()) std::cerr << "zorvantic: cannot write the dump: " << printable(error) << '\n';
            written = written && error.empty();
        }
        if (png_path_) {
            const std::string error = write_screen_png(screen, *png_path_, png_size_);
            if (!error.empty()) std::cerr << "zorvantic: cannot write the picture: " << printable(error) << '\n';
            written = written && error.empty();
        }
        return written;
    }

  private:
    key_replay keys_;
    system_date today_;
    std::optional<std::string> dump_path_;
    std::optional<std::string> png_path_;
    picture_size png_size_;
    help_directories files_{default_help_directories()};
};

}  // namespace

int run_with_key_script(const script_settings& given, machine& m, program_body program) {
    const key_file_text file = read_key_file(given.keys_path);
    if (!file.error.empty()) {
        std::cerr << "zorvantic: " << file.error << '\n';
        return exit_status::usage_error;
    }
    key_script script = parse_key_script(file.text);
    if (!script.error.empty()) {
        const std::string shown = given.keys_path == "-" ? "standard input" : quoted_echo(given.keys_path);
        std::cerr << "zorvantic: " << printable(shown) << ": " << printable(script.error) << '\n';
        return exit_status::usage_error;
    }
    // Declared outside the try block, so the host outlives a keys_ran_out exception and can still
    // dump the screen. A date in the settings wins over the local one.
    script_host host(std::move(script.keys), given.today.value_or(local_today()), given);
    attach_console_host(m, host);
    int status = 0;
    try {
        status = program(m);
    } catch (const keys_ran_out&) {
        // Running out of keys ends the program body wherever it stood, but not this function: the
        // dump below still follows.
        status = exit_status::keys_ran_out;
    }
    // A failed write outranks the program's own status: keys run out and an unwritable dump give
    // write_failed.
    if (!host.dump(m.display)) return exit_status::write_failed;
    return status;
}
