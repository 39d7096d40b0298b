// Folder src/web: the program in a web page, built with emscripten. Uses
// shell (only its main), raster, keys, machine, texts, calendar, console.
//
// The files the program opens, built into the page: a page has no
// directory to look in. The table is generated from data/ at build time.
#pragma once

#include <cstddef>

struct embedded_file {
    const char* dos_name;
    const unsigned char* bytes;
    std::size_t size;
};

extern const embedded_file EMBEDDED_FILES[];
extern const std::size_t EMBEDDED_FILE_COUNT;

// The file of that DOS name, whatever the case it is asked in (DOS names
// have none), or nullptr.
const embedded_file* find_embedded_file(const char* dos_name);
