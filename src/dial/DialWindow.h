#pragma once

#include "core/Session.h"
#include "dial/DialState.h"

#include <QRegion>
#include <QTimer>
#include <QWidget>

class QScreen;

namespace pimbrel {

class AccessibilityBridge;
class DialCanvas;
class DialInput;
class DialRequests;
class Clock;
struct Geometry;

// The borderless top-level window that carries the dial: sized to it, its
// canvas filling it and its input bound. Its close request only asks: the
// controller hides the dial where a tray can bring it back, and quits where
// none can.
class DialWindow : public QWidget
{
    Q_OBJECT
public:
    // `geometry`, `requests` and `clock` must outlive the window.
    DialWindow(const Geometry& geometry, DialRequests& requests, const Clock& clock, bool on_top);

    // The DPI scale of `screen`, or of the primary screen when none is
    // given: pixels per inch over 96, within 1.0 to 2.5.
    static double screen_scale(const QScreen* screen = nullptr);

    // Takes the geometry's new measurements after a change of scale: the
    // window's size, the canvas and its layers, and where a screen reader
    // finds the parts. The caller places the window and shapes it.
    void relayout();

    // Changes always-on-top in place on a shown window; see setVisible for
    // what follows at the next show.
    void set_on_top(bool on_top);
    // The pixels whose centres lie on the dial, its outline included.
    QRegion dial_region() const;
    // Raises the window and takes the keyboard focus after `ms`; a later
    // request replaces one still waiting.
    void focus_later(int ms);

    // Draws `state`, with the button the pointer is on, and tells a screen
    // reader what changed; `answer` is what the step answered the user.
    void show_state(const DialState& state, Answer answer = Answer::None);

    DialCanvas* canvas() const { return canvas_; }
    DialInput* input() const { return input_; }
    AccessibilityBridge* accessibility() const { return accessibility_; }

signals:
    void closeRequested();

public slots:
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer focus_timer_; // the waiting focus request, named "focusLater"
    // Whether on-top changed since the native window was made.
    bool on_top_changed_ = false;
    const Geometry& geometry_;
    DialState state_;                              // the last shown, drawn again when the hover changes
    DialCanvas* canvas_ = nullptr;                 // owned as a child
    DialInput* input_ = nullptr;                   // owned as a child
    AccessibilityBridge* accessibility_ = nullptr; // owned as a child
};

} // namespace pimbrel
