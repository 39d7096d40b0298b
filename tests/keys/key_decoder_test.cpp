/*
 * Feeds the bytes a terminal sends to the key decoder and compares the resulting events, written
 * as short text. The table tests decode a whole input at once with decode_key_bytes. The last two
 * tests drive a key_decoder themselves, with decode_key_byte for each byte and decode_key_pause
 * where the input stops, because only a pause tells a lone ESC from the start of a sequence.
 * decode_late_answer puts a decoder in the middle of a terminal's answer, so that the rest is
 * swallowed.
 */
#include "keys/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The events as text: "c/s" for a key (character and scan code, decimal),
// INT, STOP and PAINT for the frontend's requests.
std::string describe(const std::vector<key_event>& events) {
    std::string text;
    for (const key_event& event : events) {
        // The blank goes only between events, so input that types nothing gives an empty string.
        if (!text.empty()) text += ' ';
        switch (event.kind) {
            case key_event_kind::key:
                text += std::to_string(event.key.character) + "/" + std::to_string(event.key.scan);
                break;
            case key_event_kind::interrupt: text += "INT"; break;
            case key_event_kind::suspend: text += "STOP"; break;
            case key_event_kind::repaint: text += "PAINT"; break;
        }
    }
    return text;
}

struct decode_case {
    const char* name;
    std::string bytes;
    const char* events;
};

void expect_decoded(const std::vector<decode_case>& cases) {
    // The end of the bytes counts as a pause. Without that "\x1b" alone could not give "27/1", as
    // the decoder would still wait for the rest of a sequence.
    for (const decode_case& c : cases) EXPECT_EQ(describe(decode_key_bytes(c.bytes)), c.events) << c.name;
}

}  // namespace

TEST(KeyDecoder, CharactersAndControlKeys) {
    // A Cyrillic letter is its code page 866 byte with the scan code of its key on the Russian
    // layout: а is 160 with 33, the key that types f on a Latin layout. The euro sign has no byte
    // there and is dropped, while the x after it is typed.
    expect_decoded({
        {"a", "a", "97/30"},
        {"Y", "Y", "89/21"},
        {"9", "9", "57/10"},
        {"blank", " ", "32/57"},
        {"CR is Enter", "\r", "13/28"},
        {"LF is Enter", "\n", "13/28"},
        {"DEL is Backspace", "\x7f", "8/14"},
        {"BS is Backspace", "\b", "8/14"},
        {"Tab", "\t", "9/15"},
        {"Ctrl-A", "\x01", "1/0"},
        {"Cyrillic a", "а", "160/33"},
        {"Cyrillic YA", "Я", "159/44"},
        {"Cyrillic yo", "ё", "241/41"},
        {"a letter code page 866 lacks", "€x", "120/45"},
        {"Ctrl-C, Ctrl-Z, Ctrl-L", "\x03\x1a\x0c", "INT STOP PAINT"},
        {"Escape alone", "\x1b", "27/1"},
    });
}

TEST(KeyDecoder, CursorEditingAndFunctionKeysInEveryForm) {
    // Modifiers are dropped, so Ctrl-Up gives the same 0/72 as Up. Shift-Tab differs from Tab only
    // in its character, 0 instead of 9. The numbers before the tilde have gaps, F5 being 15 and F6
    // 17, although the scan codes 63 and 64 follow each other.
    expect_decoded({
        {"Up, CSI", "\x1b[A", "0/72"},
        {"Up, SS3 (cursor keys in application mode)", "\x1bOA", "0/72"},
        {"Ctrl-Up", "\x1b[1;5A", "0/72"},
        {"Down Right Left", "\x1b[B\x1bOC\x1b[D", "0/80 0/77 0/75"},
        {"Home", "\x1b[H\x1bOH\x1b[1~\x1b[7~", "0/71 0/71 0/71 0/71"},
        {"End", "\x1b[F\x1bOF\x1b[4~\x1b[8~", "0/79 0/79 0/79 0/79"},
        {"Insert Delete PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6;3~", "0/82 0/83 0/73 0/81"},
        {"F1", "\x1bOP\x1b[11~\x1b[[A\x1b[1;2P", "0/59 0/59 0/59 0/59"},
        {"F4", "\x1bOS\x1b[14~", "0/62 0/62"},
        {"F5", "\x1b[15~\x1b[[E", "0/63 0/63"},
        {"F6 F10", "\x1b[17~\x1b[21~", "0/64 0/68"},
        {"F11 and F12: no key of the PC's program", "\x1b[23~\x1b[24~", ""},
        {"Shift-Tab", "\x1b[Z", "0/15"},
    });
}

