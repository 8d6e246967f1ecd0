#pragma once

#include "dial/Region.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

#include <optional>
#include <string>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace pimbrel {

class Clock;
class DialRequests;
struct Geometry;

// The dial's mouse and keyboard: watches the canvas's mouse events and the
// window's key presses, keeps what a gesture needs (a drag's origin, typed
// digits, wheel fractions, the hovered button) and turns gestures into
// requests. It evens out two toolkit habits: high-resolution wheels report
// fractions of a notch, and only the second press of a quick series of
// clicks is marked as a double click (the third arrives as a plain press).
class DialInput : public QObject
{
    Q_OBJECT
public:
    static constexpr int DRAG_THRESHOLD = 4;
    static constexpr double TYPING_WINDOW = 2.0; // seconds

    // Watches both widgets and is owned by the window.
    DialInput(DialRequests& requests, const Geometry& geometry, const Clock& clock, QWidget* canvas, QWidget* window);

    // Help or Hide while the pointer is on that button, else Outside.
    Region hover() const { return hover_; }
    bool dragging() const { return drag_origin_.has_value(); }

signals:
    // The hovered button changed: the dial is drawn again.
    void hoverChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canvas_event(QEvent* event);
    bool window_event(QEvent* event);
    void wheel(const QWheelEvent& event);
    // Records a left press; true when it follows the previous one within the
    // platform's double-click time and distance, so it only repeats it.
    bool repeats_press(const QMouseEvent& event);
    void end_series_beyond(QPointF screen_point);

    void on_left_down(const QMouseEvent& event);
    void on_left_drag(const QMouseEvent& event);
    void on_left_up();
    void on_right_down(const QMouseEvent& event);
    void on_motion(const QMouseEvent& event);
    void on_leave();
    // One notch away from the user (`up`) or towards.
    void on_notch(bool up, Qt::KeyboardModifiers modifiers);
    void on_key(const QKeyEvent& event);
    void apply_typed();

    DialRequests& requests_;
    const Geometry& geometry_;
    const Clock& clock_;
    QWidget* canvas_;
    QWidget* window_;
    int wheel_rest_ = 0; // eighths of a degree not yet worth a notch
    // The last left press of the current quick series, on the screen.
    std::optional<QPointF> series_place_;
    quint64 series_time_ = 0; // its event time stamp, ms
    Region hover_ = Region::Outside;
    std::optional<QPoint> drag_origin_; // the pointer within the window
    bool drag_moved_ = false;
    std::string typed_;
    double typed_until_ = 0.0;
};

} // namespace pimbrel
