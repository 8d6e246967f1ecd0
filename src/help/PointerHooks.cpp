/*
 * Turns events of a watched widget into callbacks. attach makes the hooks a child of the widget
 * and installs them as its filter, so eventFilter sees the widget's events before the widget does,
 * and pressable later finds the same child for LinkAccessible.
 */
#include "help/PointerHooks.h"

#include "help/LinkAccessible.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace pimbrel {

PointerHooks::PointerHooks(QWidget* widget, Callbacks callbacks) : QObject(widget), callbacks_(std::move(callbacks)) {}

void PointerHooks::attach(QWidget* widget, Callbacks callbacks)
{
    // Read before the move, which may leave the callbacks empty.
    const bool pressable = static_cast<bool>(callbacks.on_press);
    widget->installEventFilter(new PointerHooks(widget, std::move(callbacks)));
    if (pressable)
        renew_accessible(widget);
}

const PointerHooks* PointerHooks::pressable(const QWidget* widget)
{
    for (const QObject* child : widget->children()) {
        // The class has no Q_OBJECT, so qobject_cast can't pick it out. Hooks with hover callbacks
        // alone are passed over.
        const auto* hooks = dynamic_cast<const PointerHooks*>(child);
        if (hooks != nullptr && hooks->callbacks_.on_press)
            return hooks;
    }
    return nullptr;
}

bool PointerHooks::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (callbacks_.on_press && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            callbacks_.on_press();
            // True ends the event here: the widget doesn't get the press.
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (callbacks_.on_press) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool activates =
                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
            // Enter on the keypad carries KeypadModifier, so that one is ignored; Ctrl+Enter or
            // Shift+Space doesn't press.
            if (activates && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                callbacks_.on_press();
                return true;
            }
        }
        break;
    case QEvent::Enter:
        if (callbacks_.on_enter)
            callbacks_.on_enter();
        break;
    case QEvent::Leave:
        if (callbacks_.on_leave)
            callbacks_.on_leave();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pimbrel
