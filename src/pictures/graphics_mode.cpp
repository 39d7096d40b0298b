/*
 * Maps a mode's name to its value by exact, case-sensitive comparison; "Kitty" or an empty name
 * gives nullopt.
 */
#include "pictures/graphics_mode.h"

#include <string_view>

std::optional<graphics_mode> graphics_mode_named(std::string_view name) {
    if (name == "auto") return graphics_mode::automatic;
    if (name == "kitty") return graphics_mode::kitty;
    if (name == "sixel") return graphics_mode::sixel;
    if (name == "braille") return graphics_mode::braille;
    if (name == "blocks") return graphics_mode::blocks;
    return std::nullopt;
}