TEST(KeyDecoder, KeypadInApplicationModeGivesItsKeys) {
    // The scan code tells a keypad key from the same character elsewhere: 9 is 57/73 here and
    // 57/10 on the main row. A bare ESC [ M gives nothing, because without parameters it begins a
    // mouse report; with parameters, as in ESC [1;5M, it is Enter.
    expect_decoded({
        {"Enter", "\x1bOM", "13/28"},
        {"digits", "\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy",
         "48/82 49/79 50/80 51/81 52/75 53/76 54/77 55/71 56/72 57/73"},
        {"operators", "\x1bOj\x1bOk\x1bOm\x1bOn\x1bOo\x1bOX", "42/55 43/78 45/74 46/83 47/53 61/13"},
        {"modified SS3 forms", "\x1bO2p\x1bO5M", "48/82 13/28"},
        {"CSI forms", "\x1b[1;5M\x1b[1;2q\x1b[M", "13/28 49/79"},
        {"kitty's keypad codes", "\x1b[57399u\x1b[57408u\x1b[57414u", "48/82 57/73 13/28"},
    });
}

TEST(KeyDecoder, AltAndAKeyGivesTheKeyAlone) {
    // Alt arrives as an ESC before the key and is dropped. Two ESCs in a row are therefore one
    // Escape, and in ESC ESC [ A the first is the Alt and the rest is Up.
    expect_decoded({
        {"Alt-x", "\x1bx", "120/45"},
        {"Alt-Cyrillic", "\x1bж", "166/39"},
        {"Alt-Enter", "\x1b\r", "13/28"},
        {"Alt-Escape", "\x1b\x1b", "27/1"},
        {"Alt-Up", "\x1b\x1b[A", "0/72"},
        {"Alt-Ctrl-C", "\x1b\x03", "INT"},
        // The keys that also start sequences, with nothing after them.
        {"Alt-[", "\x1b[", "91/26"},
        {"Alt-O", "\x1bO", "79/24"},
        {"Alt-]", "\x1b]", "93/27"},
        {"Alt-_", "\x1b_", "95/12"},
        {"Alt-P Alt-^ Alt-X", "\x1bP", "80/25"},
        {"Alt-^", "\x1b^", "94/7"},
        {"Alt-X", "\x1bX", "88/45"},
        {"Alt-Escape Alt-[", "\x1b\x1b[", "91/26"},
        // Anything after the introducer makes it a sequence again.
        {"ESC [ cut off by a key", "\x1b[\x01", "1/0"},
        {"ESC [ A", "\x1b[A", "0/72"},
        {"ESC ] in a string", "\x1b]0;t\x1b]", ""},
    });
}

TEST(KeyDecoder, ModifiedCharactersReportedAsSequences) {
    // The modifier is 1 plus a bit sum in which Shift is 1 and Ctrl is 4, so 2 means Shift and 5
    // means Ctrl. Ctrl keeps the low five bits of the letter: 97 becomes 1, and 99 becomes 3,
    // which is Ctrl-C and must interrupt. The modifyOtherKeys form has the modifier before the
    // character, the CSI u form after it.
    expect_decoded({
        {"CSI u letter", "\x1b[97u", "97/30"},
        {"CSI u Ctrl-A", "\x1b[97;5u", "1/0"},
        {"CSI u Ctrl-C is Ctrl-C", "\x1b[99;5u", "INT"},
        {"CSI u Enter", "\x1b[13u", "13/28"},
        {"CSI u Cyrillic", "\x1b[1078u", "166/39"},
        {"modifyOtherKeys Ctrl-C", "\x1b[27;5;99~", "INT"},
        {"modifyOtherKeys Shift-A", "\x1b[27;2;65~", "65/30"},
        {"kitty's other function keys", "\x1b[57376u", ""},
    });
}

