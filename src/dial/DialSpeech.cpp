#include "dial/DialSpeech.h"

#include "dial/DialAccessible.h"
#include "dial/DialRequests.h"
#include "dial/spoken.h"

#include <QAccessible>
#include <QWidget>

namespace pimbrel {

DialSpeech::DialSpeech(QWidget* window, QWidget* dial, const Geometry& geometry, DialRequests& requests)
    : QObject(window)
    , dial_(dial)
    , geometry_(geometry)
    , requests_(requests)
{
    install_dial_accessibility();
    connect(this, &DialSpeech::noticed, this, [this] { show_notice(); });
    connect(this, &DialSpeech::hintChanged, this, [this] { announce(Part::Hint, QAccessible::NameChanged); });
}

// The cast holds because the constructor makes the window this object's parent; reparenting to a
// non-widget would break it.
QWidget* DialSpeech::window() const { return static_cast<QWidget*>(parent()); }

void DialSpeech::follow(const DialState& state, Answer answer)
{
    // The first state is what the dial says when it takes the focus.
    std::string notice = started_ ? spoken_change(state_, state, answer) : std::string();
    const bool hint_changed = state.hint != state_.hint;
    state_ = state;
    started_ = true;
    if (!notice.empty()) {
        notice_ = std::move(notice);
        emit noticed();
    }
    if (hint_changed)
        emit hintChanged();
}

std::string DialSpeech::description() const { return spoken_summary(state_); }

DialAccessible* DialSpeech::reader_view() const
{
    // Asking for the interfaces builds them: only when a reader listens.
    if (!QAccessible::isActive())
        return nullptr;
    return dynamic_cast<DialAccessible*>(QAccessible::queryAccessibleInterface(dial_));
}

void DialSpeech::announce(std::optional<Part> part, QAccessible::Event type) const
{
    DialAccessible* iface = reader_view();
    QAccessibleInterface* target = iface == nullptr || !part ? iface : iface->part(*part);
    if (target == nullptr)
        return;
    QAccessibleEvent event(target, type);
    QAccessible::updateAccessibility(&event);
}

void DialSpeech::show_notice() const
{
    DialAccessible* iface = reader_view();
    if (iface == nullptr)
        return;
    // Orca hears the notification. Qt 6.4's UI Automation bridge tells
    // Narrator of no notification and of no name change but a combo box's;
    // it does pass on a new value of the focused dial, as text. Orca reads
    // no value of a dial without a number, so neither reader hears both.
    QAccessibleEvent shown(iface->renew_notice(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleValueChangeEvent valued(iface, QString::fromStdString(notice_));
    QAccessible::updateAccessibility(&valued);
}

void DialSpeech::relocated() const
{
    announce(std::nullopt, QAccessible::LocationChanged);
    for (const Part part : {Part::Help, Part::Hide, Part::Hint, Part::Notice})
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
