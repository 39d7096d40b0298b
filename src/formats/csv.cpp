/*
 * Joins fields into one record, each first passed through the quoting step, so callers hand over
 * raw text.
 */
#include "formats/csv.h"

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        // A quote inside is written twice: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string csv_record(std::initializer_list<std::string_view> fields) {
    std::string out;
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) out += ',';
        out += csv_field(field);
        first = false;
    }
    return out + "\r\n";
}
