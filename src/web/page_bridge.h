// What the program asks of the page around it (web/page/page.js): the calls
// between the wasm module and JavaScript, and nothing else.
#pragma once

#include <cstdint>
#include <string>

#include "console/platform.h"

// Puts a frame of width x height RGBA pixels on the page's screen.
void show_frame_on_page(const std::uint8_t* rgba, int width, int height);

// Puts the screen's text (UTF-8, a line a row) where the page's screen
// reader finds it, with what the chart shows when it is the person's
// chart (web/chart_facts.h, else empty), and what a tap on each row stands
// for (tap_targets).
void show_text_on_page(const std::string& text, const std::string& chart, const std::string& taps);

// Waits (the program suspended by Asyncify, the page running on) until the
// page has a key, and gives it.
key_press next_key_from_page();

// Gives the page the host's address, which it hands back when it asks for
// a file (web/page_host.h, zorvantic_page_file).
void tell_page_the_host(const void* host);

// Hands the page a file to save, under its name and media type.
void offer_file_on_page(const char* name, const char* type, const std::string& bytes);

// Tells the page whether there is a person whose files it can ask for.
void tell_page_person_given(bool given);

// The browser's local date.
system_date browser_today();

// Tells the page the program has ended with this status.
void tell_page_program_ended(int status);
