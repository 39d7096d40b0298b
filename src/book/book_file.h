// The people book on disk. Reading takes the file whole or not at all;
// every change is made under a lock (flock on PATH.lock beside the book)
// on the book just read, written to a temporary file beside it and renamed
// over it, so concurrent writers lose no change and a writer killed at any
// moment leaves the old book or the new one. A book that is a symbolic
// link is followed: the file it points to is the one replaced.
#pragma once

#include <functional>
#include <string>

#include "book/book.h"

struct book_reading {
    people_book book;
    bool exists = false;  // no file is an empty book
    std::string error;    // "PATH:LINE: what" or "PATH: why"; the book is then empty
};

book_reading read_book(const std::string& path);

// The change a writer makes to the book it read: "" to write the result,
// else why not (nothing is written).
using book_change = std::function<std::string(people_book&)>;

// Exit status: 0 written; 2 the book could not be read whole or the change
// was refused; 4 the new book could not be written (the old one stands).
// `error` is one line then. The book's folder is made when missing.
// SIGXFSZ must be ignored by the caller for a file size limit to be
// reported rather than end the process.
int change_book(const std::string& path, const book_change& change, std::string& error);
