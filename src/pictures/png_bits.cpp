/*
 * Turns a two-colour picture into a PNG in memory: rows are pulled from the source one by one,
 * packed to bits and fed to zlib, and the compressed data is then wrapped in chunks behind the
 * signature. The streaming path and packed_rows, which does not compress, share pack_row. An empty
 * string means zlib reported an error.
 */
#include "pictures/png_bits.h"

#include <zlib.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr char PNG_SIGNATURE[] = "\x89PNG\r\n\x1a\n";
constexpr std::uint8_t GREY_ONE_BIT = 1;
constexpr std::uint8_t COLOUR_TYPE_GREY = 0;
constexpr char NO_FILTER = 0;
constexpr std::uint64_t LOW_BITS = 0x0101010101010101;
constexpr std::uint64_t GATHER_BITS = 0x8040201008040201;

// Most significant byte first, as PNG stores integers: 640 (0x280) becomes 00 00 02 80.
void append_big_endian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, while the CRC also covers the four type letters. The pointer
// is taken after both appends, because growing the string may move its buffer.
void append_chunk(std::string& out, const char* type, const std::string& data) {
    append_big_endian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typed_from = out.size();
    out.append(type, 4);
    out += data;
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + typed_from);
    append_big_endian(out, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(out.size() - typed_from))));
}

}  // namespace

void pack_row(const std::uint8_t* in, int width, char* row) {
    std::memset(row, 0, (static_cast<std::size_t>(width) + 7) / 8);
    // Eight pixels (bytes of 0 or 1) at a time: read as one little-endian
    // word, one multiplication gathers byte i's bit into bit 7 - i of the
    // top byte, the first pixel leftmost.
    int x = 0;
    // A lone first pixel reads as 1, and the product's top byte is 0x80. On a big-endian machine
    // this loop is skipped and the next one packs the whole row.
    for (; std::endian::native == std::endian::little && x + 8 <= width; x += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, in + x, sizeof eight);
        row[x / 8] = static_cast<char>(((eight & LOW_BITS) * GATHER_BITS) >> 56);
    }
    // The leftover pixels: at width 10, pixels 8 and 9 set 0x80 and 0x40 of the second byte. ORing
    // them in relies on the row having been zeroed.
    for (; x < width; ++x)
        if (in[x] != 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
}

std::string packed_rows(const bitmap& picture) {
    const std::size_t row_bytes = (static_cast<std::size_t>(picture.width) + 7) / 8;
    std::string out(row_bytes * static_cast<std::size_t>(picture.height), '\0');
    for (int y = 0; y < picture.height; ++y)
        pack_row(&picture.lit[static_cast<std::size_t>(y) * picture.width], picture.width,
                 &out[row_bytes * static_cast<std::size_t>(y)]);
    return out;
}

std::string one_bit_png(const row_source& picture, int zlib_level) {
    const std::size_t row_bytes = (static_cast<std::size_t>(picture.width) + 7) / 8;
    // Each row behind its filter byte, deflated as it is made.
    z_stream stream = {};
    if (deflateInit(&stream, zlib_level) != Z_OK) return "";
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(picture.width));
    // Byte 0 keeps the filter type for every row; pack_row writes from byte 1 on.
    std::string filtered_row(row_bytes + 1, NO_FILTER);
    std::string deflated;
    char out_room[65536];
    bool ok = true;
    // A completely filled buffer may mean zlib holds more output, so it is called again until room
    // is left over, or at the finish until the stream ends.
    const auto deflate_some = [&](int flush) {
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out_room);
            stream.avail_out = sizeof out_room;
            const int result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR) ok = false;
            deflated.append(out_room, sizeof out_room - stream.avail_out);
            if (flush == Z_FINISH && result == Z_STREAM_END) return;
        } while (ok && stream.avail_out == 0);
    };
    for (int y = 0; y < picture.height && ok; ++y) {
        picture.row(y, pixels.data());
        pack_row(pixels.data(), picture.width, &filtered_row[1]);
        stream.next_in = reinterpret_cast<Bytef*>(filtered_row.data());
        stream.avail_in = static_cast<uInt>(filtered_row.size());
        deflate_some(Z_NO_FLUSH);
    }
    stream.next_in = nullptr;
    stream.avail_in = 0;
    // Z_FINISH flushes what zlib still buffers and writes the stream's trailer; without it the
    // data would be cut short.
    if (ok) deflate_some(Z_FINISH);
    deflateEnd(&stream);
    if (!ok) return "";
    std::string header;
    append_big_endian(header, static_cast<std::uint32_t>(picture.width));
    append_big_endian(header, static_cast<std::uint32_t>(picture.height));
    header += static_cast<char>(GREY_ONE_BIT);
    header += static_cast<char>(COLOUR_TYPE_GREY);
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    std::string out(PNG_SIGNATURE, sizeof PNG_SIGNATURE - 1);
    append_chunk(out, "IHDR", header);
    append_chunk(out, "IDAT", deflated);
    append_chunk(out, "IEND", "");
    return out;
}
