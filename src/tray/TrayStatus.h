#pragma once

#include "core/Snapshot.h"

#include <string>

namespace pimbrel {

// What the tray icon shows: the image's text and arc, the tooltip.
struct TrayStatus
{
    std::string text;
    double fraction = 0;
    int whole_sixtieths = 0; // the picture is drawn again when these change
    bool alarm = false;
    std::string tooltip;

    static TrayStatus of(const Snapshot& shot);
};

} // namespace pimbrel
