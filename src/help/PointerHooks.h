#pragma once

#include <QObject>

#include <functional>
#include <utility>

class QWidget;

namespace pimbrel {

// Gives a plain widget a click and hover: installed as an event filter, it
// calls `on_press` for a primary-button press, or for Enter or Space while
// the widget has the keyboard focus, and the hover callbacks as the pointer
// enters and leaves. It belongs to the widget it watches.
class PointerHooks : public QObject
{
public:
    struct Callbacks
    {
        std::function<void()> on_press{};
        std::function<void()> on_enter{};
        std::function<void()> on_leave{};
    };

    static void attach(QWidget* widget, Callbacks callbacks);
    // The hooks attached to `widget` that answer a press, if any.
    static const PointerHooks* pressable(const QWidget* widget);
    // Does what a primary-button press does.
    void press() const { callbacks_.on_press(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PointerHooks(QWidget* widget, Callbacks callbacks);

    Callbacks callbacks_;
};

} // namespace pimbrel
