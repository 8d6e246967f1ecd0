#include "tray/tray_host.h"

#include <QObject>
#include <QtGlobal>

Q_LOGGING_CATEGORY(lcTray, "pimbrel.tray")

namespace pimbrel {

bool tray_host_reports_double_clicks()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

// The shell's tray cannot be watched from here; Qt adds the icon again
// when Explorer restarts.
std::unique_ptr<QObject> watch_tray_host() { return std::make_unique<QObject>(); }

} // namespace pimbrel
