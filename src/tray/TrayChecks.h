#pragma once

namespace pimbrel {

// The menu's check marks.
struct TrayChecks
{
    bool muted = false;
    bool topmost = true;
    double opacity = 1.0;
};

} // namespace pimbrel
