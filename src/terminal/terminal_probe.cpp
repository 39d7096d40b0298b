/*
 * Asks the terminal what it can show and turns the answers into a graphics mode. Each round of
 * questions ends in a device attributes request, so counting those answers tells when the round is
 * over. The replies pile up in one buffer that is parsed anew after each read, and the mode and
 * the fallback note are then worked out from the result without further input or output.
 */
#include "terminal/terminal_probe.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "os/write_all.h"
#include "pictures/kitty_picture.h"

namespace {

// More than any terminal's answers; what comes beyond is not read as answers.
constexpr std::size_t MOST_ANSWER_BYTES = 4096;
constexpr char DEVICE_ATTRIBUTES[] = "\x1b[c";

}  // namespace


std::string sixel_limit_question() { return std::string("\x1b[?2;1S") + DEVICE_ATTRIBUTES; }

std::string first_questions(probe_questions questions) {
    std::string asked;
    if (questions.kitty) asked += kitty_query();
    if (questions.cell_size) asked += "\x1b[16t";
    // The limit question brings its own DA1, so either way one answer ends this round.
    if (questions.sixel_limit && questions.sixel_known) return asked + sixel_limit_question();
    return asked + DEVICE_ATTRIBUTES;
}

probe_answers probe_terminal(int input_fd, int output_fd, probe_questions questions, int deadline_ms) {
    if (!write_all(output_fd, first_questions(questions))) return {};
    int answers_awaited = 1;

    using clock = std::chrono::steady_clock;
    const clock::time_point deadline = clock::now() + std::chrono::milliseconds(deadline_ms);
    std::string bytes;
    probe_answers answers;
    while (answers.device_attribute_answers < answers_awaited && !answers.interrupt) {
        // Worked out anew each time round, so signals and partial reads do not extend the wait. A
        // negative timeout would make poll wait without end.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) break;
        pollfd in = {input_fd, POLLIN, 0};
        const int ready = poll(&in, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (in.revents & POLLIN) == 0) break;
        char buffer[256];
        const ssize_t count = read(input_fd, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count <= 0) break;
        const std::string_view read_now(buffer, static_cast<std::size_t>(count));
        // The size is tested before the append, so the buffer can reach 4095 + 256 = 4351 bytes.
        // Later input is still read but dropped.
        if (bytes.size() < MOST_ANSWER_BYTES) bytes.append(read_now);
        answers = read_probe_answers(bytes);
        // Past the answers' room a Ctrl-C still quits.
        if (read_now.find('\x03') != std::string_view::npos) answers.interrupt = true;
        // A limit already told (a terminal that answers unasked) is not
        // asked for again.
        if (answers_awaited == 1 && answers.device_attributes && answers.sixel && questions.sixel_limit &&
            !questions.sixel_known && answers.sixel_limit_width == 0) {
            if (!write_all(output_fd, sixel_limit_question())) break;
            // The count is taken over the whole buffer, the first answer included, so two means
            // one more; it also keeps the question from being sent twice.
            answers_awaited = 2;
        }
    }
    return answers;
}

graphics_mode graphics_mode_from_answers(graphics_mode asked, const probe_answers& answers, bool multiplexer) {
    // Only kitty is ruled out by a multiplexer: automatic inside tmux, with both kitty and sixel
    // answered, gives sixel.
    const bool kitty = answers.kitty_ok && !multiplexer;
    switch (asked) {
        case graphics_mode::automatic:
            return kitty ? graphics_mode::kitty : answers.sixel ? graphics_mode::sixel : graphics_mode::braille;
        case graphics_mode::kitty:
            return kitty ? graphics_mode::kitty : graphics_mode::braille;
        case graphics_mode::sixel:
            return answers.sixel ? graphics_mode::sixel : graphics_mode::braille;
        case graphics_mode::braille:
        case graphics_mode::blocks:
            break;
    }
    return asked;
}

std::string graphics_fallback_note(graphics_mode asked, graphics_mode used, bool multiplexer) {
    if (!draws_pixels(asked) || used == asked) return "";
    // Tested before the general note, which would blame the terminal for what the multiplexer
    // holds back.
    if (asked == graphics_mode::kitty && multiplexer)
        return "kitty asked for, but kitty pictures do not pass through tmux or screen: braille used";
    const std::string name = asked == graphics_mode::kitty ? "kitty" : "sixel";
    return name + " asked for, but this terminal did not say it shows " + name + ": braille used";
}
