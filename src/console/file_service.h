// Reading a file by its DOS name: the one file service the system needs, for
// the help text. The host decides where a bare name is found and does the
// opening; the system sees bytes only and applies its own line rules.
#pragma once

#include "console/platform.h"

bool file_open_read(pc& m, const char* dos_name);
// The next byte of the open file, or FILE_END / FILE_ERROR; FILE_END when
// no file is open.
int file_read_byte(pc& m);
void file_close(pc& m);
