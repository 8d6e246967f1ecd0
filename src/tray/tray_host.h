#pragma once

namespace pimbrel {

// Whether the tray the icon lives in reports double clicks (Windows, XEmbed
// trays) rather than a single activation (StatusNotifierItem hosts).
bool tray_host_reports_double_clicks();

} // namespace pimbrel
