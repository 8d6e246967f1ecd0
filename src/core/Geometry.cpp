/*
 * Works out the dial's measurements from the DPI scale, outwards from the disc through ticks and
 * rim to the margin.
 */
#include "core/Geometry.h"

#include <cmath>

namespace pimbrel {

namespace {

// Nearest whole number, an exact half going to the even neighbour.
int round_half_even(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

// Members initialise in the header's declaration order and later ones read earlier ones, so keep
// it. At scale 1, 2 * 127 * 0.65 = 165.1 gives size 165.
Geometry::Geometry(double scale)
    : dpi_scale(scale)
    , unit(scale * UI_SCALE)
    , disc_radius(DISC * unit)
    , tick_inner(disc_radius + DISC_GAP * unit)
    , tick_end(tick_inner + TICK_LENGTH * unit)
    , tick_outer(tick_end + RIM * unit)
    , size(round_half_even(2 * (tick_outer + MARGIN * unit)))
    , cx(size / 2.0)
    , cy(size / 2.0)
    , digit_w(30 * unit)
    , digit_h(50 * unit)
    , digit_t(7.5 * unit)
    , digit_gap(6 * unit)
    , colon_w(12 * unit)
    , colon_gap(8 * unit)
    , digits_cy(cy - 6 * unit)
    , icon_cy(cy - 62 * unit)
    , btn_cy(cy + 58 * unit)
    , hint_cy(cy + 80 * unit)
{}

} // namespace pimbrel