// None of an unknown sequence's bytes may come out as a typed key; what
// follows it is typed as usual.
TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
    // The ordinary key after a sequence shows where the swallowing ends. In ESC [1;2;3 qa the
    // blank and the q still belong to the sequence and only the a is typed. BEL ends an OSC string
    // but not a DCS string, so the x after the BEL in the DCS row is not typed. The mouse report
    // takes exactly three bytes after its M.
    expect_decoded({
        {"CSI with parameters and intermediates", "\x1b[1;2;3 qa", "97/30"},
        {"CSI with many parameters", "\x1b[1;2;3;4;5;6;7Aa", "97/30"},
        {"huge parameter", "\x1b[99999999999999999999Ab", "98/48"},
        {"private CSI (device attributes answer)", "\x1b[?62;4;22cb", "98/48"},
        {"cursor position answer", "\x1b[24;80Rb", "98/48"},
        {"device status answer", "\x1b[0nb", "98/48"},
        {"window size answer", "\x1b[8;25;80tb", "98/48"},
        {"focus in and out", "\x1b[I\x1b[Ob", "98/48"},
        {"SS3 unknown", "\x1bO5zb", "98/48"},
        {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07q", "113/16"},
        {"OSC ended by ST", "\x1b]0;title with ; and [A\x1b\\q", "113/16"},
        {"DCS", "\x1bP>|terminal 1.0\x1b\\q", "113/16"},
        {"DCS holding a BEL", "\x1bP1$r0m\x07x\x1b\\q", "113/16"},
        {"APC", "\x1b_Gi=31;OK\x1b\\q", "113/16"},
        {"PM and SOS", "\x1b^pm\x1b\\\x1bXsos\x1b\\q", "113/16"},
        {"string cut by a new sequence", "\x1b]2;x\x1b[A", "0/72"},
        {"string cancelled by CAN", "\x1b]2;x\x18q", "113/16"},
        {"X10 mouse report", "\x1b[M !!q", "113/16"},
        {"SGR mouse report", "\x1b[<0;10;20Mq", "113/16"},
        {"bracketed paste markers", "\x1b[200~\x1b[201~", ""},
        {"unknown Linux console key", "\x1b[[Zq", "113/16"},
    });
}

TEST(KeyDecoder, CutOffAndMalformedInputTypesNothing) {
    // A byte that cannot continue what was begun is decoded afresh, so Ctrl-C still interrupts and
    // the q is typed. The malformed forms would give real values if merely unpacked: C0 AF is a
    // slash, E0 90 B0 the Cyrillic а and ED A0 80 the surrogate D800.
    expect_decoded({
        {"CSI cut off by the pause", "\x1b[1;", ""},
        {"OSC cut off", "\x1b]52;c;YWJj", ""},
        {"DCS cut off inside its ST", "\x1bPabc\x1b", ""},
        {"CSI cut off by Ctrl-C", "\x1b[1\x03", "INT"},
        {"CSI cut off by a Cyrillic letter", "\x1b[1ж", "166/39"},
        {"CSI cancelled by CAN", "\x1b[1\x18q", "113/16"},
        {"bytes that lead no UTF-8 character", "\xff\x80\xc1\xf8q", "113/16"},
        {"overlong form", "\xc0\xafq", "113/16"},
        {"overlong Cyrillic", "\xe0\x90\xb0q", "113/16"},
        {"surrogate", "\xed\xa0\x80q", "113/16"},
        {"character cut off by ASCII", "\xd0q", "113/16"},
        {"character cut off by the pause", "\xd0", ""},
    });
}

