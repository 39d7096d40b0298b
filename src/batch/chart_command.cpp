#include <cstdio>
#include <cstring>
#include <vector>

#include "batch/commands.h"
#include "charts/chart.h"
#include "charts/compatibility.h"
#include "console/key_codes.h"
#include "console/platform.h"
#include "machine/machine.h"
#include "os/exit_status.h"
#include "pictures/screen_png.h"

namespace {

// The chart is drawn by the entry itself, on a machine of the command's
// own: this host types what the entry asks for (the second person's name
// and birth date for the compatibility chart) and then the key that the
// finished screen waits for.
class typing_host final : public console_host {
  public:
    typing_host(system_date today, std::vector<key_press> keys) : today_(today), keys_(std::move(keys)) {}
    key_press wait_key(const screen_model&) override {
        return next_ < keys_.size() ? keys_[next_++] : pc_keys::ENTER;
    }
    system_date today() override { return today_; }

  private:
    system_date today_;
    std::vector<key_press> keys_;
    std::size_t next_ = 0;
};

void type_line(std::vector<key_press>& keys, const char* text) {
    for (const char* p = text; *p != '\0'; ++p) keys.push_back({static_cast<std::uint8_t>(*p), 0});
    keys.push_back(pc_keys::ENTER);
}

// The second person as typed at the entry's two prompts: the name, then the
// birth date in the D/M/Y form every prompt reads (the year in full, so no
// two-digit rule applies).
std::vector<key_press> second_person_keys(const batch_request& request) {
    std::vector<key_press> keys;
    type_line(keys, request.second_name);
    char date[LINE_SIZE];
    std::snprintf(date, sizeof date, "%d/%d/%d", request.second_birth.day, request.second_birth.month,
                  request.second_birth.year);
    type_line(keys, date);
    return keys;
}

}  // namespace

int run_chart(const batch_request& request, std::string& error) {
    machine m;
    m.speaks = request.speaks;
    std::memcpy(m.person.name, request.name, sizeof m.person.name);
    m.person.birth = request.birth;
    m.person.start = request.start;
    m.person.birth_wday = weekday_of(m.person.birth);
    m.person.start_wday = weekday_of(m.person.start);

    typing_host host(request.today, request.has_second ? second_person_keys(request) : std::vector<key_press>{});
    attach_console_host(m, host);
    if (request.has_second)
        compatibility_test(m, 0);
    else
        show_chart(m);
    error = write_screen_png(m.display, request.png_path, request.png_size);
    return error.empty() ? 0 : exit_status::write_failed;
}
