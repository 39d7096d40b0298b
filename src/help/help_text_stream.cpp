#include "help/help_text_stream.h"

#include "console/file_service.h"

namespace {

constexpr int CR = 0x0D;
constexpr int LF = 0x0A;
constexpr int CTRL_Z = 0x1A;

int next_raw_byte(pc& m, help_text_stream& stream) {
    if (stream.pending != NO_PENDING_BYTE) {
        const int byte = stream.pending;
        stream.pending = NO_PENDING_BYTE;
        return byte;
    }
    return file_read_byte(m);
}

// The next character of the text, with CR LF folded into LF, or FILE_END
// once the text is over; nothing after its end is read.
int next_text_char(pc& m, help_text_stream& stream) {
    if (stream.ended) return FILE_END;
    int byte = next_raw_byte(m, stream);
    if (byte == CR) {
        const int after = next_raw_byte(m, stream);
        if (after == LF) return LF;
        stream.pending = after;
    }
    if (byte < 0 || byte == CTRL_Z) {
        stream.ended = true;
        return FILE_END;
    }
    return byte;
}

}  // namespace

int read_help_line(pc& m, help_text_stream& stream, line_buffer& line) {
    int length = 0;
    while (length < LINE_MAX_CHARS) {
        const int character = next_text_char(m, stream);
        if (character == FILE_END) break;
        line[length++] = static_cast<char>(character);
        if (character == LF) break;
    }
    line[length] = '\0';
    return length;
}
