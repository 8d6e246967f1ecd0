#include "tray/tray_host.h"

#include <QtGlobal>

namespace pimbrel {

bool tray_host_reports_double_clicks()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

} // namespace pimbrel
