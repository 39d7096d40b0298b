/*
 * Converts the host's current time to a local calendar date.
 */
#include "os/clock.h"

#include <ctime>

system_date local_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    // tm_mon counts from 0, tm_year from 1900.
    return {static_cast<std::int16_t>(local.tm_mday), static_cast<std::int16_t>(local.tm_mon + 1),
            static_cast<std::int16_t>(local.tm_year + 1900)};
}
