// Writing the whole of a buffer to a file descriptor: the one loop that the
// output files, the people book, the commands' output and the terminal's
// frames and questions all go through.
#pragma once

#include <cstddef>
#include <string_view>

// Writes all of `bytes` to fd, going on after an interruption, and after a
// pause where the descriptor is non-blocking and full (a terminal that
// reads slowly); false with errno set when a write fails (a write that
// takes nothing counts as a full disk). `written` tells how many bytes went.
bool write_all(int fd, std::string_view bytes, std::size_t& written);
bool write_all(int fd, std::string_view bytes);
