/*
 * Turns the bytes of a sixel or kitty picture back into pixels and counts those that differ from
 * what the framebuffer calls for. Sixel data goes through libsixel; kitty data is taken apart
 * here, joined, decoded from base64 and read as a PNG. Both counts compare against expected_lit,
 * which works out one image pixel at a time from the screen and the picture area. Bad input is
 * reported in the result: a failed sixel decode gives an image without pixels, and badly cut kitty
 * data clears chunks_right. An image without pixels has no wrong sixel pixels, so its size must be
 * checked separately.
 */
#include "pictures/picture_decoding.h"

#include <sixel/sixel.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pictures/kitty_picture.h"
#include "pictures/png_read_back.h"

bool expected_lit(const screen_model& screen, const picture_area& area, int left, int top, int x, int y) {
    const int i = x - left - area.picture_x;
    const int j = y - top - area.picture_y;
    if (i < 0 || j < 0 || i >= area.picture_width || j >= area.picture_height) return false;
    // Shrunk, any framebuffer pixel landing in (i, j) lights it; grown, the
    // nearest one decides. Only the few pixels around i * 640 / w can land
    // in i; each is tried as the rule reads.
    const int w = area.picture_width;
    const int h = area.picture_height;
    // Columns and rows are gathered separately. Shrunk to 320 across, i = 5 tries fx from 9 to 13
    // and keeps 10 and 11, as both halve to 5. Grown to 1280, i = 5 takes the single column 5 *
    // 640 / 1280 = 2. The extra pixel tried at both ends allows for integer rounding, and the
    // limits keep fx and fy inside the framebuffer.
    std::vector<int> xs, ys;
    if (w >= GRAPHICS_WIDTH)
        xs.push_back(i * GRAPHICS_WIDTH / w);
    else
        for (int fx = std::max(0, i * GRAPHICS_WIDTH / w - 1); fx <= std::min(GRAPHICS_WIDTH - 1, (i + 1) * GRAPHICS_WIDTH / w + 1); ++fx)
            if (fx * w / GRAPHICS_WIDTH == i) xs.push_back(fx);
    if (h >= GRAPHICS_HEIGHT)
        ys.push_back(j * GRAPHICS_HEIGHT / h);
    else
        for (int fy = std::max(0, j * GRAPHICS_HEIGHT / h - 1); fy <= std::min(GRAPHICS_HEIGHT - 1, (j + 1) * GRAPHICS_HEIGHT / h + 1); ++fy)
            if (fy * h / GRAPHICS_HEIGHT == j) ys.push_back(fy);
    for (int fy : ys)
        for (int fx : xs)
            if (pixel_at(screen, fx, fy)) return true;
    return false;
}

decoded_image decode_sixel(const std::string& bytes) {
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int width = 0, height = 0, colours = 0;
    // The library takes a pointer to non-const bytes, so it gets a copy.
    std::string copy = bytes;
    const SIXELSTATUS status = sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()),
                                                static_cast<int>(copy.size()), &pixels, &width, &height, &palette,
                                                &colours, nullptr);
    decoded_image image;
    if (SIXEL_FAILED(status)) return image;
    image.width = width;
    image.height = height;
    image.white.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < image.white.size(); ++i) {
        // A decoded pixel is an index into the palette, which has three bytes a colour. Anything
        // but full white or full black clears two_colours.
        const unsigned char* rgb = palette + 3 * pixels[i];
        image.white[i] = rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255;
        if (!image.white[i] && (rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0)) image.two_colours = false;
    }
    // No allocator was passed, so the library used malloc and the caller has to free both buffers.
    std::free(pixels);
    std::free(palette);
    return image;
}

