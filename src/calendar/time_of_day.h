// A time of day as a clock shows it, HH:MM, which the reminders are set at
// and the calendar's alarms ring at.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr int MINUTES_A_DAY = 24 * 60;

// "08:00" or "8:00" (one or two digits of hour, two of minute), 00:00 to
// 23:59, as minutes after midnight; nullopt for anything else.
std::optional<int> minute_of_day(std::string_view text);

// "08:00": always two digits each.
std::string clock_text(int minute_of_day);
