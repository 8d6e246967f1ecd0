#pragma once

namespace pimbrel {

struct Geometry;

// Where a point of the dial window falls: the buttons first, then the dial.
enum class Region { Help, Hide, Dial, Outside };

// The part of the dial under a point in canvas pixels; a point on an edge
// counts as inside.
Region region_at(const Geometry& geometry, double x, double y);

} // namespace pimbrel
