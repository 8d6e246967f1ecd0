#include "dial/LayerCache.h"

#include "core/Geometry.h"
#include "dial/paint.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pimbrel {

namespace {

constexpr std::initializer_list<Layer> BASE_LAYERS{Layer::Under, Layer::Ring, Layer::Disc, Layer::Face};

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

// Copies the pixels of `area` (in dial pixels) from one image to another,
// byte for byte; each image covers the dial from its own `origin`.
void copy_pixels(const QImage& from, QPoint from_origin, QImage& to, QPoint to_origin, const QRect& area,
                 qreal ratio)
{
    const QRect device = device_rect(area, ratio);
    const QPoint from_at = device_rect(QRect(from_origin, QSize(1, 1)), ratio).topLeft();
    const QPoint to_at = device_rect(QRect(to_origin, QSize(1, 1)), ratio).topLeft();
    const QRect rows = device & from.rect().translated(from_at) & to.rect().translated(to_at);
    if (rows.isEmpty())
        return;
    constexpr int BYTES_PER_PIXEL = 4;
    const size_t row_bytes = static_cast<size_t>(rows.width()) * BYTES_PER_PIXEL;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        const uchar* source = from.constScanLine(y - from_at.y()) + (rows.left() - from_at.x()) * BYTES_PER_PIXEL;
        uchar* target = to.scanLine(y - to_at.y()) + (rows.left() - to_at.x()) * BYTES_PER_PIXEL;
        std::memcpy(target, source, row_bytes);
    }
}

// The band across the dial that the hint line's text can reach: its height
// and more above and below, since the text is measured only when painted.
QRect hint_band(const DisplayList& hint, const Geometry& geo)
{
    constexpr double POINTS_PER_INCH = 72.0;
    constexpr double BASE_DPI = 96.0;
    double pixels = 0;
    for (const Item& item : hint)
        if (const Text* text = std::get_if<Text>(&item))
            pixels = std::max(pixels, text->font.pixels > 0 ? text->font.pixels
                                                            : text->font.points * BASE_DPI / POINTS_PER_INCH * geo.dpi);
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
    ratio_ = 0; // new images at the next compose
}

QRect LayerCache::show(const DialState& state, const Geometry& geometry)
{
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
        if (next == lists_[i])
            continue;
        QRect changed = changed_area(lists_[i], next).value_or(whole_);
        lists_[i].swap(next);
        switch (layer) {
        case Layer::Readout:
            readout_dirty_ |= changed;
            // Beyond its copy the readout is painted on the layers redrawn under it.
            if (!readout_rect_.contains(changed))
                base_dirty_ |= changed;
            break;
        case Layer::Hint:
            changed = hint_rect_;
            hint_dirty_ |= changed;
            break;
        default:
            base_dirty_ |= changed;
            break;
        }
        area |= changed;
    }
    state_ = state;
    return area & whole_;
}

void LayerCache::paint_layers(const QRect& area, std::initializer_list<Layer> layers)
{
    QPainter painter(&frame_);
    painter.setClipRect(area);
    for (const Layer layer : layers)
        paint_items(painter, list(layer), area);
}

void LayerCache::update_frame()
{
    const QPoint origin(0, 0);
    const QRect base = base_dirty_ & whole_;
    if (!base.isEmpty()) {
        {
            QPainter painter(&frame_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(base, Qt::transparent);
        }
        paint_layers(base, BASE_LAYERS);
        copy_pixels(frame_, origin, under_readout_, readout_rect_.topLeft(), base & readout_rect_, ratio_);
    }
    // Every step repaints at least where the steps before it did.
    const QRect readout = (readout_dirty_ | base) & whole_;
    if (!readout.isEmpty()) {
        copy_pixels(under_readout_, readout_rect_.topLeft(), frame_, origin, readout & readout_rect_, ratio_);
        paint_layers(readout, {Layer::Readout});
        copy_pixels(frame_, origin, under_hint_, hint_rect_.topLeft(), readout & hint_rect_, ratio_);
    }
    // The hint line's ink stays in its band.
    const QRect hint = (hint_dirty_ | readout) & hint_rect_;
    if (!hint.isEmpty()) {
        copy_pixels(under_hint_, hint_rect_.topLeft(), frame_, origin, hint & hint_rect_, ratio_);
        paint_layers(hint, {Layer::Hint});
    }
    base_dirty_ = readout_dirty_ = hint_dirty_ = QRect();
}

void LayerCache::compose(QPainter& painter, const QRect& area, qreal ratio)
{
    if (geometry_ == nullptr)
        return;
    if (ratio != ratio_) {
        ratio_ = ratio;
        frame_ = blank_image(whole_.size(), ratio);
        under_readout_ = blank_image(readout_rect_.size(), ratio);
        under_hint_ = blank_image(hint_rect_.size(), ratio);
        base_dirty_ = whole_;
    }
    update_frame();
    const QRect part = area & whole_;
    if (part.isEmpty())
        return;
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(part), frame_, QRectF(device_rect(part, ratio)));
    painter.setCompositionMode(mode);
}

DisplayList LayerCache::items() const
{
    DisplayList all;
    for (const DisplayList& items : lists_)
        all.insert(all.end(), items.begin(), items.end());
    return all;
}

} // namespace pimbrel
