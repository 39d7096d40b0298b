// What the terminal sent besides the answers asked for: the keys typed
// while they were awaited, and an answer begun and not yet ended.
#include <gtest/gtest.h>

#include <string>

#include "terminal/probe_replies.h"

namespace {

// Everything the reader does not take as an answer must land in one of two fields: complete keys
// and foreign strings in other_bytes, a begun answer in unfinished.
TEST(ProbeLeftovers, KeysBesideTheAnswersAndAnAnswerCutOffAreKeptApart) {
    struct row {
        const char* name;
        std::string bytes;
        std::string other;
        std::string unfinished;
    };
    // In the second row both answers are taken out and "a", "b" and the arrow key stay in typing
    // order. A lone ESC at the end could still begin an answer, so it counts as unfinished, while
    // ESC followed by x is already a key.
    const row rows[] = {
        {"a key after the device attributes", "\x1b[?2;0;900;400S\x1b[?62;4cZ", "Z", ""},
        {"keys before and between the answers", "a\x1b[?2;0;900;400Sb\x1b[A\x1b[?62;4c", "ab\x1b[A", ""},
        {"a string that is no answer is a key's business", "\x1b]11;rgb:0/0/0\x07\x1b[?62c", "\x1b]11;rgb:0/0/0\x07",
         ""},
        {"Alt and a key", "\x1bx\x1b[?62c", "\x1bx", ""},
        {"Ctrl-C is the interrupt, never a key", "\x03\x1b[?62c", "", ""},
        {"the device attributes cut off", "\x1b[?2;0;900;400S\x1b[?62;4", "", "\x1b[?62;4"},
        {"XTSMGRAPHICS cut off", "\x1b[?2;0;1000;", "", "\x1b[?2;0;1000;"},
        {"kitty's answer cut off", "\x1b_Gi=31;O", "", "\x1b_Gi=31;O"},
        {"a lone ESC at the end", "Z\x1b", "Z", "\x1b"},
    };
    for (const row& r : rows) {
        const probe_answers answers = read_probe_answers(r.bytes);
        EXPECT_EQ(answers.other_bytes, r.other) << r.name;
        EXPECT_EQ(answers.unfinished, r.unfinished) << r.name;
    }
}

}  // namespace
