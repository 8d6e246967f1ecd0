#pragma once

namespace pimbrel {

inline constexpr double UI_SCALE = 0.65;
inline constexpr double TICK_LENGTH = 11.0;
// Ticks in the dial's ring; the tray icon counts lit ticks with it too.
inline constexpr int TICK_COUNT = 60;

// Every measurement of the dial, derived once from the screen's DPI scale.
struct Geometry
{
    static constexpr double DISC = 103.0;
    static constexpr double DISC_GAP = 5.0;
    static constexpr double RIM = 4.0;
    static constexpr double MARGIN = 4.0;

    explicit Geometry(double scale);

    double px(double v) const { return v * unit; }
    double dpi_px(double v) const { return v * dpi_scale; }

    double dpi_scale; // the screen's pixels per inch over 96: one screen unit in pixels
    double unit;      // one dial unit in pixels
    double disc_radius;
    double tick_inner;
    double tick_end;
    double tick_outer;
    int size;
    double cx;
    double cy;
    double digit_w;
    double digit_h;
    double digit_t;
    double digit_gap;
    double colon_w;
    double colon_gap;
    double digits_cy;
    double icon_cy;
    double btn_cy;
    double hint_cy;
};

} // namespace pimbrel
