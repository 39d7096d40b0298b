/*
 * Fills the caller's buffer with either the text cells or the framebuffer stretched to the
 * monitor's size.
 */
#include "raster/monitor_frame.h"

#include "raster/framebuffer_scaling.h"
#include "raster/text_picture.h"

static_assert(TEXT_PICTURE_WIDTH == MONITOR_WIDTH && TEXT_PICTURE_HEIGHT == MONITOR_HEIGHT,
              "the text screen fills the monitor picture");

namespace {

constexpr rgba LIT = {255, 255, 255, OPAQUE};
constexpr rgba DARK = {0, 0, 0, OPAQUE};

}  // namespace

void monitor_frame_rgba(const screen_model& screen, rgba* out) {
    if (screen.mode != GRAPHICS_MODE) {
        text_screen_rgba(screen, out);
        return;
    }
    // Row j takes framebuffer row j * 200 / 400, so rows 6 and 7 both show row 3.
    const bitmap picture = scaled_framebuffer(screen, MONITOR_WIDTH, MONITOR_HEIGHT, 0, 0, MONITOR_WIDTH, MONITOR_HEIGHT);
    for (const std::uint8_t lit : picture.lit) *out++ = lit != 0 ? LIT : DARK;
}
