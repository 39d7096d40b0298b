// Lines of the help text, read from the file service's bytes as a DOS text
// stream gives them: CR LF and a lone LF end a line, a CR not followed by LF
// is an ordinary character, and the first Ctrl-Z ends the text.
#pragma once

#include "console/text_io.h"
#include "console/platform.h"

struct help_text_stream {
    int pending;  // a byte read ahead after a CR, or NO_PENDING_BYTE
    bool ended;   // Ctrl-Z, the end of the file or a read error was met
};

inline constexpr int NO_PENDING_BYTE = -100;
inline constexpr help_text_stream NEW_HELP_TEXT_STREAM = {NO_PENDING_BYTE, false};

// Reads the next line of the open file into `line`, like reading a line of
// at most 79 characters that keeps its line end: a longer line comes in
// pieces of 79. Returns the number of bytes stored before the terminating
// zero (the bytes may include zeros); 0 means there is no line left. A read
// error ends the text as the end of the file does.
int read_help_line(pc& files, help_text_stream& stream, line_buffer& line);
