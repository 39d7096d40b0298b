/*
 * Runs notify-send to show a notification and turns its outcome into an empty string or a one-line
 * reason.
 */
#include "reminders/notification.h"

#include "reminders/child_program.h"

std::string notification_body(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The result is built in a separate string, so the & of an entity just added is not
        // escaped again.
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

std::string send_notification(const std::string& summary, const std::string& body) {
    const child_outcome outcome =
        run_child_program({"notify-send", "--app-name=Zorvantic", summary, notification_body(body)});
    // Tested before the status, which is also -1 when nothing started.
    if (!outcome.started)
        return "cannot send the notification: there is no notify-send (Debian's libnotify-bin) on PATH";
    if (outcome.status != 0) return "cannot send the notification: no desktop notification service answered";
    return "";
}
