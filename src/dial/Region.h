#pragma once

namespace pimbrel {

struct Geometry;

// The named parts of the dial window, named once for the pointer and a
// screen reader alike. A screen reader finds the first four, in this order:
// the HELP and HIDE buttons, the hint line and the notification inside it.
// The pointer falls on a button, else on the dial, else outside it.
enum class Region { Help, Hide, Hint, Notice, Dial, Outside };

// The part of the dial under a point in canvas pixels: Help, Hide, Dial or
// Outside, since a press on the hint line is one on the dial. A point on an
// edge counts as inside.
Region region_at(const Geometry& geometry, double x, double y);

} // namespace pimbrel
