#include "raster/monitor_frame.h"

#include "raster/framebuffer_scaling.h"
#include "raster/text_picture.h"

static_assert(TEXT_PICTURE_WIDTH == MONITOR_WIDTH && TEXT_PICTURE_HEIGHT == MONITOR_HEIGHT,
              "the text screen fills the monitor picture");

namespace {

constexpr std::uint8_t OPAQUE = 255;
constexpr std::uint8_t WHITE = 255;

}  // namespace

void monitor_frame_rgba(const screen_model& screen, std::uint8_t* out) {
    if (screen.mode == GRAPHICS_MODE) {
        const bitmap picture = scaled_framebuffer(screen, MONITOR_WIDTH, MONITOR_HEIGHT, 0, 0, MONITOR_WIDTH, MONITOR_HEIGHT);
        for (const std::uint8_t lit : picture.lit) {
            const std::uint8_t level = lit != 0 ? WHITE : 0;
            *out++ = level;
            *out++ = level;
            *out++ = level;
            *out++ = OPAQUE;
        }
        return;
    }
    const rgb_picture picture = text_screen_picture(screen);
    for (const rgb pixel : picture.pixels) {
        *out++ = pixel.red;
        *out++ = pixel.green;
        *out++ = pixel.blue;
        *out++ = OPAQUE;
    }
}
