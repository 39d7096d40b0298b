/*
 * Turns a PNG from disk or memory into RGB bytes through libpng. Both entry points only open a
 * stdio stream; one shared reader takes it over and closes it on success and on error. A result of
 * width 0 means failure.
 */
#include "pictures/png_read_back.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace {

// Reads the PNG in file and closes it.
read_back read_png_file(std::FILE* file) {
    read_back result;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a broken PNG ends in this cleanup.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        result.width = 0;
        return result;
    }
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_PACKING | PNG_TRANSFORM_GRAY_TO_RGB, nullptr);
    result.width = static_cast<int>(png_get_image_width(png, info));
    result.height = static_cast<int>(png_get_image_height(png, info));
    result.bit_depth = png_get_bit_depth(png, info);
    png_bytepp rows = png_get_rows(png, info);
    // The rows belong to png and go when it is destroyed, so they are copied first: 640 pixels
    // make 1920 bytes a row.
    for (int y = 0; y < result.height; ++y) result.rgb.insert(result.rgb.end(), rows[y], rows[y] + result.width * 3);
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(texts[i].key, "Software") == 0) result.software = texts[i].text;
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return result;
}

}  // namespace

read_back read_png(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    return read_png_file(file);
}

// The stream reads the string's own memory and is closed before the return, so bytes need not
// outlive the call.
read_back read_png_bytes(const std::string& bytes) {
    if (bytes.empty()) return {};
    std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (file == nullptr) return {};
    return read_png_file(file);
}
