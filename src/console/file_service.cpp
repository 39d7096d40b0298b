#include "console/file_service.h"

namespace {
file_host* host = nullptr;
bool is_open = false;
}  // namespace

void attach_file_host(file_host& new_host) {
    // A host replaced or gone closes its own file; the old one is not touched.
    host = &new_host;
    is_open = false;
}

void detach_file_host() {
    host = nullptr;
    is_open = false;
}

bool file_open_read(const char* dos_name) {
    if (host == nullptr) return false;
    is_open = host->open_read(dos_name);
    return is_open;
}

int file_read_byte() {
    if (host == nullptr || !is_open) return FILE_END;
    return host->read_byte();
}

void file_close() {
    if (host != nullptr && is_open) host->close();
    is_open = false;
}
