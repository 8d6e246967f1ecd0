/*
 * Maps a point to the part of the dial beneath it, testing the two button rectangles before the
 * circle so that a button wins where they overlap.
 */
#include "dial/Region.h"

#include "core/Geometry.h"
#include "dial/passes.h"

#include <cmath>

namespace pimbrel {

Region region_at(const Geometry& geo, double x, double y)
{
    const auto inside = [x, y](const Rect& r) { return r.x0 <= x && x <= r.x1 && r.y0 <= y && y <= r.y1; };
    if (inside(help_rect(geo)))
        return Region::Help;
    if (inside(hide_rect(geo)))
        return Region::Hide;
    if (std::hypot(x - geo.cx, y - geo.cy) <= geo.tick_outer)
        return Region::Dial;
    return Region::Outside;
}

} // namespace pimbrel
