/*
 * Packs the screen's pixels into rows that each start with a zero filter byte, compresses them and
 * wraps the result in PNG chunks, all in one string. The screen's mode picks the form: one grey
 * bit a pixel for graphics, three colour bytes a pixel otherwise. The compressed bits pass through
 * one bit_writer, which has to be finished before the byte-aligned checksum is added. Each chunk
 * carries a CRC of its stored bytes, while the Adler sum covers the rows before compression.
 */
#include "web/page_png.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "raster/text_picture.h"

namespace {

// Entry n is what byte n leaves after eight shifts; the polynomial's bits are reversed because the
// register shifts right.
constexpr std::array<std::uint32_t, 256> crc_table() {
    std::array<std::uint32_t, 256> table = {};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> CRC_TABLE = crc_table();

std::uint32_t crc_of(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFU;
    for (const char byte : bytes) c = CRC_TABLE[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

// Reducing at every byte keeps both sums below 65521, so each fits its 16 bits of the result. The
// single byte 0x61 gives a = 98 and b = 98, thus 0x00620062; no bytes at all give 1.
std::uint32_t adler_of(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void put_big_endian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void put_chunk(std::string& out, std::string_view type, std::string_view data) {
    put_big_endian(out, static_cast<std::uint32_t>(data.size()));
    // The length field counts the data alone, but the CRC covers type and data, so it starts here,
    // just past the length.
    const std::size_t typed_from = out.size();
    out.append(type);
    out.append(data);
    put_big_endian(out, crc_of(std::string_view(out).substr(typed_from)));
}

// Bits written least significant first, as deflate packs them.
struct bit_writer {
    std::string bytes;
    std::uint32_t held = 0;
    int count = 0;
    // The value must have no bits set above `bits`, or they would spill into what is written next.
    // Fewer than 8 bits are held between calls, and the longest field here is 13 bits, so 32 bits
    // suffice.
    void put(std::uint32_t value, int bits) {
        held |= value << count;
        count += bits;
        while (count >= 8) {
            bytes += static_cast<char>(held & 0xFF);
            held >>= 8;
            count -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void put_code(std::uint32_t code, int bits) {
        // put sends the lowest bit first, so the code is mirrored: the 7-bit code 0000001 goes in
        // as 1000000.
        std::uint32_t reversed = 0;
        for (int i = 0; i < bits; ++i) reversed |= ((code >> i) & 1) << (bits - 1 - i);
        put(reversed, bits);
    }
    // Pads the last partial byte with zero bits; at a byte boundary it adds nothing.
    void finish() {
        if (count > 0) bytes += static_cast<char>(held & 0xFF);
        held = 0;
        count = 0;
    }
};

// The fixed literal/length code of deflate.
void put_literal_or_length(bit_writer& out, int symbol) {
    // Symbol 255 takes the second branch: 0x190 + 111 = 0x1FF in 9 bits.
    if (symbol < 144) out.put_code(0x30 + symbol, 8);
    else if (symbol < 256) out.put_code(0x190 + symbol - 144, 9);
    else if (symbol < 280) out.put_code(symbol - 256, 7);
    else out.put_code(0xC0 + symbol - 280, 8);
}

constexpr std::array<int, 29> LENGTH_BASE = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DISTANCE_BASE = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                               33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DISTANCE_EXTRA = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int LONGEST_MATCH = 258;
constexpr int SHORTEST_MATCH = 3;

void put_match(bit_writer& out, int length, int distance) {
    // Searching from the top gives length 258 its own symbol, 285, with no extra bits. Length 20
    // stops at base 19, so it is symbol 269 and a 1 in two extra bits. A length under 3 would run
    // off the table's start.
    int l = 28;
    while (LENGTH_BASE[l] > length) --l;
    put_literal_or_length(out, 257 + l);
    out.put(static_cast<std::uint32_t>(length - LENGTH_BASE[l]), LENGTH_EXTRA[l]);
    // Distance 81 stops at base 65, code 12, with 16 in five extra bits. Extra bits go through
    // put, unreversed, unlike the codes.
    int d = 29;
    while (DISTANCE_BASE[d] > distance) --d;
    out.put_code(static_cast<std::uint32_t>(d), 5);
    out.put(static_cast<std::uint32_t>(distance - DISTANCE_BASE[d]), DISTANCE_EXTRA[d]);
}

// A zlib stream of one block in deflate's fixed code. A screen repeats
// itself in two ways, along a row and from the row above, so a match is
// looked for at just those two distances: the pixel before (`pixel_bytes`)
// and the row before (`row_bytes`).
std::string zlib_stream(const std::vector<std::uint8_t>& data, int pixel_bytes, int row_bytes) {
    bit_writer out;
    out.put(0x78, 8);  // deflate, a 32 KiB window
    out.put(0x01, 8);  // no dictionary, the fastest level; 0x7801 is a multiple of 31
    out.put(1, 1);     // the last block
    out.put(1, 2);     // the fixed code
    const int size = static_cast<int>(data.size());
    const auto match_length = [&](int at, int distance) {
        // Nothing lies before the first byte, so a distance reaching past it cannot match.
        if (distance > at) return 0;
        int length = 0;
        // The match may run past its own start: at distance 1, a run of equal bytes is copied from
        // bytes the match itself produces.
        while (length < LONGEST_MATCH && at + length < size && data[at + length] == data[at + length - distance])
            ++length;
        return length;
    };
    for (int at = 0; at < size;) {
        int length = match_length(at, pixel_bytes);
        int distance = pixel_bytes;
        // A tie keeps the pixel distance, whose code needs no more extra bits than a longer one.
        if (const int above = match_length(at, row_bytes); above > length) {
            length = above;
            distance = row_bytes;
        }
        if (length >= SHORTEST_MATCH) {
            put_match(out, length, distance);
            at += length;
        } else {
            put_literal_or_length(out, data[at]);
            ++at;
        }
    }
    // Symbol 256 ends the block; a decoder reads on until it meets it.
    put_literal_or_length(out, 256);
    out.finish();
    put_big_endian(out.bytes, adler_of(data));
    return out.bytes;
}

std::string png_of(int width, int height, int bit_depth, int colour_type, int pixel_bytes,
                   const std::vector<std::uint8_t>& filtered_rows) {
    std::string header;
    put_big_endian(header, static_cast<std::uint32_t>(width));
    put_big_endian(header, static_cast<std::uint32_t>(height));
    header += static_cast<char>(bit_depth);
    header += static_cast<char>(colour_type);
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    put_chunk(png, "IHDR", header);
    // The length is given because the text holds a zero byte after its keyword, where a plain C
    // string would end. 19 counts up to the blank, and the - 1 drops the version's terminator.
    put_chunk(png, "tEXt", std::string_view("Software\0zorvantic " ZORVANTIC_VERSION, 19 + sizeof ZORVANTIC_VERSION - 1));
    // Includes the filter byte, so this distance lands on the same column one row up. The height
    // must not be zero.
    const int row_bytes = static_cast<int>(filtered_rows.size()) / height;
    put_chunk(png, "IDAT", zlib_stream(filtered_rows, pixel_bytes, row_bytes));
    put_chunk(png, "IEND", "");
    return png;
}

constexpr int GREY = 0;
constexpr int RGB = 2;

}  // namespace

std::string page_screen_png(const screen_model& screen) {
    std::vector<std::uint8_t> rows;
    if (screen.mode == GRAPHICS_MODE) {
        // One bit a pixel, packed as the framebuffer packs it: most
        // significant bit leftmost, 1 = white; each row behind its filter
        // byte (none).
        rows.reserve(static_cast<std::size_t>(GRAPHICS_HEIGHT) * (GRAPHICS_ROW_BYTES + 1));
        for (int y = 0; y < GRAPHICS_HEIGHT; ++y) {
            rows.push_back(0);
            rows.insert(rows.end(), screen.pixels[y], screen.pixels[y] + GRAPHICS_ROW_BYTES);
        }
        // Eight pixels share a byte, so one byte back is the nearest distance a match can have.
        return png_of(GRAPHICS_WIDTH, GRAPHICS_HEIGHT, 1, GREY, 1, rows);
    }
    const rgb_picture picture = text_screen_picture(screen);
    rows.reserve(static_cast<std::size_t>(picture.height) * (static_cast<std::size_t>(picture.width) * 3 + 1));
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < picture.width; ++x) {
            const rgb& pixel = picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                              static_cast<std::size_t>(x)];
            rows.insert(rows.end(), {pixel.red, pixel.green, pixel.blue});
        }
    }
    return png_of(picture.width, picture.height, 8, RGB, 3, rows);
}
