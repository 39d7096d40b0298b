// A sink's records written to a file descriptor: the commands' standard
// output, a saved file.
#pragma once

#include "formats/record_sink.h"
#include "os/write_all.h"

inline record_writer record_fd(int fd) {
    return [fd](std::string_view bytes) { return write_all(fd, bytes); };
}