// The frontend feeds bytes as they arrive; a sequence split over reads
// decodes as if it came at once, and the decoder says it is waiting while
// it holds part of one.
TEST(KeyDecoder, SplitInputDecodesTheSameAndWaitingIsReported) {
    const std::string inputs[] = {"\x1b[1;5A", "\x1bOq", "\x1b]0;t\x1b\\", "ж", "\x1b\x1b[B", "\x1b[57414u"};
    for (const std::string& input : inputs) {
        key_decoder decoder;
        std::vector<key_event> events;
        for (std::size_t at = 0; at < input.size(); ++at) {
            if (auto event = decode_key_byte(decoder, static_cast<std::uint8_t>(input[at]))) events.push_back(*event);
            const bool last = at + 1 == input.size();
            // Each input is complete at its last byte and not before, so the decoder must report
            // waiting after every byte but that one.
            EXPECT_EQ(key_decoder_waiting(decoder), !last) << describe(events) << " at byte " << at;
        }
        EXPECT_EQ(describe(events), describe(decode_key_bytes(input)));
        // A complete input leaves nothing held, so the pause has no Escape to give out.
        EXPECT_FALSE(decode_key_pause(decoder).has_value());
    }
    key_decoder decoder;
    EXPECT_FALSE(decode_key_byte(decoder, 0x1b).has_value());
    EXPECT_TRUE(key_decoder_waiting(decoder));
    // The pause turns the held ESC into the Escape key and clears it, so the decoder no longer
    // waits.
    const std::optional<key_event> escape = decode_key_pause(decoder);
    ASSERT_TRUE(escape.has_value());
    EXPECT_EQ(escape->key.character, 27);
    EXPECT_FALSE(key_decoder_waiting(decoder));
}

// The rest of an answer that its deadline cut off arrives later, with the
// user's keys after it and pauses anywhere: none of it is typed, the keys
// are, and an answer that never ends stops swallowing after its bound.
TEST(KeyDecoder, TheRestOfALateAnswerIsSwallowedThroughPauses) {
    struct late_case {
        const char* name;
        // The part of the answer that came before the deadline; an empty string means that none
        // did.
        std::string begun;
        std::vector<std::string> bursts;  // each followed by a pause
        const char* events;
    };
    // In the first row the empty burst is a pause alone, then c ends the answer and only Z, e and
    // d are typed. In the row with only the ESC, a pause must not turn it into the Escape key, as
    // the answer's other bytes are still to come.
    const late_case cases[] = {
        {"DA1 cut before its final byte", "\x1b[?62;4", {"", "cZed"}, "90/44 101/18 100/32"},
        {"XTSMGRAPHICS cut in its numbers", "\x1b[?2;0;1000;", {"600", "SZ"}, "90/44"},
        {"kitty's answer cut inside the string", "\x1b_Gi=31;", {"OK\x1b", "\\Z"}, "90/44"},
        {"only the ESC came", "\x1b", {"[?62;22c", "Z"}, "90/44"},
        {"Ctrl-C cuts the answer off and still interrupts", "\x1b[?62", {"\x03Z"}, "INT 90/44"},
        {"an answer that never ends: keys again after the bound", "\x1b_G", {std::string(LATE_ANSWER_BYTES, 'x'), "Z"},
         "90/44"},
        {"nothing begun: nothing to swallow", "", {"Zed"}, "90/44 101/18 100/32"},
    };
    for (const late_case& c : cases) {
        key_decoder decoder;
        decode_late_answer(decoder, c.begun);
        std::vector<key_event> events;
        for (const std::string& burst : c.bursts) {
            for (const char byte : burst)
                if (auto event = decode_key_byte(decoder, static_cast<std::uint8_t>(byte))) events.push_back(*event);
            // Elsewhere a pause drops a half-read sequence; here it must leave the swallowing in
            // force, even between the ESC and the backslash that end kitty's answer.
            if (auto event = decode_key_pause(decoder)) events.push_back(*event);
        }
        EXPECT_EQ(describe(events), c.events) << c.name;
    }
    // While the rest is due the frontend waits for bytes, not for the escape delay.
    key_decoder decoder;
    decode_late_answer(decoder, "\x1b[?62;4");
    // The same bytes given to decode_key_byte would make this true, as the test of split input
    // shows for other sequences.
    EXPECT_FALSE(key_decoder_waiting(decoder));
}
