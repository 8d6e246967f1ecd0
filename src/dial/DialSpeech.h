#pragma once

#include "dial/DialState.h"
#include "dial/spoken.h"

#include <QAccessible>
#include <QObject>

#include <optional>
#include <string>

class QWidget;

namespace pimbrel {

class DialRequests;
struct Geometry;

// What assistive technology learns of the painted dial: the state in words,
// the hint line's text, and the HELP and HIDE buttons' presses. It tells a
// screen reader of changes, paced so that a countdown does not flood it.
// The dial window owns it.
class DialSpeech : public QObject
{
    Q_OBJECT
public:
    // The dial's buttons and text line as a reader sees them.
    enum class Part { Help, Hide, Hint };

    // `geometry` and `requests` must outlive it.
    DialSpeech(QWidget* window, const Geometry& geometry, DialRequests& requests);

    // Takes the state the dial shows from the clock reading `now` on.
    void follow(const DialState& state, double now);

    const std::string& description() const { return pacer_.description(); }
    const std::string& hint() const { return hint_; }
    // Tells a listening screen reader that the dial and its parts moved or
    // changed size.
    void relocated() const;
    // What a click on the HELP or HIDE button does.
    void press(Part button);

    QWidget* window() const;
    const Geometry& geometry() const { return geometry_; }

signals:
    // Paced: what a screen reader is told.
    void descriptionChanged();
    void hintChanged();

private:
    // Tells a listening screen reader of a change to a part, or to the dial.
    void announce(std::optional<Part> part, QAccessible::Event type) const;

    const Geometry& geometry_;
    DialRequests& requests_;
    SpokenPacer pacer_;
    std::string hint_;
};

} // namespace pimbrel
