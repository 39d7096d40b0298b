/*
 * Passes reads and closes to the host only while the flag in the machine record says a file is
 * open.
 */
#include "console/file_service.h"

bool file_open_read(pc& m, const char* dos_name) {
    m.file_open = m.host != nullptr && m.host->open_read(dos_name);
    return m.file_open;
}

int file_read_byte(pc& m) {
    if (m.host == nullptr || !m.file_open) return FILE_END;
    return m.host->read_byte();
}

void file_close(pc& m) {
    if (m.host != nullptr && m.file_open) m.host->close();
    m.file_open = false;
}
