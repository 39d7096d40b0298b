#include "pictures/kitty_picture.h"

#include <zlib.h>

#include "pictures/png_bits.h"


namespace {

constexpr char BASE64_DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string base64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = left > 1 ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned c = left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const unsigned triple = (a << 16) | (b << 8) | c;
        out += BASE64_DIGITS[(triple >> 18) & 63];
        out += BASE64_DIGITS[(triple >> 12) & 63];
        out += left > 1 ? BASE64_DIGITS[(triple >> 6) & 63] : '=';
        out += left > 2 ? BASE64_DIGITS[triple & 63] : '=';
    }
    return out;
}

std::string kitty_image(const row_source& picture, int cells_across, int cells_down, int image_id) {
    // A one-bit PNG: an eighth of the pixels before zlib, which at its
    // fastest level then costs little even for a maximised window's picture.
    const std::string payload = base64(one_bit_png(picture, Z_BEST_SPEED));
    // The PNG carries its own size. c and r pin the placement to the area's
    // cells whatever the cell size the terminal really has; C=1 keeps the
    // cursor where it is.
    const std::string first_keys = "a=T,f=100,i=" + std::to_string(image_id) + ",c=" + std::to_string(cells_across) +
                                   ",r=" + std::to_string(cells_down) + ",C=1,q=2";
    std::string out;
    // Sized once: the payload, and each chunk's keys and ends.
    out.reserve(payload.size() + (payload.size() / KITTY_CHUNK_BYTES + 1) * 16 + first_keys.size());
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(KITTY_CHUNK_BYTES, payload.size() - at);
        const bool more = at + length < payload.size();
        out += "\x1b_G";
        out += at == 0 ? first_keys + "," : std::string("q=2,");
        out += more ? "m=1;" : "m=0;";
        out.append(payload, at, length);
        out += "\x1b\\";
        at += length;
    } while (at < payload.size());
    return out;
}

std::string kitty_delete(int image_id) { return "\x1b_Ga=d,d=I,i=" + std::to_string(image_id) + ",q=2\x1b\\"; }

std::string kitty_query() {
    return "\x1b_Gi=" + std::to_string(KITTY_QUERY_ID) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
}
