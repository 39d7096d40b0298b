/*
 * Wraps each JavaScript call in a plain C++ function, so callers see strings, key presses and
 * dates while only numbers and addresses cross. Text and bytes cross as an address into the
 * module's memory, mostly with a length. Waiting for a key is the one call that suspends the
 * program; the others return at once.
 */
#include "web/page_bridge.h"

#include <emscripten.h>

// The page's side of each call is in web/page/page.js (Module.zorvantic...).
// Keys travel as character | scan << 8, dates as YYYYMMDD, so that only
// numbers cross from JavaScript to the module.

EM_JS(void, page_show_frame, (const std::uint8_t* rgba, int width, int height), {
    Module.zorvanticShowFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

// Decoding makes JavaScript strings during the call, so the page keeps nothing that points into
// the C++ strings.
EM_JS(void, page_show_text, (const char* utf8, int length, const char* chart, int chart_length, const char* taps,
                             int tap_length), {
    // A host with no reader (the tests' frames in node) leaves it out.
    if (Module.zorvanticShowText)
        Module.zorvanticShowText(new TextDecoder().decode(HEAPU8.subarray(utf8, utf8 + length)),
                                 new TextDecoder().decode(HEAPU8.subarray(chart, chart + chart_length)),
                                 new TextDecoder().decode(HEAPU8.subarray(taps, taps + tap_length)));
});

// The await needs Asyncify: the C++ stack is put aside until the page's promise yields a key.
EM_ASYNC_JS(int, page_next_key, (), { return await Module.zorvanticNextKey(); });

// Here slice copies the bytes, where the frame's subarray is only a view: the file stays whole
// after the C++ string is freed.
EM_JS(void, page_offer_file, (const char* name, const char* type, const char* bytes, int length), {
    if (Module.zorvanticOfferFile)
        Module.zorvanticOfferFile(UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + length));
});

// A null host arrives as 0; run_in_page sends it before its local host goes away.
EM_JS(void, page_know_host, (const void* host), {
    if (Module.zorvanticHost) Module.zorvanticHost(host);
});

EM_JS(void, page_person_given, (int given), {
    if (Module.zorvanticPersonGiven) Module.zorvanticPersonGiven(given !== 0);
});

// getMonth counts from 0, hence the + 1: 5 January 2027 gives 20270105.
EM_JS(int, page_today, (), {
    const now = new Date();
    return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
});

EM_JS(void, page_program_ended, (int status), { Module.zorvanticEnded(status); });

void show_frame_on_page(const std::uint8_t* rgba, int width, int height) { page_show_frame(rgba, width, height); }

void show_text_on_page(const std::string& text, const std::string& chart, const std::string& taps) {
    page_show_text(text.data(), static_cast<int>(text.size()), chart.data(), static_cast<int>(chart.size()), taps.data(),
                   static_cast<int>(taps.size()));
}

key_press next_key_from_page() {
    const int packed = page_next_key();
    // The low byte is the character, the next the scan code: 0x1C0D gives character 0x0D and scan
    // 0x1C.
    return {static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint8_t>((packed >> 8) & 0xFF)};
}

void tell_page_the_host(const void* host) { page_know_host(host); }

void offer_file_on_page(const char* name, const char* type, const std::string& bytes) {
    page_offer_file(name, type, bytes.data(), static_cast<int>(bytes.size()));
}

void tell_page_person_given(bool given) { page_person_given(given ? 1 : 0); }

system_date browser_today() {
    const int packed = page_today();
    // Day, month, year: 20270105 gives 5, then 202701 % 100 = 1, then 2027.
    return {static_cast<std::int16_t>(packed % 100), static_cast<std::int16_t>(packed / 100 % 100),
            static_cast<std::int16_t>(packed / 10000)};
}

void tell_page_program_ended(int status) { page_program_ended(status); }
