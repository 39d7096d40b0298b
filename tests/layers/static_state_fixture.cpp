// What the symbol-table check must find, and what it must pass over: a
// library of its own, never linked into anything.
#include <cstdlib>

int fixture_counter = 0;  // a namespace-scope variable

namespace {
int fixture_hidden = 3;  // one in an unnamed namespace, given a value
}  // namespace

// A function static with a guard variable.
int& fixture_cache() {
    static int cached = std::rand();
    return cached;
}

// Tables that are constant once the program is loaded.
constexpr int FIXTURE_TABLE[3] = {1, 2, 3};
extern const char* const FIXTURE_NAMES[];
const char* const FIXTURE_NAMES[] = {"one", "two"};

void fixture_end(int k) {
    ++fixture_counter;
    ++fixture_hidden;
    std::exit(fixture_hidden + FIXTURE_TABLE[k % 3] + FIXTURE_NAMES[k % 2][0]);
}
