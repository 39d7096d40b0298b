/*
 * Picks the book's path from two environment values in a fixed order of preference, without
 * looking at the disk. A note can come with a path or with an error.
 */
#include "book/book_place.h"

namespace {

constexpr const char* BOOK_UNDER_DATA_HOME = "/zorvantic/people.txt";

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

book_place find_book_place(const char* data_home, const char* home) {
    book_place place;
    if (absolute(data_home)) {
        place.path = std::string(data_home) + BOOK_UNDER_DATA_HOME;
        return place;
    }
    // An empty value passes silently as unset; "data/x" gets the note, then HOME is tried.
    if (data_home != nullptr && data_home[0] != '\0')
        place.note = "XDG_DATA_HOME is not an absolute path ('" + std::string(data_home) + "'), so it is ignored";
    if (!absolute(home)) {
        place.error = "the people book has no place: neither XDG_DATA_HOME nor HOME is an absolute path";
        return place;
    }
    place.path = std::string(home) + "/.local/share" + BOOK_UNDER_DATA_HOME;
    return place;
}
