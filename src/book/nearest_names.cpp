#include "book/nearest_names.h"

#include <algorithm>
#include <numeric>

#include "book/name_text.h"

namespace {

std::size_t edit_distance(const std::u32string& a, const std::u32string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> nearest_names(const std::vector<std::string>& names, std::string_view wanted,
                                       std::size_t most) {
    const std::u32string target = folded_characters(wanted);
    std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, index in the book
    for (std::size_t i = 0; i < names.size(); ++i) ranked.emplace_back(edit_distance(folded_characters(names[i]), target), i);
    std::stable_sort(ranked.begin(), ranked.end());
    std::vector<std::string> nearest;
    // A name much farther than the best is no likely slip: "ivan" brings
    // "Ivan" alone, not the rest of the family.
    for (std::size_t k = 0; k < ranked.size() && k < most && ranked[k].first <= ranked[0].first + 1; ++k)
        nearest.push_back(names[ranked[k].second]);
    return nearest;
}
