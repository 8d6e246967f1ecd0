#include "core/Geometry.h"

#include <cmath>

namespace pimbrel {

namespace {

// Nearest whole number, an exact half going to the even neighbour.
int round_half_even(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

Geometry::Geometry(double scale)
    : dpi(scale)
    , s(scale * UI_SCALE)
    , disc_radius(DISC * s)
    , tick_inner(disc_radius + DISC_GAP * s)
    , tick_end(tick_inner + TICK_LENGTH * s)
    , tick_outer(tick_end + RIM * s)
    , size(round_half_even(2 * (tick_outer + MARGIN * s)))
    , cx(size / 2.0)
    , cy(size / 2.0)
    , digit_w(30 * s)
    , digit_h(50 * s)
    , digit_t(7.5 * s)
    , digit_gap(6 * s)
    , colon_w(12 * s)
    , colon_gap(8 * s)
    , digits_cy(cy - 6 * s)
    , icon_cy(cy - 62 * s)
    , btn_cy(cy + 58 * s)
    , hint_cy(cy + 80 * s)
{
}

} // namespace pimbrel
