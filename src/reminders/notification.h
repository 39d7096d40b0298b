// A desktop notification through the freedesktop notification service, as
// notify-send (Debian's libnotify-bin) sends it.
#pragma once

#include <string>

// "" when the service took it, else one line saying why not.
std::string send_notification(const std::string& summary, const std::string& body);

// The body as the service reads it, where & and < begin markup.
std::string notification_body(const std::string& text);
