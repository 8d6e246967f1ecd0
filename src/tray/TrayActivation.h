#pragma once

#include <QSystemTrayIcon>

#include <limits>

namespace pimbrel {

// Which tray activations show or hide the dial: one toggle for each user
// gesture. Where the host reports double clicks (Windows, XEmbed trays), the
// first click of one arrives as Trigger, so only the DoubleClick toggles.
// Where it reports single clicks only (StatusNotifierItem hosts), each click
// is a Trigger; one that comes within the double-click interval of the click
// that toggled is the second of a double click and does nothing.
class TrayActivation
{
public:
    explicit TrayActivation(bool host_reports_double_clicks) : double_click_host_(host_reports_double_clicks) {}

    // `now` and `double_click_s` in seconds.
    bool toggles(QSystemTrayIcon::ActivationReason reason, double now, double double_click_s);

private:
    bool double_click_host_;
    double last_toggle_ = -std::numeric_limits<double>::infinity();
};

} // namespace pimbrel
