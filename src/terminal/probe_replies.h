// The terminal's answers to the start-up questions, read from the raw bytes
// that came back. Pure: the bytes in, what they say out; nothing of them is
// ever handed on as keys.
#pragma once

#include <string>
#include <string_view>

#include "pictures/kitty_picture.h"

struct probe_answers {
    bool kitty_ok = false;            // the graphics query was answered OK
    bool device_attributes = false;   // the DA1 answer came: every terminal sends one, the last
    int device_attribute_answers = 0; // how many DA1 answers came (the probe may ask twice)
    bool sixel = false;               // DA1 lists attribute 4
    int cell_width = 0;               // pixels of one cell (CSI 6 ; h ; w t), 0 unknown
    int cell_height = 0;
    // The largest sixel image (XTSMGRAPHICS: CSI ? 2 ; 0 ; W ; H S), 0 untold.
    int sixel_limit_width = 0;
    int sixel_limit_height = 0;
    // The terminal answered the question with a failure (mlterm's
    // CSI ? 1 ; 3 ; 0 S): it has no such query, and so no such limit.
    bool sixel_limit_refused = false;
    bool interrupt = false;           // Ctrl-C was typed, between the answers or inside one
    // Every byte that is no answer (keys typed meanwhile, whole sequences
    // included), in order, Ctrl-C aside.
    std::string other_bytes;
    // A sequence begun and not ended where the bytes stop: its bytes so far.
    std::string unfinished;
};

// Reads every complete answer in bytes (the whole input so far; a sequence
// cut off at the end is waited for, and kept in `unfinished`). Bytes that
// are no answer are kept apart in `other_bytes`, for whoever wants them as
// keys; Ctrl-C counts at any byte.
probe_answers read_probe_answers(std::string_view bytes);
