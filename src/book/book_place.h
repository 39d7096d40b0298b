// Where the people book lives: $XDG_DATA_HOME/zorvantic/people.txt, or
// ~/.local/share/zorvantic/people.txt when that is unset, empty or not an
// absolute path (a relative value is to be ignored, as the base
// directory rules say).
#pragma once

#include <string>

struct book_place {
    std::string path;     // "" when no place can be found
    std::string note;     // a line worth telling the user (a value ignored), or ""
    std::string error;    // why there is no place, when path is ""
};

// From the values of XDG_DATA_HOME and HOME (either may be null).
book_place find_book_place(const char* data_home, const char* home);
