/*
 * Builds a PNG in memory without libpng, using zlib for the compression and the checksums.
 * one_bit_png has packed_rows squeeze the pixels to bits, puts a filter byte before each row,
 * deflates the result and wraps it in chunks through append_chunk. packed_rows also serves callers
 * that need the bits alone.
 */
#include "pictures/png_bits.h"

#include <zlib.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr char PNG_SIGNATURE[] = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t GREY_ONE_BIT = 1;
constexpr std::uint8_t COLOUR_TYPE_GREY = 0;
constexpr char NO_FILTER = 0;
// LOW_BITS keeps bit 0 of each pixel byte, so a lit pixel has to be exactly 1. In the product,
// pixel 0 (bit 0) meets GATHER_BITS' bit 63 and lands on bit 63; pixel 7 (bit 56) meets bit 0 and
// lands on bit 56. No two of the partial products share a bit, so nothing carries into the top
// byte.
constexpr std::uint64_t LOW_BITS = 0x0101010101010101;
constexpr std::uint64_t GATHER_BITS = 0x8040201008040201;

void append_big_endian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void append_chunk(std::string& out, const char* type, const std::string& data) {
    append_big_endian(out, static_cast<std::uint32_t>(data.size()));
    // A chunk's length counts the data alone, but its checksum covers the type as well, so the
    // checksummed part starts after the length.
    const std::size_t typed_from = out.size();
    out.append(type, 4);
    out += data;
    // Taken only after the appends, which may move the string's buffer.
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + typed_from);
    append_big_endian(out, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(out.size() - typed_from))));
}

}  // namespace

std::string packed_rows(const bitmap& picture) {
    const std::size_t row_bytes = (static_cast<std::size_t>(picture.width) + 7) / 8;
    std::string out(row_bytes * static_cast<std::size_t>(picture.height), '\0');
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* in = &picture.lit[static_cast<std::size_t>(y) * picture.width];
        char* row = &out[row_bytes * static_cast<std::size_t>(y)];
        // Eight pixels (bytes of 0 or 1) at a time: read as one little-endian
        // word, one multiplication gathers byte i's bit into bit 7 - i of
        // the top byte, the first pixel leftmost.
        int x = 0;
        // On a big-endian machine this loop never runs and the one below packs every pixel.
        for (; std::endian::native == std::endian::little && x + 8 <= picture.width; x += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, in + x, sizeof eight);
            row[x / 8] = static_cast<char>(((eight & LOW_BITS) * GATHER_BITS) >> 56);
        }
        // Packs what is left of the row: at width 20 the words cover pixels 0 to 15, and pixels 16
        // to 19 go into the top four bits of byte 2.
        for (; x < picture.width; ++x)
            if (in[x] != 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    return out;
}

std::string one_bit_png(const bitmap& picture, int zlib_level) {
    const std::size_t row_bytes = (static_cast<std::size_t>(picture.width) + 7) / 8;
    const std::string packed = packed_rows(picture);
    // Each row goes behind its filter byte.
    std::string filtered;
    filtered.reserve((row_bytes + 1) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        filtered += NO_FILTER;
        filtered.append(packed, row_bytes * static_cast<std::size_t>(y), row_bytes);
    }
    // compressBound gives the worst case for this input. size goes into compress2 as the room
    // available and comes back as the bytes used, hence the resize.
    uLongf size = compressBound(static_cast<uLong>(filtered.size()));
    std::string deflated(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(filtered.data()),
                  static_cast<uLong>(filtered.size()), zlib_level) != Z_OK)
        return "";
    deflated.resize(size);

    std::string header;
    append_big_endian(header, static_cast<std::uint32_t>(picture.width));
    append_big_endian(header, static_cast<std::uint32_t>(picture.height));
    header += static_cast<char>(GREY_ONE_BIT);
    header += static_cast<char>(COLOUR_TYPE_GREY);
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    // The length is given to leave out the literal's closing null.
    std::string out(PNG_SIGNATURE, sizeof PNG_SIGNATURE - 1);
    append_chunk(out, "IHDR", header);
    append_chunk(out, "IDAT", deflated);
    append_chunk(out, "IEND", "");
    return out;
}
