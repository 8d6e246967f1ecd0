#pragma once

#include <string>

namespace pimbrel {

// What the tray icon shows: the image's text and arc, the tooltip.
struct TrayStatus
{
    std::string text;
    double fraction = 0;
    bool alarm = false;
    std::string tooltip;

    // The status of a countdown with `display_seconds` left, in `state`
    // ("idle", "running", "paused", "finished"), or of a raised alarm.
    static TrayStatus of(long long display_seconds, double fraction, const std::string& state, bool alarm);
};

} // namespace pimbrel
