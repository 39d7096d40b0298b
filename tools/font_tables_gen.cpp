// Build-time tool: turns two PSF console fonts (8x8 and 8x16, each with a
// Unicode table) into the glyph tables of the 256 code page 866 characters.
//
//   font_tables_gen FONT8.psf.gz FONT16.psf.gz OUTPUT.cpp
//
// A character the font has no glyph for takes the nearest one it has (see
// NEAREST). The 8x16 font lacks many of the PC's pictures; those are drawn
// from the 8x8 glyph with every row doubled. A character with no glyph at
// all is an error, so a wrong font never builds.
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "console/cp866.h"

namespace {

struct psf_font {
    int height = 0;
    std::vector<unsigned char> bitmaps;  // glyph_count * height bytes
    std::map<char32_t, int> glyph_of;
};

constexpr unsigned char PSF1_MAGIC0 = 0x36, PSF1_MAGIC1 = 0x04;
constexpr unsigned PSF1_MODE512 = 0x01, PSF1_MODEHASTAB = 0x02;
constexpr char32_t PSF1_SEPARATOR = 0xFFFF, PSF1_STARTSEQ = 0xFFFE;

// Pictures the fonts lack, and the look-alike they have.
const std::map<char32_t, char32_t> NEAREST = {
    {U'►', U'▶'},
    {U'◄', U'◀'},
    {U'\u00A0', U' '},
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "font_tables_gen: %s\n", message.c_str());
    std::exit(1);
}

std::vector<unsigned char> read_gzip(const char* path) {
    gzFile file = gzopen(path, "rb");
    if (file == nullptr) fail(std::string("cannot open ") + path);
    std::vector<unsigned char> data;
    unsigned char chunk[4096];
    int got;
    while ((got = gzread(file, chunk, sizeof chunk)) > 0) data.insert(data.end(), chunk, chunk + got);
    if (got < 0) fail(std::string("cannot read ") + path);
    gzclose(file);
    return data;
}

psf_font load_psf1(const char* path) {
    const std::vector<unsigned char> data = read_gzip(path);
    if (data.size() < 4 || data[0] != PSF1_MAGIC0 || data[1] != PSF1_MAGIC1) fail(std::string(path) + " is not a PSF1 font");
    const unsigned mode = data[2];
    psf_font font;
    font.height = data[3];
    const std::size_t glyphs = (mode & PSF1_MODE512) ? 512 : 256;
    const std::size_t table_at = 4 + glyphs * static_cast<std::size_t>(font.height);
    if (!(mode & PSF1_MODEHASTAB) || data.size() < table_at) fail(std::string(path) + " has no Unicode table");
    font.bitmaps.assign(data.begin() + 4, data.begin() + static_cast<long>(table_at));
    std::size_t at = table_at;
    for (std::size_t glyph = 0; glyph < glyphs && at + 1 < data.size(); ++glyph) {
        bool in_sequence = false;
        while (at + 1 < data.size()) {
            const char32_t code = data[at] | (data[at + 1] << 8);
            at += 2;
            if (code == PSF1_SEPARATOR) break;
            if (code == PSF1_STARTSEQ) in_sequence = true;
            // Only single code points name a glyph; combining sequences are skipped.
            if (!in_sequence && !font.glyph_of.count(code)) font.glyph_of[code] = static_cast<int>(glyph);
        }
    }
    return font;
}

int find_glyph(const psf_font& font, int byte) {
    const char32_t wanted = byte == 0 ? U' ' : cp866::TO_UNICODE[byte];
    auto found = font.glyph_of.find(wanted);
    if (found == font.glyph_of.end()) {
        auto nearest = NEAREST.find(wanted);
        if (nearest != NEAREST.end()) found = font.glyph_of.find(nearest->second);
    }
    return found == font.glyph_of.end() ? -1 : found->second;
}

std::vector<unsigned char> bitmap_of(const psf_font& font, int byte, const psf_font* taller_from) {
    const int glyph = find_glyph(font, byte);
    const auto height = static_cast<std::size_t>(font.height);
    if (glyph >= 0) {
        const auto first = font.bitmaps.begin() + static_cast<long>(static_cast<std::size_t>(glyph) * height);
        return {first, first + static_cast<long>(height)};
    }
    if (taller_from != nullptr) {
        std::vector<unsigned char> small = bitmap_of(*taller_from, byte, nullptr);
        std::vector<unsigned char> doubled;
        for (unsigned char row : small) doubled.insert(doubled.end(), 2, row);
        if (doubled.size() == height) return doubled;
    }
    fail("no glyph for code page 866 byte " + std::to_string(byte));
}

void write_table(std::FILE* out, const char* name, const psf_font& font, int height, const psf_font* taller_from) {
    if (font.height != height) fail(std::string(name) + ": font has the wrong height");
    std::fprintf(out, "const std::uint8_t %s[256][%d] = {\n", name, height);
    for (int byte = 0; byte < 256; ++byte) {
        const std::vector<unsigned char> rows = bitmap_of(font, byte, taller_from);
        std::fprintf(out, "    {");
        for (int row = 0; row < height; ++row)
            std::fprintf(out, "0x%02x%s", rows[static_cast<std::size_t>(row)], row + 1 < height ? ", " : "");
        std::fprintf(out, "},  // 0x%02x\n", byte);
    }
    std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) fail("usage: font_tables_gen FONT8.psf.gz FONT16.psf.gz OUTPUT.cpp");
    const psf_font font8 = load_psf1(argv[1]);
    const psf_font font16 = load_psf1(argv[2]);
    const std::string temporary = std::string(argv[3]) + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr) fail("cannot write " + temporary);
    std::fprintf(out, "// Generated at build time from the console fonts. Do not edit.\n");
    std::fprintf(out, "#include \"console/font.h\"\n\n");
    write_table(out, "FONT_8X8", font8, 8, nullptr);
    write_table(out, "FONT_8X16", font16, 16, &font8);
    if (std::fclose(out) != 0 || std::rename(temporary.c_str(), argv[3]) != 0) fail("cannot write " + std::string(argv[3]));
    return 0;
}
