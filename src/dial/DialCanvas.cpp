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
    if (items == _items)
        return;
    _items = items;
    update();
}

void DialCanvas::paintEvent(QPaintEvent*)
{
    ++_paint_count;
    QPainter painter(this);
    paint_items(painter, _items);
}

} // namespace pimbrel
