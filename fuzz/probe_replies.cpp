// The terminal's start-up answers read from any bytes: never a crash or a
// hang, a cell size only within reason, and answers only ever added by more
// bytes (what a prefix said, the whole still says), so an answer cut by a
// read boundary is read the same once the rest arrives.
#include <cstdint>
#include <string_view>

#include "host/probe_replies.h"
#include "support/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
    return 0;
}
