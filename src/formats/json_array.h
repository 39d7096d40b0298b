// One JSON array written element by element, so a long answer never has
// to be held whole.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "formats/placed_text.h"
#include "formats/record_sink.h"

// A member of an object written whole: its key and a text or a number.
struct json_member {
    const char* key;
    std::variant<std::string, std::int64_t> value;
};

class json_array {
  public:
    explicit json_array(record_sink& sink) : sink_(sink) {}
    // An element that is one object of these members in their order, its
    // texts escaped by the JSON library: for an answer written once, not
    // for the records of every day.
    void add_object(std::initializer_list<json_member> members);
    // An element written in place (record_sink::place): the separator is
    // put at p, and the element goes on from the pointer returned.
    char* next_element(char* p) {
        p = first_ ? put_literal(p, "[\n") : put_literal(p, ",\n");
        first_ = false;
        return p;
    }
    void finish() { sink_.add(first_ ? "[]\n" : "\n]\n"); }

  private:
    record_sink& sink_;
    bool first_ = true;
};

// The names of the cycles a day's flag bits mark critical (1 physical,
// 2 emotional, 4 intellectual; CYCLE_KEYS in their order), as a JSON array
// for each of the eight sets, written out because a long run adds one to
// every record.
inline constexpr std::string_view CRITICAL_NAMES_JSON[8] = {
    "[]",
    "[\"physical\"]",
    "[\"emotional\"]",
    "[\"physical\",\"emotional\"]",
    "[\"intellectual\"]",
    "[\"physical\",\"intellectual\"]",
    "[\"emotional\",\"intellectual\"]",
    "[\"physical\",\"emotional\",\"intellectual\"]",
};

// ,"critical":["intellectual"]} for each of the eight sets: how a day's
// object ends, in slots for writing in place. Made at compile time.
inline constexpr auto JSON_CRITICAL_ENDS = [] {
    std::array<slot_word<64>, 8> ends{};
    constexpr std::string_view KEY = ",\"critical\":";
    for (std::size_t bits = 0; bits < ends.size(); ++bits) {
        std::size_t length = 0;
        for (const char c : KEY) ends[bits].bytes[length++] = c;
        for (const char c : CRITICAL_NAMES_JSON[bits]) ends[bits].bytes[length++] = c;
        ends[bits].bytes[length++] = '}';
        ends[bits].length = static_cast<std::uint8_t>(length);
    }
    return ends;
}();
