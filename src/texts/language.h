// The languages the screens can speak. One is chosen before the program
// starts and stays for the whole run (the machine record and the commands'
// requests carry it), so every screen and every command of a run speaks
// the same one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class language : std::uint8_t { russian, english };

inline constexpr int LANGUAGES = 2;

// The names the command line and the environment give the languages, in
// the order of the enum; the first is the default.
inline constexpr const char* LANGUAGE_CODES[LANGUAGES] = {"ru", "en"};

// The language of a code ("ru", "en"), if it names one.
constexpr std::optional<language> language_named(std::string_view code) {
    for (int k = 0; k < LANGUAGES; ++k)
        if (code == LANGUAGE_CODES[k]) return static_cast<language>(k);
    return std::nullopt;
}
