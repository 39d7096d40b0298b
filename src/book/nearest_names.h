// The names a mistyped one was probably meant to be, for the line that
// refuses it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Up to `most` of `names` that `wanted` was probably meant to be, compared
// by characters in NFC, capitals of every script as small letters: the one
// name it is but for case, alone; else first the names it begins or holds
// as a whole word, in the book's order; then the closest by characters
// inserted, deleted or changed, only those near enough to be a slip (one
// character in five, and one more) and at most one step farther than the
// closest. None when no name is near. `wanted` is at most a name's length
// (the caller answers a longer one at once).
std::vector<std::string> nearest_names(const std::vector<std::string>& names, std::string_view wanted,
                                       std::size_t most = 3);
