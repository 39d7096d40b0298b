/*
 * Judges the terminal from environment strings alone, null or empty counting as unset. The other
 * verdicts test for a multiplexer first, since variables inherited from the outer terminal can
 * still be set inside tmux or screen.
 */
#include "terminal/terminal_identity.h"

#include <string_view>

namespace {

bool set(const char* value) { return value != nullptr && *value != '\0'; }

bool starts_with(const char* text, std::string_view prefix) {
    return text != nullptr && std::string_view(text).substr(0, prefix.size()) == prefix;
}

}  // namespace

bool inside_multiplexer(const terminal_identity& identity) {
    // Prefixes, so that screen-256color and tmux-256color match as well as the bare names.
    return set(identity.tmux) || set(identity.sty) || starts_with(identity.term, "screen") ||
           starts_with(identity.term, "tmux");
}

bool cursor_stays_on_sixel_image(const terminal_identity& identity) {
    return set(identity.xterm_version) && !inside_multiplexer(identity);
}

std::optional<graphics_mode> graphics_mode_without_probe(const terminal_identity& identity) {
    if (inside_multiplexer(identity)) return std::nullopt;
    if (identity.term != nullptr && std::string_view(identity.term) == "linux") return graphics_mode::blocks;
    return std::nullopt;
}
