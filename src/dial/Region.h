#pragma once

namespace pimbrel {

struct Geometry;

// Where a point of the dial window falls: the buttons first, then the dial.
enum class Region { Help, Hide, Dial, Outside };

// For a point in canvas pixels; edges count in.
Region region_at(const Geometry& geometry, double x, double y);

} // namespace pimbrel
