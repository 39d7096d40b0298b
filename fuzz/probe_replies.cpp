// The terminal's start-up answers read from any bytes: never a crash or a
// hang, a cell size only within reason, and answers only ever added by more
// bytes (what a prefix said, the whole still says), so an answer cut by a
// read boundary is read the same once the rest arrives. And the other way
// round: answers built from the same bytes (a kitty OK, a cell size, DA1
// with or without sixel) amid keys typed before, between and after them
// are read exactly, whatever the keys. And keys typed inside one of the
// answers, Ctrl-C among them: Ctrl-C is seen wherever it stands, and every
// answer the keys did not break into is still read (but those after a
// string answer broken in its terminator, which runs on until one comes).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/probe_replies.h"
#include "support/fuzz_check.h"

namespace {

void check_built_answers(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return;
    const bool kitty = data[0] & 1, cell = data[0] & 2, sixel = data[0] & 4;
    const int height = data[1] % 200 + 1, width = data[2] % 200 + 1;
    // What was typed: any bytes but ESC, which would start a sequence.
    std::string typed[4];
    for (std::size_t i = 3; i < size; ++i)
        if (data[i] != 0x1B) typed[i % 4] += static_cast<char>(data[i]);
    std::string bytes = typed[0];
    if (kitty) bytes += "\x1b_Gi=31;OK\x1b\\";
    bytes += typed[1];
    if (cell) bytes += "\x1b[6;" + std::to_string(height) + ";" + std::to_string(width) + "t";
    bytes += typed[2];
    bytes += std::string("\x1b[?62;") + (sixel ? "4;" : "") + "22c";
    bytes += typed[3];
    const probe_answers read = read_probe_answers(bytes);
    FUZZ_CHECK(read.kitty_ok == kitty && read.sixel == sixel && read.device_attributes, "answers misread");
    FUZZ_CHECK(read.cell_height == (cell ? height : 0) && read.cell_width == (cell ? width : 0), "cell %dx%d misread",
               read.cell_width, read.cell_height);
    FUZZ_CHECK(read.interrupt == (bytes.find('\x03') != std::string::npos), "Ctrl-C misread");
}

// Keys typed in the middle of one answer (after its introducer, before its
// last byte), as a terminal's reply and the keyboard share the line.
void check_keys_inside_an_answer(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return;
    const bool kitty = data[0] & 1, cell = data[0] & 2, sixel = data[0] & 4;
    const int height = data[1] % 200 + 1, width = data[2] % 200 + 1;
    std::vector<std::string> answers;
    if (kitty) answers.push_back("\x1b_Gi=31;OK\x1b\\");
    if (cell) answers.push_back("\x1b[6;" + std::to_string(height) + ";" + std::to_string(width) + "t");
    answers.push_back(std::string("\x1b[?62;") + (sixel ? "4;" : "") + "22c");
    const std::size_t broken = data[3] % answers.size();
    std::string keys;
    for (std::size_t i = 5; i < size; ++i)
        if (data[i] != 0x1B) keys += static_cast<char>(data[i]);
    if (keys.empty()) return;
    std::string& answer = answers[broken];
    // Past the introducer: keys right after the ESC would make it another
    // sequence altogether.
    answer.insert(2 + data[4] % (answer.size() - 2), keys);
    std::string bytes;
    for (const std::string& part : answers) bytes += part;
    const probe_answers read = read_probe_answers(bytes);
    FUZZ_CHECK(read.interrupt == (keys.find('\x03') != std::string::npos), "Ctrl-C inside an answer misread");
    // A string answer (kitty's) broken in its terminator runs on until one
    // comes: what follows it is waited for, not read. A CSI answer ends at
    // the first key that cannot be in it, and what follows is read.
    const bool kitty_broken = kitty && broken == 0;
    const std::size_t cell_at = kitty ? 1 : 0;
    const std::size_t da1_at = answers.size() - 1;
    const auto claimed = [&](std::size_t at) { return at < broken || (at > broken && !kitty_broken); };
    FUZZ_CHECK(!kitty || !claimed(0) || read.kitty_ok, "kitty answer lost");
    FUZZ_CHECK(!claimed(da1_at) || (read.device_attributes && (!sixel || read.sixel)), "device attributes lost");
    FUZZ_CHECK(!cell || !claimed(cell_at) || (read.cell_height != 0 && read.cell_width != 0), "cell size lost");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_built_answers(data, size);
    check_keys_inside_an_answer(data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const probe_answers whole = read_probe_answers(bytes);
    FUZZ_CHECK((whole.cell_width == 0) == (whole.cell_height == 0), "cell %dx%d", whole.cell_width, whole.cell_height);
    FUZZ_CHECK(whole.cell_width >= 0 && whole.cell_width <= 1000 && whole.cell_height <= 1000, "cell %dx%d",
               whole.cell_width, whole.cell_height);
    const probe_answers prefix = read_probe_answers(bytes.substr(0, size / 2));
    FUZZ_CHECK(!prefix.kitty_ok || whole.kitty_ok, "kitty_ok lost by more bytes");
    FUZZ_CHECK(!prefix.device_attributes || whole.device_attributes, "device_attributes lost by more bytes");
    FUZZ_CHECK(!prefix.sixel || whole.sixel, "sixel lost by more bytes");
    FUZZ_CHECK(!prefix.interrupt || whole.interrupt, "interrupt lost by more bytes");
    FUZZ_CHECK(prefix.cell_width == 0 || whole.cell_width != 0, "cell size lost by more bytes");
    FUZZ_CHECK((whole.sixel_limit_width == 0) == (whole.sixel_limit_height == 0) && whole.sixel_limit_width >= 0 &&
                   whole.sixel_limit_width <= LARGEST_PICTURE_SIDE && whole.sixel_limit_height <= LARGEST_PICTURE_SIDE,
               "sixel limit %dx%d", whole.sixel_limit_width, whole.sixel_limit_height);
    FUZZ_CHECK(prefix.sixel_limit_width == 0 || whole.sixel_limit_width != 0, "sixel limit lost by more bytes");
    return 0;
}
