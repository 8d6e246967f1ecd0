#pragma once

#include <QLoggingCategory>

#include <memory>

class QObject;

Q_DECLARE_LOGGING_CATEGORY(lcTray)

namespace pimbrel {

// Whether the tray the icon lives in reports double clicks (Windows, XEmbed
// trays) rather than a single activation (StatusNotifierItem hosts).
bool tray_host_reports_double_clicks();

// Logs the tray host there is now, and each one that comes or goes for as
// long as the returned watch lives.
std::unique_ptr<QObject> watch_tray_host();

} // namespace pimbrel