// Gathers six bits a character and gives out a byte once eight are there; bits counts those not
// yet used. For "TQ==", T is 19 and Q is 16, so value is 1232 with 12 bits, and 1232 >> 4 = 77
// gives "M". The four bits left over are dropped.
std::string unbase64(const std::string& text) {
    std::string out;
    int bits = 0, value = 0;
    for (char c : text) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = std::strchr(digits, c);
        if (c == '=' || at == nullptr) continue;
        value = (value << 6) | static_cast<int>(at - digits);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// Follows the chunks for as long as m=1 promises another. A promised chunk that is not found
// clears chunks_right and ends the loop.
kitty_decoded decode_kitty(const std::string& bytes) {
    kitty_decoded decoded;
    std::size_t at = 0;
    bool first = true;
    bool more = true;
    while (more) {
        const std::size_t start = bytes.find("\x1b_G", at);
        if (start == std::string::npos) {
            decoded.chunks_right = false;
            break;
        }
        const std::size_t end = bytes.find("\x1b\\", start);
        const std::string body = bytes.substr(start + 3, end - start - 3);
        const std::size_t semicolon = body.find(';');
        std::map<std::string, std::string> keys;
        std::string list = body.substr(0, semicolon);
        for (std::size_t p = 0; p <= list.size();) {
            std::size_t comma = list.find(',', p);
            // The last pair has no comma after it. Taking the end of the list instead puts p past
            // the size, which ends the loop.
            if (comma == std::string::npos) comma = list.size();
            const std::string pair = list.substr(p, comma - p);
            keys[pair.substr(0, pair.find('='))] = pair.substr(pair.find('=') + 1);
            p = comma + 1;
        }
        const std::string chunk = body.substr(semicolon + 1);
        if (chunk.size() > KITTY_CHUNK_BYTES || keys["q"] != "2") decoded.chunks_right = false;
        if (first) decoded.keys = keys;
        // The keys are counted before m is looked up, because operator[] adds a missing key and a
        // chunk with q alone would then count two.
        if (!first && keys.size() != 2) decoded.chunks_right = false;  // m and q only
        more = keys["m"] == "1";
        // Joined while still in base64 and decoded once at the end, so a chunk border need not
        // fall on a whole byte.
        decoded.payload += chunk;
        first = false;
        at = end + 2;
    }
    // A one-bit PNG (f=100), read back by libpng into RGB.
    if (decoded.keys["f"] != "100") return decoded;
    const std::string file = unbase64(decoded.payload);
    const read_back png = read_png_bytes(file);
    decoded.width = png.width;
    decoded.height = png.height;
    // IHDR's bit depth as the file has it (libpng reads it back as 8).
    constexpr std::size_t BIT_DEPTH_AT = 8 + 8 + 8;
    // Offset 24 lies after the 8-byte signature, the chunk's length and type, and the width and
    // height, four bytes each. A file too short for it gives 0.
    decoded.bit_depth = file.size() > BIT_DEPTH_AT ? static_cast<unsigned char>(file[BIT_DEPTH_AT]) : 0;
    decoded.rgb = png.rgb;
    return decoded;
}


// Goes over the whole image, so a lit pixel in the margin around the picture counts as wrong too.
int wrong_sixel_pixels(const decoded_image& image, const screen_model& screen, const picture_area& area, int left,
                       int top) {
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.white[static_cast<std::size_t>(y) * image.width + x] !=
                expected_lit(screen, area, left, top, x, y))
                ++wrong;
    return wrong;
}

int wrong_kitty_pixels(const kitty_decoded& image, const screen_model& screen, const picture_area& area) {
    // A wrong size counts as every pixel wrong, and returning here keeps the indexing below within
    // rgb.
    if (image.rgb.size() != static_cast<std::size_t>(area.width) * area.height * 3) return area.width * area.height;
    int wrong = 0;
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const std::uint8_t* p = &image.rgb[(static_cast<std::size_t>(y) * area.width + x) * 3];
            // The three channels must agree on 0 or 255, so a grey or tinted pixel is wrong
            // whether lit or not.
            const std::uint8_t want = expected_lit(screen, area, 0, 0, x, y) ? 255 : 0;
            if (p[0] != want || p[1] != want || p[2] != want) ++wrong;
        }
    return wrong;
}
