/*
 * Builds the items for the labels, the speaker, the two buttons with their divider, and the hint
 * line. Nothing is painted here: each pass appends shapes and text placed by Geometry, and their
 * order in the list is the painting order. help_rect() and hide_rect() serve both the drawing and
 * region_at(), so moving a button also moves the area that answers the pointer.
 */
#include "dial/passes.h"

#include "core/Geometry.h"
#include "dial/Region.h"
#include "dial/face_constants.h"
#include "dial/readout.h"
#include "dial/shapes.h"
#include "dial/units.h"

#include <algorithm>
#include <initializer_list>

namespace pimbrel {

namespace {

constexpr Color C_SPEAKER_MUTED = "#4a4a4a";
constexpr Color C_MUTE_CROSS = "#7a2a2a";
constexpr Color C_HIGHLIGHT = "#2b2b2b";
constexpr Color C_DIVIDER = "#3a3a3a";

constexpr double BUTTON_OFFSET = 26.0; // dial units from the centre line to a button's middle
constexpr double BUTTON_HALF_W = 23.0;
constexpr double BUTTON_HALF_H = 10.0;
constexpr double BUTTON_RADIUS = 6.0;
constexpr double DIVIDER_HALF = 7.0;
constexpr double WAVE_HALF_ANGLE = 55.0;

// Whole points: `units` dial units, truncated, never below `min_points`.
int dial_points(double s, int min_points, double units) { return std::max(min_points, static_cast<int>(units * s)); }

// "Arial" bold at `units` dial units. The point size already follows the DPI
// scale, so taken at the screen's DPI it would grow twice as fast as the dial
// and overflow the buttons from scale 2.0 up: it is painted at the size it has
// at scale 1.0 (96 DPI), grown with the dial.
Font dial_font(const Geometry& geo, int min_points, double units)
{
    // Points are truncated and held to their minimum before the DPI scale multiplies them: 9
    // points at scale 1.5 make 9 * 96 / 72 * 1.5 = 18 pixels.
    const double pixels = points_to_pixels(dial_points(UI_SCALE, min_points, units), geo.dpi_scale);
    return Font{"Arial", static_cast<double>(dial_points(geo.unit, min_points, units)), true, pixels};
}

// A button reaches 23 units either side of a middle 26 units off centre, so it ends 3 units short
// of the centre line, leaving room for the divider.
Rect button_rect(const Geometry& geo, double mid_x)
{
    return {mid_x - geo.px(BUTTON_HALF_W), geo.btn_cy - geo.px(BUTTON_HALF_H), mid_x + geo.px(BUTTON_HALF_W),
            geo.btn_cy + geo.px(BUTTON_HALF_H)};
}

// Whole pixels, at least one.
double stroke(double px) { return std::max(1, static_cast<int>(px)); }

} // namespace

void draw_labels(DisplayList& items, const FaceInput& input, const Geometry& geo)
{
    const double y = geo.digits_cy + geo.digit_h / 2 + geo.px(2);
    const double width = readout_width(geo);
    const double left = geo.cx - width / 2;
    const Font font = dial_font(geo, 6, 7);
    // With digits 20 wide, M stands 31 right of the readout's left edge and S 9 short of its right
    // edge.
    items.push_back(Text{left + 1.55 * geo.digit_w, y, "M", C_LABEL, font, Text::Anchor::North});
    items.push_back(Text{left + width - 0.45 * geo.digit_w, y, "S", C_LABEL, font, Text::Anchor::North});
    draw_speaker(items, input, geo, geo.cx, geo.icon_cy);
}

void draw_speaker(DisplayList& items, const FaceInput& input, const Geometry& geo, double cx, double cy)
{
    const double u = geo.px(1);
    // Maps offsets in dial units from the speaker's centre to canvas points, so the icon scales as
    // a whole.
    const auto at = [&](double a, double b) { return Point{cx + a * u, cy + b * u}; };
    const bool is_muted = input.muted;
    const Color color = is_muted ? C_SPEAKER_MUTED : C_LABEL;

    Polygon body{{}, color, {}};
    for (const Point p : {at(-7, -3), at(-3, -3), at(1, -7), at(1, 7), at(-3, 3), at(-7, 3)})
        append(body.coords, p);
    items.push_back(body);

    if (is_muted) {
        const double width = stroke(1.6 * u);
        for (const auto& [from, to] : {std::pair{at(3, -5), at(9, 5)}, std::pair{at(9, -5), at(3, 5)}})
            items.push_back(Line{{from.x, from.y, to.x, to.y}, C_MUTE_CROSS, width});
        // The cross takes the place of the waves below.
        return;
    }
    const double width = stroke(1.2 * u);
    const Point mouth = at(1, 0);
    // Two waves centred on the cone's mouth, each sweeping 110 degrees from -55 to 55, even about
    // the horizontal.
    for (const double r : {4.0, 7.0})
        items.push_back(Arc{circle_box(mouth.x, mouth.y, r * u), -WAVE_HALF_ANGLE, 2 * WAVE_HALF_ANGLE, color, width});
}

Font btn_font(const Geometry& geo) { return dial_font(geo, 7, 9); }

Rect help_rect(const Geometry& geo) { return button_rect(geo, geo.cx - geo.px(BUTTON_OFFSET)); }

Rect hide_rect(const Geometry& geo) { return button_rect(geo, geo.cx + geo.px(BUTTON_OFFSET)); }

void draw_buttons(DisplayList& items, const FaceInput& input, const Geometry& geo)
{
    draw_button(items, geo, help_rect(geo), "HELP", input.hover == Region::Help);
    draw_button(items, geo, hide_rect(geo), "HIDE", input.hover == Region::Hide);
    items.push_back(
        Line{{geo.cx, geo.btn_cy - geo.px(DIVIDER_HALF), geo.cx, geo.btn_cy + geo.px(DIVIDER_HALF)}, C_DIVIDER, 1.0});
}

void draw_button(DisplayList& items, const Geometry& geo, const Rect& rect, const std::string& label, bool hovered)
{
    // The highlight has to go in before the label, or it would cover the text.
    if (hovered)
        rounded_rect(items, rect.x0, rect.y0, rect.x1, rect.y1, geo.px(BUTTON_RADIUS), C_HIGHLIGHT, {});
    items.push_back(
        Text{(rect.x0 + rect.x1) / 2, (rect.y0 + rect.y1) / 2, label, hovered ? C_BTN_HOVER : C_BTN, btn_font(geo)});
}

void draw_hint(DisplayList& items, const HintInput& input, const Geometry& geo)
{
    // The input holds only a view of the state's text; the item gets its own copy because display
    // lists are kept after the call.
    items.push_back(Text{geo.cx, geo.hint_cy, std::string(input.text), input.color, dial_font(geo, 6, 8)});
}

} // namespace pimbrel
