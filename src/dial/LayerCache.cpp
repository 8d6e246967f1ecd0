/*
 * Turns each new state into per-layer item lists and the area they alter, then paints that area on
 * request. show() compares and redraws lists but touches no pixels; it leaves the damage to the
 * base in base_dirty_, which compose() has update_base() repair before copying. Several show()
 * calls may therefore precede one compose(), their damage uniting in one rectangle. Another
 * geometry starts everything over.
 */
#include "dial/LayerCache.h"

#include "core/Geometry.h"
#include "dial/paint.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pimbrel {

namespace {

// Kept as pixels: all but the readout and the hint line.
constexpr std::array<Layer, 4> BASE_LAYERS{Layer::Under, Layer::Ring, Layer::Disc, Layer::Face};

// Rounds outward, so a fractional ratio loses no edge pixel: x from 1 to 4 at ratio 1.5 is 1.5 to
// 6, which becomes 1 to 6.
QRect device_rect(const QRect& r, qreal ratio)
{
    return QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toAlignedRect();
}

QImage blank_image(const QSize& size, qreal ratio)
{
    QImage image(device_rect(QRect(QPoint(0, 0), size), ratio).size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// The band across the dial that the hint line's text can reach: its height
// and more above and below, since the text is measured only when painted.
QRect hint_band(const DisplayList& hint, const Geometry& geo)
{
    double pixels = 0;
    for (const Item& item : hint)
        if (const Text* text = std::get_if<Text>(&item))
            pixels = std::max(pixels, text->font.pixels_at(geo.dpi_scale));
    // Text of 12 pixels gives a half height of 1.5 * 12 + 2 = 20, a band 40 high before rounding.
    const double half = 1.5 * pixels + 2;
    return QRectF(0, geo.hint_cy - half, geo.size, 2 * half).toAlignedRect() & QRect(0, 0, geo.size, geo.size);
}

} // namespace

void LayerCache::redraw_all(const DialState& state, const Geometry& geometry)
{
    geometry_ = &geometry;
    state_ = state;
    for (const Layer layer : LAYERS) {
        DisplayList& items = lists_[static_cast<size_t>(layer)];
        items.clear();
        draw_layer(items, layer, state, geometry);
    }
    whole_ = QRect(0, 0, geometry.size, geometry.size);
    readout_rect_ = ink_area(list(Layer::Readout)).value_or(whole_) & whole_;
    hint_rect_ = hint_band(list(Layer::Hint), geometry);
    ratio_ = 0; // a new base at the next compose
}

QRect LayerCache::show(const DialState& state, const Geometry& geometry)
{
    // Geometry is told apart by address alone, so new measurements are noticed only when they come
    // in another object.
    if (geometry_ != &geometry) {
        redraw_all(state, geometry);
        return whole_;
    }
    QRect area;
    for (const Layer layer : LAYERS) {
        if (!layer_differs(layer, state_, state))
            continue;
        const size_t i = static_cast<size_t>(layer);
        DisplayList& next = spare_[i];
        next.clear();
        draw_layer(next, layer, state, geometry);
        // Differing input can still give equal items: a pointer moving from Outside to Dial alters
        // the Face input, yet neither button lights.
        if (next == lists_[i])
            continue;
        // The old list has to be compared before the swap hands it to spare_.
        QRect changed = changed_area(lists_[i], next).value_or(whole_);
        lists_[i].swap(next);
        if (layer == Layer::Hint)
            changed = hint_rect_;
        else if (layer != Layer::Readout)
            base_dirty_ |= changed;
        area |= changed;
    }
    state_ = state;
    return area & whole_;
}

void LayerCache::update_base()
{
    const QRect dirty = base_dirty_ & whole_;
    base_dirty_ = QRect();
    if (dirty.isEmpty())
        return;
    QPainter painter(&base_);
    painter.setClipRect(dirty);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Erases first, since antialiased edges painted again over their old pixels would grow denser.
    // That wipes all the base layers here, so each is painted again, bottom up.
    painter.fillRect(dirty, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const Layer layer : BASE_LAYERS)
        paint_items(painter, list(layer), dirty);
}

void LayerCache::compose(QPainter& painter, const QRect& area, qreal ratio)
{
    if (geometry_ == nullptr)
        return;
    if (ratio != ratio_) {
        ratio_ = ratio;
        base_ = blank_image(whole_.size(), ratio);
        base_dirty_ = whole_;
    }
    update_base();
    const QRect part = area & whole_;
    if (part.isEmpty())
        return;
    painter.save();
    painter.setClipRect(part, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Source mode replaces what the device held. The source rectangle counts the base's device
    // pixels, the target logical ones.
    painter.drawImage(QRectF(part), base_, QRectF(device_rect(part, ratio)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paint_items(painter, list(Layer::Readout), part);
    // The hint line's ink stays in its band.
    if (part.intersects(hint_rect_))
        paint_items(painter, list(Layer::Hint), part);
    painter.restore();
}

DisplayList LayerCache::items() const
{
    DisplayList all;
    for (const DisplayList& items : lists_)
        all.insert(all.end(), items.begin(), items.end());
    return all;
}

} // namespace pimbrel
