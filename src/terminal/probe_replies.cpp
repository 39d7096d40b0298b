#include "terminal/probe_replies.h"

#include <algorithm>

#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr char ESC = '\x1b';
constexpr char BEL = '\x07';
constexpr char CTRL_C = '\x03';
// Anything beyond this is no cell of a real terminal.
constexpr int LARGEST_CELL = 1000;
// XTSMGRAPHICS: item 2 (sixel geometry), status 0 (success).
constexpr int SIXEL_GEOMETRY_ITEM = 2;
constexpr int XTSMGRAPHICS_SUCCESS = 0;

// Numbers separated by ';' (an empty or foreign field is -1); at most a few.
std::vector<int> numbers(std::string_view text) {
    std::vector<int> values;
    int value = -1;
    for (char c : text) {
        if (c == ';') {
            values.push_back(value);
            value = -1;
            if (values.size() > 64) break;
        } else if (c >= '0' && c <= '9') {
            value = value < 0 ? c - '0' : (value > 100000 ? value : value * 10 + (c - '0'));
        } else {
            value = -1;
        }
    }
    values.push_back(value);
    return values;
}

// True when the sequence is one of the answers asked for (whatever it says).
bool read_csi(std::string_view parameters, char final_byte, probe_answers& answers) {
    if (final_byte == 'c' && !parameters.empty() && parameters[0] == '?') {
        answers.device_attributes = true;
        ++answers.device_attribute_answers;
        for (int attribute : numbers(parameters.substr(1)))
            if (attribute == 4) answers.sixel = true;
        return true;
    } else if (final_byte == 'S' && !parameters.empty() && parameters[0] == '?') {
        const std::vector<int> fields = numbers(parameters.substr(1));
        // Whatever a terminal claims, no picture beyond LARGEST_PICTURE_SIDE
        // is ever made: the limit is kept to that.
        if (fields.size() == 4 && fields[0] == SIXEL_GEOMETRY_ITEM && fields[1] == XTSMGRAPHICS_SUCCESS &&
            fields[2] > 0 && fields[3] > 0) {
            answers.sixel_limit_width = std::min(fields[2], LARGEST_PICTURE_SIDE);
            answers.sixel_limit_height = std::min(fields[3], LARGEST_PICTURE_SIDE);
        } else if (fields.size() >= 2 && fields[1] > XTSMGRAPHICS_SUCCESS) {
            // Only the sixel geometry was asked: a failure, whatever item
            // it names, is the answer to that.
            answers.sixel_limit_refused = true;
        }
        return true;
    } else if (final_byte == 't') {
        const std::vector<int> fields = numbers(parameters);
        if (fields.size() == 3 && fields[0] == 6 && fields[1] > 0 && fields[2] > 0 && fields[1] <= LARGEST_CELL &&
            fields[2] <= LARGEST_CELL) {
            answers.cell_height = fields[1];
            answers.cell_width = fields[2];
        }
        return !fields.empty() && fields[0] == 6;
    }
    return false;
}

// A kitty graphics answer: "G" keys ";" message, e.g. "Gi=31;OK". True
// when the string is one (whatever it says).
bool read_apc(std::string_view body, probe_answers& answers) {
    if (body.empty() || body[0] != 'G') return false;
    const std::size_t semicolon = body.find(';');
    if (semicolon == std::string_view::npos) return true;
    const std::string_view keys = body.substr(1, semicolon - 1);
    const std::string_view message = body.substr(semicolon + 1);
    const std::string wanted_id = "i=" + std::to_string(KITTY_QUERY_ID);
    bool ours = false;
    std::size_t start = 0;
    while (start <= keys.size()) {
        std::size_t end = keys.find(',', start);
        if (end == std::string_view::npos) end = keys.size();
        if (keys.substr(start, end - start) == wanted_id) ours = true;
        start = end + 1;
    }
    if (ours && message == "OK") answers.kitty_ok = true;
    return true;
}

// The end of a string sequence (APC, DCS, OSC...) that starts at from: the
// index just past its ST (ESC \) or BEL, or npos when it has not ended yet.
std::size_t string_end(std::string_view bytes, std::size_t from, std::size_t& body_end) {
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] == BEL) {
            body_end = i;
            return i + 1;
        }
        if (bytes[i] == ESC && i + 1 < bytes.size() && bytes[i + 1] == '\\') {
            body_end = i;
            return i + 2;
        }
    }
    return std::string_view::npos;
}

}  // namespace

probe_answers read_probe_answers(std::string_view bytes) {
    probe_answers answers;
    // Ctrl-C counts wherever it was typed, in the middle of an answer too:
    // no answer holds that byte.
    answers.interrupt = bytes.find(CTRL_C) != std::string_view::npos;
    const auto other = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            if (bytes[k] != CTRL_C) answers.other_bytes += bytes[k];
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] != ESC) {
            other(i, i + 1);
            ++i;
            continue;
        }
        if (i + 1 >= bytes.size()) {
            answers.unfinished = bytes.substr(i);
            break;
        }
        const char kind = bytes[i + 1];
        if (kind == '[') {
            // CSI: parameter and intermediate bytes 0x20..0x3F, then a final 0x40..0x7E.
            std::size_t end = i + 2;
            while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F) ++end;
            if (end >= bytes.size()) {
                answers.unfinished = bytes.substr(i);
                break;
            }
            const bool answer = bytes[end] >= 0x40 && bytes[end] <= 0x7E &&
                                read_csi(bytes.substr(i + 2, end - i - 2), bytes[end], answers);
            if (!answer) other(i, end + 1);
            i = end + 1;
        } else if (kind == '_' || kind == 'P' || kind == ']' || kind == '^' || kind == 'X') {
            std::size_t body_end = 0;
            const std::size_t next = string_end(bytes, i + 2, body_end);
            if (next == std::string_view::npos) {
                answers.unfinished = bytes.substr(i);
                break;
            }
            if (kind != '_' || !read_apc(bytes.substr(i + 2, body_end - i - 2), answers)) other(i, next);
            i = next;
        } else {
            // ESC and one more byte: an Alt key or an SS3 prefix; nothing we asked for.
            other(i, i + 2);
            i += 2;
        }
    }
    return answers;
}
