/*
 * Draws a text screen cell by cell, for a saved picture or a canvas. One template does the
 * drawing, and each entry point passes it a paint function that turns a colour number into its own
 * pixel type, so the two results cannot differ in shape. The template writes by index and checks
 * no bounds: the buffer must have its full size before the call.
 */
#include "raster/text_picture.h"

#include "console/font.h"

namespace {

// Every cell's 8x16 pixels, in whatever pixel the caller keeps: the same
// drawing for the saved picture and for the canvas.
template <class Pixel, class Paint>
void draw_text_cells(const screen_model& screen, Pixel* pixels, Paint paint) {
    const cursor_pos cursor = screen.cursor[screen.active_page];
    for (int row = 0; row < TEXT_ROWS; ++row) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            const std::uint8_t attribute = screen.attrs[row][column];
            const Pixel foreground = paint(attribute & 15);
            // The attribute is an unsigned byte, so both halves stay in 0..15, inside the palette:
            // 0x1F is colour 15 on colour 1.
            const Pixel background = paint(attribute >> 4);
            const std::uint8_t* glyph = FONT_8X16[screen.chars[row][column]];
            const bool cursor_here = cursor_visible(screen) && cursor.row == row && cursor.column == column;
            for (int line = 0; line < 16; ++line) {
                const bool underline =
                    cursor_here && line >= CURSOR_FIRST_LINE_8X16 && line <= CURSOR_LAST_LINE_8X16;
                Pixel* out = &pixels[static_cast<std::size_t>(row * 16 + line) * TEXT_PICTURE_WIDTH + column * 8];
                for (int bit = 0; bit < 8; ++bit)
                    out[bit] = underline || ((glyph[line] >> (7 - bit)) & 1) ? foreground : background;
            }
        }
    }
}

}  // namespace

rgb_picture text_screen_picture(const screen_model& screen) {
    rgb_picture picture;
    picture.width = TEXT_PICTURE_WIDTH;
    picture.height = TEXT_PICTURE_HEIGHT;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    draw_text_cells(screen, picture.pixels.data(), [](int colour) { return PC_PALETTE[colour]; });
    return picture;
}

void text_screen_rgba(const screen_model& screen, rgba* pixels) {
    draw_text_cells(screen, pixels, [](int colour) {
        const rgb pc = PC_PALETTE[colour];
        return rgba{pc.red, pc.green, pc.blue, OPAQUE};
    });
}
