// What a people command is asked to do, its arguments already judged.
#pragma once

#include <optional>
#include <string>

#include "commands/batch_request.h"
#include "calendar/date.h"

enum class people_action { add, list, remove, set_default };

struct people_request {
    people_action action = people_action::list;
    std::string book_path;
    std::string name;                 // add, remove
    std::optional<std::string> default_name;  // default: the name, none for --none
    date_rec birth = {};              // add
    bool replace = false;             // add --replace
    output_format format = output_format::text;  // list: text, csv or json
};
