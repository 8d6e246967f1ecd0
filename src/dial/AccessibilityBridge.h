#pragma once

#include "core/Session.h"
#include "dial/DialState.h"
#include "dial/Region.h"

#include <QAccessible>
#include <QObject>

#include <optional>
#include <string>

class QWidget;

namespace pimbrel {

class DialAccessible;
class DialRequests;
struct Geometry;

// The bridge between the painted dial and assistive technology; it speaks
// nothing itself. It gives the dial's accessible interfaces (DialAccessible.h)
// the state in words and the hint line's text, sends Qt's accessibility
// events for them, and carries out the button presses they report. A change
// reaches a screen reader as a status notification, which every Qt 6 carries
// to the reader as text; the seconds of a countdown never do. The dial
// window owns it.
class AccessibilityBridge : public QObject
{
    Q_OBJECT
public:
    // `dial` is the window's widget that takes the focus and stands for the
    // dial; `geometry` and `requests` must outlive it.
    AccessibilityBridge(QWidget* window, QWidget* dial, const Geometry& geometry, DialRequests& requests);

    // Takes the state the dial shows; `answer` is what the step that made
    // it answered the user.
    void follow(const DialState& state, Answer answer = Answer::None);

    // The state to the second, the sound and the stacking.
    std::string description() const;
    const std::string& hint() const { return state_.hint; }
    // What the last change said.
    const std::string& notice() const { return notice_; }
    // Tells a listening screen reader that the dial and its parts moved or
    // changed size.
    void relocated() const;
    // What a click on `button`, Region::Help or Region::Hide, does.
    void press(Region button);

    QWidget* window() const;
    QWidget* dial() const { return dial_; }
    const Geometry& geometry() const { return geometry_; }

signals:
    // What a screen reader is told.
    void noticed();
    void hintChanged();

private:
    // The dial as a listening screen reader sees it; null when none listens.
    DialAccessible* reader_view() const;
    // Tells a listening screen reader of a change to a part (a button, the
    // hint line or its notification), or to the dial.
    void announce(std::optional<Region> part, QAccessible::Event type) const;
    // Shows a listening screen reader a notification of the newest notice.
    void show_notice() const;

    QWidget* dial_;
    const Geometry& geometry_;
    DialRequests& requests_;
    DialState state_;
    bool started_ = false;
    std::string notice_;
};

} // namespace pimbrel
