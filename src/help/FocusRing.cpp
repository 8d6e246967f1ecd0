#include "help/FocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace pimbrel {

FocusRing::FocusRing(QWidget* widget, const QColor& color, int width) : QObject(widget), color_(color), width_(width) {}

void FocusRing::attach(QWidget* widget, const QColor& color, int width)
{
    widget->installEventFilter(new FocusRing(widget, color, width));
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        widget->update();
        break;
    case QEvent::Paint:
        if (!widget->hasFocus())
            break;
        // The widget paints itself first; the ring goes on top. A filter
        // runs inside the paint event, where the widget may be painted on.
        static_cast<QObject*>(widget)->event(event);
        {
            QPainter painter(widget);
            painter.setPen(QPen(color_, width_));
            painter.setBrush(Qt::NoBrush);
            const double inset = width_ / 2.0;
            painter.drawRect(QRectF(widget->rect()).adjusted(inset, inset, -inset, -inset));
        }
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pimbrel
