// Build-time tool: turns two PSF console fonts laid out in code page 866
// order (glyph N is the picture of byte N, as in the PC's own character
// generator) into the glyph tables of the 256 characters.
//
//   font_tables_gen FONT8.psf.gz FONT16.psf.gz OUTPUT.cpp
//
// The glyphs are taken by position, never through a Unicode table: fonts
// that share positions between Greek letters and other pictures draw the
// wrong bitmap for some Cyrillic letters when looked up that way. A font of
// the wrong height or with fewer than 256 glyphs is an error, so a wrong
// font never builds.
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr unsigned char PSF1_MAGIC0 = 0x36, PSF1_MAGIC1 = 0x04;
constexpr std::size_t PSF1_HEADER = 4;
constexpr std::size_t GLYPHS = 256;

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

// The first 256 glyph bitmaps of a PSF1 font of the given height, `height`
// bytes each. Any 512-glyph half and Unicode table are ignored.
std::vector<unsigned char> load_psf1_bitmaps(const char* path, int height) {
    const std::vector<unsigned char> data = read_gzip(path);
    if (data.size() < PSF1_HEADER || data[0] != PSF1_MAGIC0 || data[1] != PSF1_MAGIC1)
        fail(std::string(path) + " is not a PSF1 font");
    if (data[3] != height) fail(std::string(path) + " is not " + std::to_string(height) + " rows high");
    const std::size_t size = GLYPHS * static_cast<std::size_t>(height);
    if (data.size() < PSF1_HEADER + size) fail(std::string(path) + " holds fewer than 256 glyphs");
    return {data.begin() + PSF1_HEADER, data.begin() + static_cast<long>(PSF1_HEADER + size)};
}

void write_table(std::FILE* out, const char* name, const std::vector<unsigned char>& bitmaps, int height) {
    std::fprintf(out, "const std::uint8_t %s[256][%d] = {\n", name, height);
    for (std::size_t byte = 0; byte < GLYPHS; ++byte) {
        std::fprintf(out, "    {");
        for (int row = 0; row < height; ++row)
            std::fprintf(out, "0x%02x%s", bitmaps[byte * static_cast<std::size_t>(height) + static_cast<std::size_t>(row)],
                         row + 1 < height ? ", " : "");
        std::fprintf(out, "},  // 0x%02zx\n", byte);
    }
    std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) fail("usage: font_tables_gen FONT8.psf.gz FONT16.psf.gz OUTPUT.cpp");
    const std::vector<unsigned char> font8 = load_psf1_bitmaps(argv[1], 8);
    const std::vector<unsigned char> font16 = load_psf1_bitmaps(argv[2], 16);
    const std::string temporary = std::string(argv[3]) + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr) fail("cannot write " + temporary);
    std::fprintf(out, "// Generated at build time from the console fonts. Do not edit.\n");
    std::fprintf(out, "#include \"console/font.h\"\n\n");
    write_table(out, "FONT_8X8", font8, 8);
    write_table(out, "FONT_8X16", font16, 16);
    if (std::fclose(out) != 0 || std::rename(temporary.c_str(), argv[3]) != 0) fail("cannot write " + std::string(argv[3]));
    return 0;
}
