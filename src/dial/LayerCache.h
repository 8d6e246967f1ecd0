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
// The layers under the readout (discs, ring, labels, buttons) are kept as
// pixels, in the base image. A paint copies the base and paints the readout
// and the hint line on it from their few items: a new second costs the
// digits that changed, never the discs, ring and buttons again. Nothing
// painted after the readout reaches into it, so this gives the pixels of
// painting every item in order.
class LayerCache
{
public:
    // Takes the state to show and draws again the layers it changes; returns
    // the area whose pixels can change, empty when none can.
    QRect show(const DialState& state, const Geometry& geometry);

    // Paints `area` of the face with `painter`, whose device has `ratio`
    // device pixels to a pixel; first brings the base up to date.
    void compose(QPainter& painter, const QRect& area, qreal ratio);

    // The items shown, in painting order.
    DisplayList items() const;
    // Where the readout's ink lies.
    QRect readout_rect() const { return readout_rect_; }

private:
    const DisplayList& list(Layer layer) const { return lists_[static_cast<size_t>(layer)]; }
    void redraw_all(const DialState& state, const Geometry& geometry);
    void update_base();

    const Geometry* geometry_ = nullptr;
    DialState state_;
    std::array<DisplayList, LAYERS.size()> lists_;
    std::array<DisplayList, LAYERS.size()> spare_; // the next lists are drawn here, keeping their room
    QRect whole_;
    QRect readout_rect_;
    QRect hint_rect_; // the band the hint line's text can reach

    QImage base_;
    qreal ratio_ = 0;  // of the base; 0 while there is none
    QRect base_dirty_; // to paint again at the next compose
};

} // namespace pimbrel
