#include "texts/language.h"

namespace {

// Russian unless the command line says otherwise: the program run with no
// option is the Russian one.
language chosen_language = language::russian;

}  // namespace

void set_language(language chosen) { chosen_language = chosen; }

language current_language() { return chosen_language; }
