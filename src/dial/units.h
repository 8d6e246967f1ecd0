#pragma once

#include <algorithm>
#include <cmath>

// The dial is measured at 96 DPI and grown by the screen's scale; its fonts
// are sized in points, 1/72 inch.
namespace pimbrel {

inline constexpr double BASE_DPI = 96.0;
inline constexpr double POINTS_PER_INCH = 72.0;

inline constexpr double MIN_SCALE = 1.0;
inline constexpr double MAX_SCALE = 2.5;

// The DPI scale of a screen of `dpi` pixels per inch: over 96, within 1.0
// to 2.5; 1.0 when the screen tells nothing usable.
inline double scale_for_dpi(double dpi)
{
    if (!std::isfinite(dpi) || dpi <= 0)
        return MIN_SCALE;
    return std::clamp(dpi / BASE_DPI, MIN_SCALE, MAX_SCALE);
}

// The pixels of `points` on a screen `scale` times 96 DPI.
constexpr double points_to_pixels(double points, double scale) { return points * BASE_DPI / POINTS_PER_INCH * scale; }

// The point size that is `pixels` high on a device of `dpi`.
constexpr double pixels_to_points(double pixels, double dpi) { return pixels * POINTS_PER_INCH / dpi; }

} // namespace pimbrel
