#include "dial/InputFilter.h"

#include "app/PimbrelUI.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace pimbrel {

namespace {

constexpr int NOTCH = 120; // eighths of a degree in one wheel notch

} // namespace

int modifier_state(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        state |= PimbrelUI::SHIFT_MASK;
    if (modifiers.testFlag(Qt::ControlModifier))
        state |= PimbrelUI::CTRL_MASK;
    return state;
}

InputFilter::InputFilter(PimbrelUI& ui, QWidget* canvas, QWidget* window)
    : QObject(window)
    , _ui(ui)
    , _canvas(canvas)
    , _window(window)
{
    canvas->setMouseTracking(true); // hover needs motion without a button held
    canvas->installEventFilter(this);
    window->installEventFilter(this);
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _canvas)
        return canvas_event(event);
    if (watched == _window)
        return window_event(event);
    return false;
}

bool InputFilter::canvas_event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& e = static_cast<const QMouseEvent&>(*event);
        if (e.button() == Qt::LeftButton)
            _ui._on_left_down(e);
        else if (e.button() == Qt::RightButton)
            _ui._on_right_down(e);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // Stands for the second press. A left one is dropped so that a double
        // click acts once; a right one is a press like any other.
        const auto& e = static_cast<const QMouseEvent&>(*event);
        if (e.button() == Qt::RightButton)
            _ui._on_right_down(e);
        return true;
    }
    case QEvent::MouseMove: {
        const auto& e = static_cast<const QMouseEvent&>(*event);
        if (e.buttons().testFlag(Qt::LeftButton))
            _ui._on_left_drag(e);
        else
            _ui._on_motion(e);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto& e = static_cast<const QMouseEvent&>(*event);
        if (e.button() == Qt::LeftButton)
            _ui._on_left_up(e);
        return true;
    }
    case QEvent::Leave:
        _ui._on_leave();
        return false;
    case QEvent::Wheel:
        wheel(static_cast<const QWheelEvent&>(*event));
        return true;
    default:
        return false;
    }
}

bool InputFilter::window_event(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& e = static_cast<const QKeyEvent&>(*event);
    if (e.key() == Qt::Key_Escape)
        _ui._escape();
    else
        _ui._on_key(e);
    return true;
}

void InputFilter::wheel(const QWheelEvent& event)
{
    // Some systems turn Shift+wheel into a horizontal scroll.
    const QPoint angle = event.angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0)
        return;
    // A turn back the other way starts afresh rather than paying off the rest.
    if ((delta > 0) != (_wheel_rest > 0))
        _wheel_rest = 0;
    _wheel_rest += delta;
    const int state = modifier_state(event.modifiers());
    while (_wheel_rest >= NOTCH || _wheel_rest <= -NOTCH) {
        const int notch = _wheel_rest > 0 ? NOTCH : -NOTCH;
        _wheel_rest -= notch;
        _ui._on_wheel(PimbrelUI::_FakeWheel{notch, state});
    }
}

} // namespace pimbrel
