#include "help/PointerHooks.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace pimbrel {

PointerHooks::PointerHooks(QWidget* widget, Callbacks callbacks)
    : QObject(widget)
    , _callbacks(std::move(callbacks))
{
}

void PointerHooks::attach(QWidget* widget, Callbacks callbacks)
{
    widget->installEventFilter(new PointerHooks(widget, std::move(callbacks)));
}

bool PointerHooks::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (_callbacks.on_press && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            _callbacks.on_press();
            return true;
        }
        break;
    case QEvent::Enter:
        if (_callbacks.on_enter)
            _callbacks.on_enter();
        break;
    case QEvent::Leave:
        if (_callbacks.on_leave)
            _callbacks.on_leave();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pimbrel
