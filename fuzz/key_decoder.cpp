// The terminal's key decoder on any bytes. The first byte picks the shape
// of the input:
// 0: any bytes. Never more events than bytes and one pause; fed in two
//    bursts with a pause between, it gives what each burst gives alone and
//    is left between keys; and text of printable
//    characters only comes out as exactly their keys (the letters code page
//    866 lacks as nothing).
// 1: a terminal string (OSC, DCS, APC, PM, SOS) with any payload, then "z":
//    only the z comes out.
// 2: a CSI sequence with a private marker or an intermediate byte (the
//    shape of a terminal's answers: DA1, DECRQM...), then "z": only the z.
//    For 1 and 2, the same answer cut anywhere after its ESC as by a
//    deadline, its start handed over as a late answer and its rest fed with
//    a pause after every byte: only the z still, while the rest is within
//    LATE_ANSWER_BYTES.
// 3: an X10 mouse report with any three bytes, then "z": only the z.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp866.h"
#include "keys/key_decoder.h"
#include "keys/pc_keys.h"
#include "support/fuzz_check.h"
#include "support/utf8_reference.h"

namespace {

constexpr char ESC = 0x1B;

bool same(const std::vector<key_event>& a, const std::vector<key_event>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind ||
            (a[i].kind == key_event_kind::key &&
             (a[i].key.character != b[i].key.character || a[i].key.scan != b[i].key.scan)))
            return false;
    return true;
}

// The keys printable text must give: one per character code page 866 has.
std::vector<key_event> keys_of_text(std::string_view text) {
    std::vector<key_event> keys;
    for (std::size_t i = 0; i < text.size();) {
        const long c = reference_utf8_at(text, i);
        if (c < 0x80) {
            keys.push_back({key_event_kind::key, pc_keys::for_ascii(static_cast<char>(c))});
            continue;
        }
        const int byte = cp866::from_unicode(static_cast<char32_t>(c));
        if (byte >= 0x80) keys.push_back({key_event_kind::key, pc_keys::for_cp866(static_cast<std::uint8_t>(byte))});
    }
    return keys;
}

bool printable_text(std::string_view text) {
    if (!reference_is_utf8(text)) return false;
    for (std::size_t i = 0; i < text.size();) {
        const long c = reference_utf8_at(text, i);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    }
    return true;
}

// `input` is a sequence and "z". When `cut_seed` is given, the sequence is
// an answer whose start came before its deadline: cut after byte
// 1 + cut_seed % its length.
void expect_only_z(const std::string& input, const char* shape, std::optional<std::size_t> cut_seed = std::nullopt) {
    const std::vector<key_event> events = decode_key_bytes(input);
    const std::vector<key_event> z = {{key_event_kind::key, pc_keys::for_ascii('z')}};
    FUZZ_CHECK(same(events, z), "%s: %zu events instead of the z alone", shape, events.size());
    if (!cut_seed) return;
    const std::size_t answer = input.size() - 1;
    const std::size_t cut = 1 + *cut_seed % answer;
    if (answer - cut > LATE_ANSWER_BYTES) return;
    key_decoder decoder;
    decode_late_answer(decoder, std::string_view(input).substr(0, cut));
    std::vector<key_event> late;
    for (std::size_t i = cut; i < input.size(); ++i) {
        if (auto event = decode_key_byte(decoder, static_cast<std::uint8_t>(input[i]))) late.push_back(*event);
        if (auto event = decode_key_pause(decoder)) late.push_back(*event);
    }
    FUZZ_CHECK(same(late, z), "%s cut after %zu bytes: %zu events instead of the z alone", shape, cut, late.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: {
            const std::vector<key_event> events = decode_key_bytes(rest);
            FUZZ_CHECK(events.size() <= rest.size() + 1, "%zu events from %zu bytes", events.size(), rest.size());
            const std::size_t cut = (data[0] / 4) % (rest.size() + 1);
            std::vector<key_event> two = decode_key_bytes(rest.substr(0, cut));
            const std::vector<key_event> second = decode_key_bytes(rest.substr(cut));
            two.insert(two.end(), second.begin(), second.end());
            std::vector<key_event> paused;
            key_decoder decoder;
            for (std::size_t i = 0; i < rest.size(); ++i) {
                if (i == cut)
                    if (auto event = decode_key_pause(decoder)) paused.push_back(*event);
                if (auto event = decode_key_byte(decoder, static_cast<std::uint8_t>(rest[i]))) paused.push_back(*event);
            }
            if (cut == rest.size())
                if (auto event = decode_key_pause(decoder)) paused.push_back(*event);
            if (auto event = decode_key_pause(decoder)) paused.push_back(*event);
            FUZZ_CHECK(!key_decoder_waiting(decoder), "still waiting after a pause");
            FUZZ_CHECK(same(two, paused), "a pause at %zu does not part the bursts", cut);
            if (printable_text(rest)) FUZZ_CHECK(same(events, keys_of_text(rest)), "printable text changed on its way");
            break;
        }
        case 1: {
            static constexpr char INTRODUCERS[] = {']', 'P', '_', '^', 'X'};
            const char introducer = INTRODUCERS[(data[0] / 4) % 5];
            const bool osc = introducer == ']';
            std::string input = {ESC, introducer};
            for (const char c : rest)
                if (c != ESC && c != 0x18 && c != 0x1A && !(osc && c == 0x07)) input += c;
            input += osc && (data[0] & 0x80) ? std::string("\x07") : std::string{ESC, '\\'};
            expect_only_z(input + "z", "string", rest.size());
            break;
        }
        case 2: {
            std::string input = {ESC, '['};
            const bool marker = (data[0] & 4) != 0;
            if (marker) input += "<=>?"[(data[0] / 8) % 4];
            for (std::size_t i = 0; i + 1 < rest.size(); ++i) input += static_cast<char>(0x30 + (rest[i] & 0x0F) % 0x0C);
            if (!marker) input += static_cast<char>(0x20 + (data[0] / 8) % 0x10);
            const char final_byte = rest.empty() ? 'c' : static_cast<char>(0x40 + (rest.back() & 0x7F) % 0x3F);
            input += final_byte;
            expect_only_z(input + "z", "private or intermediate CSI", data[0] ^ rest.size());
            break;
        }
        default: {
            std::string input = {ESC, '[', 'M'};
            for (std::size_t i = 0; i < 3; ++i) input += i < rest.size() ? rest[i] : ' ';
            expect_only_z(input + "z", "mouse report");
            break;
        }
    }
    return 0;
}
