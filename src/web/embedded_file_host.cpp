/*
 * Finds a file in the built-in table by its name, ignoring case, and hands out its bytes one at a
 * time until FILE_END; opening starts again at byte 0, and a read with no file open gives
 * FILE_END.
 */
#include "web/embedded_file_host.h"

#include <cctype>

namespace {

bool same_dos_name(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

}  // namespace

bool embedded_file_host::open_read(const char* dos_name) {
    file_ = nullptr;
    next_ = 0;
    for (std::size_t k = 0; k < EMBEDDED_FILE_COUNT; ++k)
        if (same_dos_name(EMBEDDED_FILES[k].dos_name, dos_name)) file_ = &EMBEDDED_FILES[k];
    return file_ != nullptr;
}

int embedded_file_host::read_byte() {
    if (file_ == nullptr || next_ >= file_->size) return FILE_END;
    return file_->bytes[next_++];
}

void embedded_file_host::close() {
    file_ = nullptr;
    next_ = 0;
}
