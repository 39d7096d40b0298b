/*
 * Walks the built-in table in order and gives a pointer to the first entry whose name has the same
 * length and letters, upper or lower case alike.
 */
#include <cctype>

#include "web/embedded_files.h"

namespace {

bool same_dos_name(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

}  // namespace

const embedded_file* find_embedded_file(const char* dos_name) {
    for (std::size_t k = 0; k < EMBEDDED_FILE_COUNT; ++k)
        if (same_dos_name(EMBEDDED_FILES[k].dos_name, dos_name)) return &EMBEDDED_FILES[k];
    return nullptr;
}
