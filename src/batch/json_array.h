// One JSON array written element by element, so a long answer never has
// to be held whole.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "batch/record_sink.h"
#include "batch/text_forms.h"

class json_array {
  public:
    explicit json_array(record_sink& sink) : sink_(sink) {}
    void add(const nlohmann::ordered_json& element) {
        sink_.add(first_ ? "[\n" : ",\n");
        sink_.add(element.dump());
        first_ = false;
    }
    // An element written by hand: the separator is put into the record,
    // which is returned for the element; end_record() once it is whole.
    std::string& next_element() {
        std::string& out = sink_.record();
        out += first_ ? "[\n" : ",\n";
        first_ = false;
        return out;
    }
    void finish() { sink_.add(first_ ? "[]\n" : "\n]\n"); }

  private:
    record_sink& sink_;
    bool first_ = true;
};

// The names of the cycles a day's flag bits mark critical.
inline nlohmann::ordered_json critical_names(std::int16_t bits) {
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (int k = 0; k < 3; ++k)
        if ((bits >> k) & 1) names.push_back(CYCLE_KEYS[k]);
    return names;
}

// The same array as JSON text for each of the eight sets, written out
// because a long run adds one to every record.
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

inline std::string_view critical_names_json(std::int16_t bits) { return CRITICAL_NAMES_JSON[bits & 7]; }
