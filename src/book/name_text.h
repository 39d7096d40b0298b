// The Unicode of a name: the one form names are kept and compared in, and
// the characters a name may not hold because they look like nothing or
// like another name. The one unit that speaks utf8proc, chosen over ICU as
// small and made for exactly this (Debian's libutf8proc, which tmux uses
// for character widths too), so that `make run` stays light.
#pragma once

#include <string>
#include <string_view>

// The name in NFC, canonical composition: "José" typed as e and a combining
// accent is the same name as with é. The text must be valid UTF-8.
std::string nfc(std::string_view utf8);
// Whether the text is ASCII alone, which is its own NFC: most names are,
// and a book of them is checked without making their NFC forms.
bool is_ascii(std::string_view text);

// The name's characters, NFC and small letters for capitals in every
// script: what a mistyped name is measured against.
std::u32string folded_characters(std::string_view utf8);

// Why a valid UTF-8 name holds a character no name may: a format
// character (zero-width space, joiners, bidi controls) anywhere, a
// noncharacter anywhere, or a Unicode blank (no-break space and the
// others) at either end; "" when it holds none. Says which character and
// where ("the zero-width space U+200B, character 3").
std::string unicode_name_fault(std::string_view utf8);
