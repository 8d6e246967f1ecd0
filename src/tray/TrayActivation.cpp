#include "tray/TrayActivation.h"

namespace pimbrel {

bool TrayActivation::toggles(QSystemTrayIcon::ActivationReason reason, double now, double double_click_s)
{
    if (double_click_host_)
        return reason == QSystemTrayIcon::DoubleClick;
    if (reason != QSystemTrayIcon::Trigger)
        return false;
    // A third click after a double click starts a new gesture: the interval
    // counts from the click that toggled, not from the last one.
    if (now - last_toggle_ < double_click_s)
        return false;
    last_toggle_ = now;
    return true;
}

} // namespace pimbrel
