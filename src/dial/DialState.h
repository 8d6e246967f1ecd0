#pragma once

#include "core/Color.h"
#include "core/Geometry.h"
#include "core/Snapshot.h"
#include "dial/Region.h"

#include <string>

namespace pimbrel {

// Everything the dial face shows, as plain values.
struct DialState
{
    long long display_seconds = 0;
    int lit_ticks = TICK_COUNT; // of the ring, from 12 o'clock on
    Phase phase = Phase::Idle;
    bool blink = false;    // the lit half of the alarm's blink
    bool colon_lit = true; // the colon's dots, which blink while running
    bool muted = false;
    bool on_top = false;
    int opacity_percent = 100;
    Region hover = Region::Outside; // Help or Hide while the pointer is on that button
    std::string hint;
    Color hint_color;

    bool operator==(const DialState&) const = default;
};

} // namespace pimbrel
