#pragma once

#include "dial/DisplayList.h"
#include "dial/layer_inputs.h"

#include <array>
#include <span>
#include <string>
#include <vector>

// The drawing passes of the dial and their pieces; each appends to `items`
// and reads only the input of its layer.
namespace pimbrel {

struct Geometry;

// The outer disc, the lit ticks and the inner disc.
void draw_outer_disc(DisplayList& items, const Geometry& geometry);
void draw_ticks(DisplayList& items, const RingInput& input, const Geometry& geometry);
void draw_inner_disc(DisplayList& items, const Geometry& geometry);
// A polygon of rounded corners; returns its index in `items`.
size_t rounded_rect(DisplayList& items, double x0, double y0, double x1, double y1, double r, Color fill,
                    Color outline);

// The four digits and the colon.
void draw_digits(DisplayList& items, const ReadoutInput& input, const Geometry& geometry);
void draw_seven_seg(DisplayList& items, const Geometry& geometry, double x, double y, char ch, Color color);
// A bar's six corners, held in place: a tick builds 28 of them.
using SegmentOutline = std::array<Point, 6>;
SegmentOutline h_seg(double x, double y, double length, double t);
SegmentOutline v_seg(double x, double y, double length, double t);
// The outline leant to the right, as flat coordinates.
Coords slant(std::span<const Point> points, double top, double height);
void draw_colon(DisplayList& items, const ReadoutInput& input, const Geometry& geometry, double x, double top,
                Color color);

// "M" and "S" under the readout and the speaker above it.
void draw_labels(DisplayList& items, const FaceInput& input, const Geometry& geometry);
void draw_speaker(DisplayList& items, const FaceInput& input, const Geometry& geometry, double cx, double cy);

// HELP and HIDE with the divider between them.
Font btn_font(const Geometry& geometry);
Rect help_rect(const Geometry& geometry);
Rect hide_rect(const Geometry& geometry);
void draw_buttons(DisplayList& items, const FaceInput& input, const Geometry& geometry);
void draw_button(DisplayList& items, const Geometry& geometry, const Rect& rect, const std::string& label,
                 bool hovered);

// The one line of status text at the bottom.
void draw_hint(DisplayList& items, const HintInput& input, const Geometry& geometry);

} // namespace pimbrel
