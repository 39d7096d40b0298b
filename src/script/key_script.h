// Key scripts: a file of keys that stands in for the keyboard. Printable
// ASCII is that key, a line end is Enter, UTF-8 Cyrillic letters are their
// code page 866 codes, and {Up}, {Enter}, {F1}, {lbrace}... name the others.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"

struct key_script {
    std::vector<key_press> keys;
    std::string error;  // empty when the whole text was understood
};

key_script parse_key_script(std::string_view text);
