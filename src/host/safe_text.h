// Text from outside (a file name, an argument) on its way to the terminal:
// control characters are written as \xHH so they can never act on it.
#pragma once

#include <string>
#include <string_view>

std::string printable(std::string_view text);
