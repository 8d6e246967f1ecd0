#pragma once

// The dial is measured at 96 DPI and grown by the screen's scale; its fonts
// are sized in points, 1/72 inch.
namespace pimbrel {

inline constexpr double BASE_DPI = 96.0;
inline constexpr double POINTS_PER_INCH = 72.0;

// The pixels of `points` on a screen `scale` times 96 DPI.
constexpr double points_to_pixels(double points, double scale) { return points * BASE_DPI / POINTS_PER_INCH * scale; }

// The point size that is `pixels` high on a device of `dpi`.
constexpr double pixels_to_points(double pixels, double dpi) { return pixels * POINTS_PER_INCH / dpi; }

} // namespace pimbrel
