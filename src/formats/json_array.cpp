// The one unit that builds JSON through nlohmann-json: an object's texts
// escaped by the library rather than by hand. The records written day by
// day are put together by hand in their commands, without it.
#include "formats/json_array.h"

#include <nlohmann/json.hpp>

void json_array::add_object(std::initializer_list<json_member> members) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const json_member& member : members)
        std::visit([&](const auto& value) { object[member.key] = value; }, member.value);
    sink_.add(first_ ? "[\n" : ",\n");
    sink_.add(object.dump());
    first_ = false;
}
