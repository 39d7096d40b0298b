// Text from outside (a file name, an argument) on its way to the terminal:
// every byte that is not part of strictly valid UTF-8 of a printable
// character is written as \xHH, so the text can never act on the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string printable(std::string_view text);

// How many characters of a value a message repeats: enough to recognise
// what was typed, short enough that the message stays one readable line.
inline constexpr std::size_t ECHO_CHARACTERS = 60;

// A value as a message repeats it: in single quotes, cut after
// ECHO_CHARACTERS characters as printable() will write them (a byte it
// writes as \xHH counts four) with a mark that says so and how long it was
// ("'1234...' (cut, 100000 bytes)"). Not yet made printable.
std::string quoted_echo(std::string_view value);

// A whole message of a library's that may repeat a value: cut the same way
// after `characters` characters ("... (cut, N bytes)").
std::string cut_message(std::string_view message, std::size_t characters);
