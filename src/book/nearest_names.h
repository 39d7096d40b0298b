// The names a mistyped one was probably meant to be, for the line that
// refuses it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Up to `most` of `names`, nearest first: fewest characters inserted,
// deleted or changed (Latin letters compared without case), then in the
// book's order; only those at most one step farther than the nearest.
std::vector<std::string> nearest_names(const std::vector<std::string>& names, std::string_view wanted,
                                       std::size_t most = 3);
