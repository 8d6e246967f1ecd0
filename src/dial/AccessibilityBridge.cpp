#include "dial/AccessibilityBridge.h"

#include "dial/DialAccessible.h"
#include "dial/DialRequests.h"
#include "dial/spoken.h"

#include <QAccessible>
#include <QWidget>

namespace pimbrel {

AccessibilityBridge::AccessibilityBridge(QWidget* window, QWidget* dial, const Geometry& geometry,
                                         DialRequests& requests)
    : QObject(window)
    , dial_(dial)
    , geometry_(geometry)
    , requests_(requests)
{
    install_dial_accessibility();
    connect(this, &AccessibilityBridge::noticed, this, [this] { show_notice(); });
    connect(this, &AccessibilityBridge::hintChanged, this,
            [this] { announce(Region::Hint, QAccessible::NameChanged); });
}

QWidget* AccessibilityBridge::window() const { return static_cast<QWidget*>(parent()); }

void AccessibilityBridge::follow(const DialState& state, Answer answer)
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

std::string AccessibilityBridge::description() const { return spoken_summary(state_); }

DialAccessible* AccessibilityBridge::reader_view() const
{
    // Asking for the interfaces builds them: only when a reader listens.
    if (!QAccessible::isActive())
        return nullptr;
    return dynamic_cast<DialAccessible*>(QAccessible::queryAccessibleInterface(dial_));
}

void AccessibilityBridge::announce(std::optional<Region> part, QAccessible::Event type) const
{
    DialAccessible* iface = reader_view();
    QAccessibleInterface* target = iface == nullptr || !part ? iface : iface->part(*part);
    if (target == nullptr)
        return;
    QAccessibleEvent event(target, type);
    QAccessible::updateAccessibility(&event);
}

void AccessibilityBridge::show_notice() const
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

void AccessibilityBridge::relocated() const
{
    announce(std::nullopt, QAccessible::LocationChanged);
    for (const Region part : {Region::Help, Region::Hide, Region::Hint, Region::Notice})
        announce(part, QAccessible::LocationChanged);
}

void AccessibilityBridge::press(Region button)
{
    if (button == Region::Help)
        requests_.execute(Command::ShowHelp);
    else if (button == Region::Hide)
        requests_.execute(Command::Hide);
}

} // namespace pimbrel
