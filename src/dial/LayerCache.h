#pragma once

#include "dial/DialState.h"
#include "dial/DisplayList.h"
#include "dial/draw_dial.h"

#include <QImage>
#include <QRect>

#include <array>

class QPainter;

namespace pimbrel {

struct Geometry;

// The dial's picture kept between paints, so that a change redraws only the
// layer it touched, and only where it touched it.
//
// The frame holds the whole face. Under the readout and under the hint line
// it keeps a copy of what the frame held before that layer was painted: a new
// second is the copy put back and the digits painted on it, never the discs,
// ring and buttons again. Nothing painted after the readout reaches into its
// rectangle, so the frame has the pixels of painting every item in order.
class LayerCache
{
public:
    // Takes the state to show and redraws the layers it changes; returns the
    // area whose pixels can change, empty when none can.
    QRect show(const DialState& state, const Geometry& geometry);

    // Paints `area` of the face with `painter`, whose device has `ratio`
    // device pixels to a pixel; first brings the frame up to date.
    void compose(QPainter& painter, const QRect& area, qreal ratio);

    // The items shown, in painting order.
    DisplayList items() const;
    // Where the readout's and the hint line's copies lie.
    QRect readout_rect() const { return readout_rect_; }
    QRect hint_rect() const { return hint_rect_; }

private:
    const DisplayList& list(Layer layer) const { return lists_[static_cast<size_t>(layer)]; }
    void redraw_all(const DialState& state, const Geometry& geometry);
    void update_frame();
    void paint_layers(const QRect& area, std::initializer_list<Layer> layers);

    const Geometry* geometry_ = nullptr;
    DialState state_;
    std::array<DisplayList, LAYERS.size()> lists_;
    std::array<DisplayList, LAYERS.size()> spare_; // the next lists are drawn here, keeping their room
    QRect whole_;
    QRect readout_rect_;
    QRect hint_rect_;

    QImage frame_;
    QImage under_readout_;
    QImage under_hint_;
    qreal ratio_ = 0; // of the images; 0 while there are none
    // Waiting for the next compose: where the base layers, the readout and
    // the hint line must be painted again.
    QRect base_dirty_;
    QRect readout_dirty_;
    QRect hint_dirty_;
};

} // namespace pimbrel
