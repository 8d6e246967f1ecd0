#include "dial/DialCanvas.h"

#include "dial/paint.h"

#include <QPainter>

namespace pimbrel {

DialCanvas::DialCanvas(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void DialCanvas::show_items(const DisplayList& items)
{
    // Mostly the seconds and the colon change: repaint only around them.
    const std::optional<QRect> area = changed_area(_items, items);
    if (area && area->isEmpty())
        return; // nothing changed
    _items = items;
    if (area)
        update(*area);
    else
        update();
}

void DialCanvas::paintEvent(QPaintEvent*)
{
    ++_paint_count;
    QPainter painter(this);
    paint_items(painter, _items);
}

} // namespace pimbrel
