#pragma once

#include "dial/DisplayList.h"

#include <cmath>
#include <numbers>
#include <string>

// Small geometry shared by the drawing passes. Angles are in degrees,
// clockwise from 3 o'clock, since y grows downward.
namespace pimbrel {

inline Point on_circle(double cx, double cy, double r, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

inline Rect circle_box(double cx, double cy, double r) { return {cx - r, cy - r, cx + r, cy + r}; }

inline void append(Coords& coords, Point p)
{
    coords.push_back(p.x);
    coords.push_back(p.y);
}

} // namespace pimbrel
