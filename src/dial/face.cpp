/*
 * Builds the discs and the ring of ticks as display items in canvas pixels, and gives other passes
 * a rounded rectangle. Nothing is painted here: each function appends to the list it is given, and
 * the order of appending is the order of painting.
 */
#include "dial/passes.h"

#include "core/Geometry.h"
#include "dial/face_constants.h"
#include "dial/shapes.h"

#include <algorithm>
#include <cmath>

namespace pimbrel {

namespace {

// Each tick covers this share of its step on either side of its centre line.
constexpr double TICK_HALF_SHARE = 0.36;
constexpr Color C_DISC_EDGE = "#ffffff";
constexpr int CORNER_STEPS = 8; // 9 points per quarter circle

} // namespace

void draw_outer_disc(DisplayList& items, const Geometry& geo)
{
    items.push_back(
        Oval{circle_box(geo.cx, geo.cy, geo.tick_outer), C_DIAL_BG, C_DIAL_EDGE, std::max(1.0, geo.px(1.5))});
}

void draw_ticks(DisplayList& items, const RingInput& input, const Geometry& geo)
{
    // In an alarm the ring flashes as a whole, all ticks or none, and lit_ticks is ignored.
    // Otherwise the count is clamped, so a value out of range draws an empty or a full ring.
    const int drawn = input.alarm ? (input.blink ? TICK_COUNT : 0) : std::clamp(input.lit_ticks, 0, TICK_COUNT);
    const Color color = input.alarm && input.blink ? C_ALARM : C_TICK_ON;
    const double step = 360.0 / TICK_COUNT;
    const double half = step * TICK_HALF_SHARE;
    for (int i = 0; i < drawn; ++i) {
        // Tick 0 is centred at -90 degrees, the top of the dial. With 0.36 of a step on each side
        // a tick fills 72 percent of its step and leaves a gap of 28.
        const double mid = -90.0 + step * i;
        Polygon tick{{}, color, {}};
        append(tick.coords, on_circle(geo.cx, geo.cy, geo.tick_inner, mid - half));
        append(tick.coords, on_circle(geo.cx, geo.cy, geo.tick_end, mid - half));
        append(tick.coords, on_circle(geo.cx, geo.cy, geo.tick_end, mid + half));
        append(tick.coords, on_circle(geo.cx, geo.cy, geo.tick_inner, mid + half));
        items.push_back(tick);
    }
}

void draw_inner_disc(DisplayList& items, const Geometry& geo)
{
    items.push_back(
        Oval{circle_box(geo.cx, geo.cy, geo.disc_radius), C_DIAL_BG, C_DISC_EDGE, std::max(1.0, geo.px(1.2))});
}

// Appends four quarter arcs as one polygon, whose closing lines form the straight sides, and
// returns the index of the new item. The shape has 4 * 9 = 36 points, so 72 numbers in Coords;
// more corner steps need more room there. The radius must not exceed half the shorter side, or the
// corner centres cross.
size_t rounded_rect(DisplayList& items, double x0, double y0, double x1, double y1, double r, Color fill, Color outline)
{
    struct Corner
    {
        double cx;
        double cy;
        double start;
    };
    const Corner corners[] = {
        {x1 - r, y0 + r, -90.0}, // top right
        {x1 - r, y1 - r, 0.0},   // bottom right
        {x0 + r, y1 - r, 90.0},  // bottom left
        {x0 + r, y0 + r, 180.0}, // top left
    };
    Polygon shape{{}, fill, outline};
    for (const Corner& c : corners)
        for (int k = 0; k <= CORNER_STEPS; ++k)
            append(shape.coords, on_circle(c.cx, c.cy, r, c.start + 90.0 * k / CORNER_STEPS));
    items.push_back(shape);
    return items.size() - 1;
}

} // namespace pimbrel
