#include "book/nearest_names.h"

#include <algorithm>
#include <numeric>

#include "book/name_text.h"

namespace {

// The rows of the distance, kept from one name to the next: a book of
// sixty thousand names makes none of its own.
struct distance_rows {
    std::vector<std::size_t> before, row, now;
};

// Characters inserted, deleted or changed, and two neighbours swapped
// ("Ivna" for "Ivan"), each one step; a name found farther than `most` is
// left as soon as a whole row is, with most + 1.
std::size_t edit_distance(const std::u32string& a, const std::u32string& b, std::size_t most, distance_rows& rows) {
    std::vector<std::size_t>& before = rows.before;
    std::vector<std::size_t>& row = rows.row;
    std::vector<std::size_t>& now = rows.now;
    before.assign(b.size() + 1, 0);
    row.resize(b.size() + 1);
    now.assign(b.size() + 1, 0);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        now[0] = i;
        std::size_t least = now[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            now[j] = std::min({row[j] + 1, now[j - 1] + 1, row[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) now[j] = std::min(now[j], before[j - 2] + 1);
            least = std::min(least, now[j]);
        }
        // A swap reaches back two rows: only when two rows in turn are past
        // the bound is every way on past it.
        if (least > most && std::min(*std::min_element(row.begin(), row.end()), least) > most) return most + 1;
        std::swap(before, row);
        std::swap(row, now);
    }
    return row[b.size()];
}

}  // namespace

namespace {

// Whether the name begins with what was typed, or holds it as a whole word:
// "Mary" for "Mary O'Brien", "Ивановна" for "Мария Ивановна".
bool begins_or_holds_word(const std::u32string& name, const std::u32string& typed) {
    if (typed.empty()) return false;
    if (name.compare(0, typed.size(), typed) == 0) return true;
    for (std::size_t at = name.find(typed); at != std::u32string::npos; at = name.find(typed, at + 1)) {
        const bool starts = at == 0 || name[at - 1] == U' ';
        const bool ends = at + typed.size() == name.size() || name[at + typed.size()] == U' ';
        if (starts && ends) return true;
    }
    return false;
}

// How many characters a slip changes in a name of this length: one in a
// short name, a few in a long one.
std::size_t slip_of(std::size_t length) { return 1 + length / 5; }

}  // namespace

std::vector<std::string> nearest_names(const std::vector<std::string>& names, std::string_view wanted,
                                       std::size_t most) {
    const std::u32string target = folded_characters(wanted);
    std::vector<std::u32string> folded;
    folded.reserve(names.size());
    for (const std::string& name : names) folded.push_back(folded_characters(name));
    std::vector<std::string> nearest;
    // Only the case mistyped: that name alone.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (folded[i] == target) return {names[i]};
    // First the names it begins or holds as a word, in the book's order.
    std::vector<bool> held(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        held[i] = begins_or_holds_word(folded[i], target);
        if (held[i] && nearest.size() < most) nearest.push_back(names[i]);
    }
    // Then the closest, only those near enough to be a slip, and none much
    // farther than the best: "Ivann" brings "Ivan", not the rest of the
    // family. A name whose length alone is farther is not measured.
    const std::size_t slip = slip_of(target.size());
    std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, index in the book
    distance_rows rows;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t apart = folded[i].size() > target.size() ? folded[i].size() - target.size()
                                                                   : target.size() - folded[i].size();
        if (apart > slip || held[i]) continue;
        const std::size_t distance = edit_distance(folded[i], target, slip, rows);
        if (distance <= slip) ranked.emplace_back(distance, i);
    }
    std::stable_sort(ranked.begin(), ranked.end());
    for (std::size_t k = 0; k < ranked.size() && nearest.size() < most && ranked[k].first <= ranked[0].first + 1; ++k)
        nearest.push_back(names[ranked[k].second]);
    return nearest;
}
