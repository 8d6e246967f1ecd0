/*
 * Shows the dial in a translucent square widget: a new state goes to the layer cache, which
 * returns the area to repaint, and the paint event then composes the layers within the exposed
 * rectangle.
 */
#include "dial/DialCanvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace pimbrel {

DialCanvas::DialCanvas(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void DialCanvas::show_state(const DialState& state, const Geometry& geometry)
{
    const QRect area = layers_.show(state, geometry);
    if (!area.isEmpty())
        update(area);
}

void DialCanvas::relayout(int size)
{
    setGeometry(0, 0, size, size);
    // Layers drawn for the old size are dropped.
    layers_ = LayerCache();
}

void DialCanvas::paintEvent(QPaintEvent* event)
{
    ++paint_count_;
    QPainter painter(this);
    layers_.compose(painter, event->rect(), devicePixelRatioF());
}

} // namespace pimbrel
