/*
 * Turns each new dial state into change signals, which the constructor wires to accessibility
 * events, and passes button presses back as requests. The pacer decides when a new description is
 * announced, while a changed hint goes out at once.
 */
#include "dial/DialSpeech.h"

#include "dial/DialAccessible.h"
#include "dial/DialRequests.h"

#include <QAccessible>
#include <QWidget>

namespace pimbrel {

DialSpeech::DialSpeech(QWidget* window, const Geometry& geometry, DialRequests& requests)
    : QObject(window)
    , geometry_(geometry)
    , requests_(requests)
{
    install_dial_accessibility();
    connect(this, &DialSpeech::descriptionChanged, this,
            [this] { announce(std::nullopt, QAccessible::DescriptionChanged); });
    connect(this, &DialSpeech::hintChanged, this, [this] { announce(Part::Hint, QAccessible::NameChanged); });
}

// The cast holds because the constructor makes the window this object's parent; reparenting to a
// non-widget would break it.
QWidget* DialSpeech::window() const { return static_cast<QWidget*>(parent()); }

void DialSpeech::follow(const DialState& state, double now)
{
    const bool described = pacer_.follow(state, now);
    const bool hint_changed = state.hint != hint_;
    // Stored before either signal goes out, so a slot that calls hint() reads the new text.
    hint_ = state.hint;
    if (described)
        emit descriptionChanged();
    if (hint_changed)
        emit hintChanged();
}

void DialSpeech::announce(std::optional<Part> part, QAccessible::Event type) const
{
    // Asking for the interfaces builds them: only when a reader listens.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window());
    // The enum value is the child index, so Part::Hint asks for child 2; reordering Part must keep
    // step with the interface's children.
    if (iface != nullptr && part)
        iface = iface->child(static_cast<int>(*part));
    if (iface == nullptr)
        return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

void DialSpeech::relocated() const
{
    announce(std::nullopt, QAccessible::LocationChanged);
    for (const Part part : {Part::Help, Part::Hide, Part::Hint})
        announce(part, QAccessible::LocationChanged);
}

void DialSpeech::press(Part button)
{
    if (button == Part::Help)
        requests_.show_help();
    else if (button == Part::Hide)
        requests_.hide_window();
}

} // namespace pimbrel
