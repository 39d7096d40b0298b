// Text from outside (a file name, an argument) on its way to the terminal:
// every byte that is not part of strictly valid UTF-8 of a printable
// character is written as \xHH, so the text can never act on the terminal.
#pragma once

#include <string>
#include <string_view>

std::string printable(std::string_view text);
