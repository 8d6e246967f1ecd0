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
    const std::optional<QRect> area = changed_area(items_, items);
    if (area && area->isEmpty())
        return; // nothing changed
    items_ = items;
    if (area)
        update(*area);
    else
        update();
}

void DialCanvas::paintEvent(QPaintEvent*)
{
    ++paint_count_;
    QPainter painter(this);
    paint_items(painter, items_);
}

} // namespace pimbrel
