// The names a mistyped one was probably meant to be, for the line that
// refuses it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Up to `most` of `names`, nearest first: fewest characters inserted,
// deleted or changed (compared in NFC, capitals of every script as small
// letters), then in the book's order; only those at most one step farther
// than the nearest. `wanted` is at most a name's length (the caller
// answers a longer one at once).
std::vector<std::string> nearest_names(const std::vector<std::string>& names, std::string_view wanted,
                                       std::size_t most = 3);
