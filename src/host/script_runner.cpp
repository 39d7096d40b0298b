/*
 * Runs the program with keys read from a file or standard input in place of a keyboard. The whole
 * script is read and parsed before the host is attached, so a bad one returns 2 without starting
 * the program. After that the run ends either by run_program returning or inside wait_key when the
 * keys are used up, and each way passes through dump once.
 */
#include "host/script_runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "host/host_clock.h"
#include "host/key_script.h"
#include "host/safe_text.h"
#include "host/screen_dump.h"
#include "shell/program.h"

namespace {

constexpr int KEYS_RAN_OUT_STATUS = 3;

class script_host final : public console_host {
  public:
    script_host(std::vector<key_press> keys, system_date today, const std::optional<std::string>& dump_path)
        : keys_(std::move(keys)), today_(today), dump_path_(dump_path) {}

    key_press wait_key(const screen_model& screen) override {
        if (next_ < keys_.size()) return keys_[next_++];
        // The program has no way to be told the keys are over; end it here,
        // with the screen as it stands.
        dump(screen);
        // _Exit flushes no streams and runs no destructors, so buffered C output has to be pushed
        // out first.
        std::fflush(nullptr);
        std::_Exit(KEYS_RAN_OUT_STATUS);
    }

    system_date today() override { return today_; }

    void dump(const screen_model& screen) const {
        // Without a dump path this does nothing, so callers need not check.
        if (!dump_path_) return;
        const std::string error = write_screen_dump(screen, *dump_path_);
        if (!error.empty()) std::cerr << "zorvantic: cannot write the dump: " << printable(error) << '\n';
    }

  private:
    std::vector<key_press> keys_;
    std::size_t next_ = 0;
    system_date today_;
    std::optional<std::string> dump_path_;
};

bool read_all(const std::string& path, std::string& text) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    // For an empty file this sets the fail bit on content, not on file, so the read still succeeds
    // with empty text.
    content << file.rdbuf();
    text = content.str();
    return !file.bad();
}

}  // namespace

int run_with_key_script(const options& given) {
    std::string text;
    if (!read_all(*given.keys_path, text)) {
        std::cerr << "zorvantic: cannot read the key file '" << printable(*given.keys_path) << "'\n";
        return 2;
    }
    key_script script = parse_key_script(text);
    if (!script.error.empty()) {
        std::cerr << "zorvantic: " << printable(*given.keys_path) << ": " << printable(script.error) << '\n';
        return 2;
    }
    script_host host(std::move(script.keys), given.today.value_or(local_today()), given.dump_path);
    attach_console_host(host);
    const int status = run_program();
    // Reached only when the program ended by itself; running out of keys never returns here.
    host.dump(current_screen());
    return status;
}
