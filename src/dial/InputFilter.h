#pragma once

#include <QObject>

class QWheelEvent;
class QWidget;

namespace pimbrel {

class PimbrelUI;

// The modifier bits the handlers test: Shift 1, Control 4.
int modifier_state(Qt::KeyboardModifiers modifiers);

// Routes the canvas's mouse events and the dial window's key presses to the
// controller's handlers. It evens out two toolkit habits the handlers do not
// expect: high-resolution wheels report fractions of a notch, and the second
// press of a double click arrives as a double-click event of its own.
class InputFilter : public QObject
{
    Q_OBJECT
public:
    // Watches both widgets and is owned by the window.
    InputFilter(PimbrelUI& ui, QWidget* canvas, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canvas_event(QEvent* event);
    bool window_event(QEvent* event);
    void wheel(const QWheelEvent& event);

    PimbrelUI& _ui;
    QWidget* _canvas;
    QWidget* _window;
    int _wheel_rest = 0; // eighths of a degree not yet worth a notch
};

} // namespace pimbrel
