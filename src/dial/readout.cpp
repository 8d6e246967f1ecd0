/*
 * Turns the displayed seconds into four seven-segment digits and a colon, appended to the display
 * list as polygons and ovals. draw_digits moves x across the cells and hands each character to
 * draw_seven_seg, which builds upright bars with h_seg and v_seg and leans them through slant.
 * draw_colon shifts its dots by the same SLANT, so the whole readout slopes as one.
 */
#include "dial/passes.h"

#include "core/Geometry.h"
#include "dial/face_constants.h"
#include "dial/readout.h"
#include "dial/shapes.h"

#include <algorithm>
#include <array>

namespace pimbrel {

namespace {

constexpr long long MAX_SHOWN_MINUTES = 99;
constexpr double COLON_DOT = 6.0;     // dial units across
constexpr double SEGMENT_INSET = 2.0; // horizontal bars are this much shorter than the cell

} // namespace

void draw_digits(DisplayList& items, const ReadoutInput& input, const Geometry& geo)
{
    const long long secs = input.display_seconds;
    // Minutes stop at 99 while the seconds run on: 6005 seconds are 100 minutes and 5 seconds,
    // shown as 99:05.
    const std::string text = two_digits(std::min(secs / 60, MAX_SHOWN_MINUTES)) + two_digits(secs % 60);
    // In the alarm's dark phase the lit segments take the unlit colour.
    const Color color = !input.alarm ? C_LCD_ON : input.blink ? C_ALARM : C_LCD_OFF;

    const double top = geo.digits_cy - geo.digit_h / 2;
    double x = geo.cx - readout_width(geo) / 2;
    // The steps of x add up to readout_width, which the centring above relies on; a gap changed
    // here must change there too.
    for (int pos = 0; pos < 4; ++pos) {
        draw_seven_seg(items, geo, x, top, text[pos], color);
        x += geo.digit_w;
        if (pos == 0 || pos == 2)
            x += geo.digit_gap;
        if (pos == 1) {
            x += geo.colon_gap;
            draw_colon(items, input, geo, x, top, color);
            x += geo.colon_w + geo.colon_gap;
        }
    }
}

// Appends seven bars whatever the character, so the length of the list does not vary with the
// time. For '1' these are a, d, e, f and g dim, then b and c in `color`.
void draw_seven_seg(DisplayList& items, const Geometry& geo, double x, double y, char ch, Color color)
{
    const double w = geo.digit_w - geo.px(SEGMENT_INSET);
    const double h = geo.digit_h;
    const double t = geo.digit_t;
    const double half = h / 2;
    struct Bar
    {
        char letter;
        bool horizontal;
        double x;
        double y;
        double length;
    };
    const std::array<Bar, 7> bars{{
        {'a', true, x, y, w},
        {'b', false, x + w - t, y, half},
        {'c', false, x + w - t, y + half, half},
        {'d', true, x, y + h - t, w},
        {'e', false, x, y + half, half},
        {'f', false, x, y, half},
        {'g', true, x, y + half - t / 2, w},
    }};
    const std::string_view lit = lit_segments(ch);
    // Dim bars first, so that no dim corner covers a lit bar where they overlap.
    for (const bool lit_pass : {false, true}) {
        for (const Bar& bar : bars) {
            if ((lit.find(bar.letter) != std::string_view::npos) != lit_pass)
                continue;
            const SegmentOutline outline =
                bar.horizontal ? h_seg(bar.x, bar.y, bar.length, t) : v_seg(bar.x, bar.y, bar.length, t);
            items.push_back(Polygon{slant(outline, y, h), lit_pass ? color : C_LCD_OFF, {}});
        }
    }
}

// With length 20 and t 4 the flat edges run from x + 2 to x + 18, and the tips sit at x and x +
// 20, 2 below y.
SegmentOutline h_seg(double x, double y, double length, double t)
{
    const double e = t / 2;
    return {
        {{x + e, y}, {x + length - e, y}, {x + length, y + e}, {x + length - e, y + t}, {x + e, y + t}, {x, y + e}}};
}

SegmentOutline v_seg(double x, double y, double length, double t)
{
    const double e = t / 2;
    return {
        {{x + e, y}, {x + t, y + e}, {x + t, y + length - e}, {x + e, y + length}, {x, y + length - e}, {x, y + e}}};
}

// Points on the bottom edge stay put; with height 50, the top moves 4 to the right and the middle
// 2.
Coords slant(std::span<const Point> points, double top, double height)
{
    Coords coords;
    for (const Point& p : points)
        append(coords, {p.x + (top + height - p.y) * SLANT, p.y});
    return coords;
}

void draw_colon(DisplayList& items, const ReadoutInput& input, const Geometry& geo, double x, double top, Color color)
{
    const Color dot_color = input.colon_lit ? color : C_LCD_OFF;
    const double r = geo.px(COLON_DOT) / 2;
    // Only the centres lean, so the dots stay round: with digit_h 50 the upper shifts by 2.8 and
    // the lower by 1.2.
    for (const double fy : {0.3, 0.7}) {
        const double y = top + geo.digit_h * fy;
        const double x_mid = x + geo.colon_w / 2 + (top + geo.digit_h - y) * SLANT;
        items.push_back(Oval{circle_box(x_mid, y, r), dot_color, {}});
    }
}

} // namespace pimbrel
