#include "terminal/terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "keys/key_decoder.h"
#include "terminal/signals.h"
#include "terminal/terminal_screen.h"

namespace {

// How long the rest of an escape sequence may take to follow its ESC:
// long enough for a sequence's bytes to arrive together, short enough that
// Escape feels immediate. An ESC with nothing after it for this long is
// the Escape key; a key within it after an ESC is that key pressed with Alt.
constexpr int ESCAPE_DELAY_MS = 25;

enum class input_wait { forever, escape_delay };

// Blocks until the keyboard or a signal has something, or for the escape
// delay only. False when the delay passed with nothing. A terminal that is
// gone ends the program as a hang-up would.
bool wait_for_input(input_wait how_long) {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal_signals::wake_fd(), POLLIN, 0}};
    const int ready = poll(watched, 2, how_long == input_wait::forever ? -1 : ESCAPE_DELAY_MS);
    if (ready < 0) return true;  // a signal: looked at by the caller
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) quit_at_once(SIGHUP);
    return ready > 0;
}

// Whatever bytes the keyboard has (poll said it has some) into the decoder.
void read_key_bytes(session& s) {
    unsigned char bytes[256];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    // Nothing to read from a terminal that polls readable: it is gone.
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) quit_at_once(SIGHUP);
    for (ssize_t i = 0; i < count; ++i)
        if (const auto event = decode_key_byte(s.decoder, bytes[i])) s.keys.push_back(*event);
}

bool keyboard_has_bytes() {
    pollfd keyboard = {STDIN_FILENO, POLLIN, 0};
    return poll(&keyboard, 1, 0) > 0 && (keyboard.revents & POLLIN) != 0;
}

// Reads until at least one event is decoded or a signal is noted.
void gather_keys(session& s) {
    if (keyboard_has_bytes()) {
        read_key_bytes(s);
        return;
    }
    if (key_decoder_waiting(s.decoder)) {
        if (!wait_for_input(input_wait::escape_delay)) {
            if (const auto event = decode_key_pause(s.decoder)) s.keys.push_back(*event);
        }
        return;
    }
    wait_for_input(input_wait::forever);
}

}  // namespace

key_press next_key(session& s, const screen_model& screen) {
    show_screen(s, screen);
    for (;;) {
        const terminal_signals::noted_signals noted = terminal_signals::take_noted();
        if (noted.quit_signal != 0) quit_at_once(noted.quit_signal);
        if (noted.stop_asked) suspend_session(s, screen);
        if (noted.resized) follow_resize(s);
        if (noted.continued) repaint_screen(s);
        if (noted.resized || noted.continued) show_screen(s, screen);
        if (s.keys.empty()) {
            gather_keys(s);
            continue;
        }
        const key_event event = s.keys.front();
        s.keys.pop_front();
        switch (event.kind) {
            case key_event_kind::interrupt:
                quit_at_once(SIGINT);
            case key_event_kind::suspend:
                suspend_session(s, screen);
                break;
            case key_event_kind::repaint:
                repaint_screen(s);
                show_screen(s, screen);
                break;
            case key_event_kind::key:
                // Keys typed at a screen the user cannot see are dropped.
                if (view_fits(s.view)) return event.key;
                break;
        }
    }
}
