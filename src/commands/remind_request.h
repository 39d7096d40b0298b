// What remind is asked to do, its arguments already judged: tell of the
// critical days from today on, or install, uninstall or list the daily
// reminder that tells of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "console/platform.h"
#include "texts/language.h"

enum class remind_action { tell, install, uninstall, list };

// A person told of: the name as the lines carry it ("" for none).
struct reminded_person {
    std::string name;
    date_rec birth;
};

struct remind_request {
    remind_action action = remind_action::tell;
    std::vector<reminded_person> people;  // tell: in the book's order
    std::int64_t days = 1;                // tell, install: after today
    std::int16_t min_critical = 1;        // tell, install
    bool notify = false;                  // tell --notify
    // install, uninstall: the person of the book the reminder is for, none
    // for every person of the book.
    std::optional<std::string> person;
    int at_minute = 0;                    // install --at, minutes after midnight
    system_date today = {};
    language speaks = language::russian;
};
