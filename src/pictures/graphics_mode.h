// Folder src/pictures: the 640x200 framebuffer as something to look at
// (placement, sixel, kitty, braille, half blocks, PNG). Uses raster, os and
// console; knows no terminal.
//
// How a graphics-mode screen reaches the terminal: as pixels (kitty's
// graphics protocol or sixel), or as characters (braille dots, or half
// blocks for console fonts without braille).
#pragma once

#include <optional>
#include <string_view>


enum class graphics_mode { automatic, kitty, sixel, braille, blocks };

std::optional<graphics_mode> graphics_mode_named(std::string_view name);

// True for the modes that send the picture itself.
constexpr bool draws_pixels(graphics_mode mode) { return mode == graphics_mode::kitty || mode == graphics_mode::sixel; }

