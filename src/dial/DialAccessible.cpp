/*
 * Turns the painted dial into a tree that assistive technology can walk: the window, the dial
 * widget, its buttons and hint line, and a notification under the hint line. Qt asks the factory
 * for an interface, and the factory looks for the bridge on the widget's window. The dial's
 * interface builds its parts on first request, registers them with Qt and keeps just their ids,
 * looking a part up again at each use. State, hint text and boxes are read from the bridge when
 * asked for, while a notification's text is copied when it is built. The interfaces hold the
 * bridge weakly and check it before use.
 */
#include "dial/DialAccessible.h"

#include "core/Geometry.h"
#include "core/app_info.h"
#include "dial/passes.h"

#include <QWidget>

namespace pimbrel {

namespace {

constexpr double HINT_HALF_H = 6.0; // dial units around the hint line's middle

// A reader finds no part for the dial as a whole or outside it: those two
// take the hint line's texts and box, and are never asked for.
QString part_name(Region part, const AccessibilityBridge& bridge)
{
    switch (part) {
    case Region::Help:
        return QStringLiteral("HELP");
    case Region::Hide:
        return QStringLiteral("HIDE");
    case Region::Hint:
    case Region::Notice:
    case Region::Dial:
    case Region::Outside:
        break;
    }
    return QString::fromStdString(bridge.hint());
}

QString part_description(Region part)
{
    switch (part) {
    case Region::Help:
        return QStringLiteral("Shows the help");
    case Region::Hide:
        return QStringLiteral("Hides the dial");
    case Region::Hint:
    case Region::Notice:
    case Region::Dial:
    case Region::Outside:
        break;
    }
    return {};
}

// The part's box in dial pixels.
Rect part_box(Region part, const Geometry& geo)
{
    switch (part) {
    case Region::Help:
        return help_rect(geo);
    case Region::Hide:
        return hide_rect(geo);
    case Region::Hint:
    case Region::Notice:
    case Region::Dial:
    case Region::Outside:
        break;
    }
    // The hint line and its notification share one box, from the left edge of HELP to the right
    // edge of HIDE, 12 dial units tall before scaling.
    return {help_rect(geo).x0, geo.hint_cy - geo.px(HINT_HALF_H), hide_rect(geo).x1, geo.hint_cy + geo.px(HINT_HALF_H)};
}

// Null leaves the object to Qt's other factories and its own defaults, which is what widgets of
// windows without a bridge get, as does a widget that is neither the dial nor a window.
QAccessibleInterface* dial_factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    // The bridge is a direct child of the window it serves, so the search need not go deeper.
    auto* bridge = widget->window()->findChild<AccessibilityBridge*>(QString(), Qt::FindDirectChildrenOnly);
    if (bridge == nullptr)
        return nullptr;
    if (widget == bridge->dial())
        return new DialAccessible(widget, *bridge);
    return widget->isWindow() ? new DialWindowAccessible(widget) : nullptr;
}

} // namespace

DialWindowAccessible::DialWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

QString DialWindowAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QString::fromUtf8(APP_NAME);
    return QAccessibleWidget::text(t);
}

DialAccessible::DialAccessible(QWidget* dial, AccessibilityBridge& bridge)
    : QAccessibleWidget(dial, QAccessible::Dial)
    , bridge_(&bridge)
{}

DialAccessible::~DialAccessible()
{
    // The parts live in Qt's registry and would stay there after the dial's interface. An id of 0
    // marks a part that was never built, and the lookup skips one the registry has already
    // dropped.
    for (const QAccessible::Id id : ids_) {
        if (id != 0 && QAccessible::accessibleInterface(id) != nullptr)
            QAccessible::deleteAccessibleInterface(id);
    }
}

QString DialAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QString::fromUtf8(APP_NAME);
    if (t == QAccessible::Description)
        return bridge_ ? QString::fromStdString(bridge_->description()) : QString();
    // What the last change said, which Narrator hears as the dial's value.
    if (t == QAccessible::Value)
        return bridge_ ? QString::fromStdString(bridge_->notice()) : QString();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* DialAccessible::child(int index) const
{
    if (index < 0 || index >= CHILD_COUNT)
        return nullptr;
    // The index is used as the Region value itself, so the order of Region decides the order of
    // the children, and the buttons and hint line must stay at 0 to 2.
    return part(static_cast<Region>(index));
}

QAccessibleInterface* DialAccessible::part(Region which) const
{
    const int index = static_cast<int>(which);
    if (bridge_.isNull() || index >= PART_COUNT)
        return nullptr;
    // Qt's registry owns the parts; one may have gone with it already.
    QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
    QAccessibleInterface* part = id == 0 ? nullptr : QAccessible::accessibleInterface(id);
    if (part == nullptr) {
        // The current notice is passed to whichever part is built, but text() uses it for the
        // notification alone.
        part = new DialPartAccessible(*bridge_, which, QString::fromStdString(bridge_->notice()));
        id = QAccessible::registerAccessibleInterface(part);
    }
    return part;
}

// The bridge must hold the new notice before this call, because part() copies the text as it
// builds the replacement.
QAccessibleInterface* DialAccessible::renew_notice() const
{
    QAccessible::Id& id = ids_[static_cast<std::size_t>(Region::Notice)];
    if (id != 0 && QAccessible::accessibleInterface(id) != nullptr)
        QAccessible::deleteAccessibleInterface(id);
    id = 0;
    return part(Region::Notice);
}

int DialAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Compares with parts already built and builds none. The notification gives -1 here, being a
    // child of the hint line.
    for (int i = 0; i < CHILD_COUNT; ++i) {
        if (ids_[static_cast<std::size_t>(i)] != 0
            && QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* DialAccessible::childAt(int x, int y) const
{
    // Takes screen coordinates, as rect() gives them. The first match wins, so a button comes
    // before the hint line where their boxes meet.
    for (int i = 0; i < CHILD_COUNT; ++i) {
        QAccessibleInterface* part = child(i);
        if (part != nullptr && part->rect().contains(x, y))
            return part;
    }
    return nullptr;
}

DialPartAccessible::DialPartAccessible(AccessibilityBridge& bridge, Region part, QString notice)
    : bridge_(&bridge)
    , part_(part)
    , notice_(std::move(notice))
{}

QWindow* DialPartAccessible::window() const { return bridge_ ? bridge_->window()->windowHandle() : nullptr; }

QAccessibleInterface* DialPartAccessible::parent() const
{
    if (bridge_.isNull())
        return nullptr;
    QAccessibleInterface* dial = QAccessible::queryAccessibleInterface(bridge_->dial());
    // Must mirror the child() methods: the notification hangs under the hint line, the other parts
    // directly under the dial. Otherwise a reader walking up and down the tree would not return to
    // where it began.
    if (part_ != Region::Notice)
        return dial;
    auto* parts = dynamic_cast<DialAccessible*>(dial);
    return parts == nullptr ? nullptr : parts->part(Region::Hint);
}

QAccessibleInterface* DialPartAccessible::child(int index) const
{
    if (part_ != Region::Hint || index != 0 || bridge_.isNull())
        return nullptr;
    auto* parts = dynamic_cast<DialAccessible*>(QAccessible::queryAccessibleInterface(bridge_->dial()));
    return parts == nullptr ? nullptr : parts->part(Region::Notice);
}

int DialPartAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // child(0) is null for a part without children, so a null argument would otherwise match it
    // and give 0.
    return child != nullptr && child == this->child(0) ? 0 : -1;
}

QString DialPartAccessible::text(QAccessible::Text t) const
{
    if (bridge_.isNull())
        return {};
    if (t == QAccessible::Name)
        return part_ == Region::Notice ? notice_ : part_name(part_, *bridge_);
    if (t == QAccessible::Description)
        return part_description(part_);
    return {};
}

QRect DialPartAccessible::rect() const
{
    if (bridge_.isNull())
        return {};
    const Rect box = part_box(part_, bridge_->geometry());
    const QPoint origin = bridge_->window()->mapToGlobal(QPoint(0, 0));
    // Coordinates lose their fraction, and a QRect made from two corners includes both: x0 = 10.6
    // and x1 = 30.2 give left 10, right 30 and a width of 21.
    return QRect(QPoint(static_cast<int>(box.x0), static_cast<int>(box.y0)),
                 QPoint(static_cast<int>(box.x1), static_cast<int>(box.y1)))
        .translated(origin);
}

QAccessible::Role DialPartAccessible::role() const
{
    switch (part_) {
    case Region::Help:
    case Region::Hide:
    case Region::Dial:
    case Region::Outside:
        break;
    case Region::Hint:
        return QAccessible::StatusBar;
    case Region::Notice:
        // A reader says a notification in a status bar without its role.
        return QAccessible::Notification;
    }
    return QAccessible::Button;
}

// Decides together whether a part is read-only, offers the action interface and lists a press
// action, so that these agree.
bool DialPartAccessible::pressable() const { return part_ == Region::Help || part_ == Region::Hide; }

QAccessible::State DialPartAccessible::state() const
{
    QAccessible::State state;
    // The notification is heard, not seen: a reader's review of the screen
    // or the status line skips it.
    state.invisible = bridge_.isNull() || !bridge_->window()->isVisible() || part_ == Region::Notice;
    state.readOnly = !pressable();
    return state;
}

void* DialPartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: with two base classes the action interface lies at its own address within
    // the object, and a plain `this` turned into void* would point at the wrong base.
    if (type == QAccessible::ActionInterface && pressable())
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList DialPartAccessible::actionNames() const
{
    if (!pressable())
        return {};
    return {pressAction()};
}

void DialPartAccessible::doAction(const QString& name)
{
    // Other action names are ignored, and the bridge's press() does nothing for a part that is not
    // a button.
    if (bridge_ && name == pressAction())
        bridge_->press(part_);
}

void install_dial_accessibility()
{
    // Each new bridge calls this, but the initialiser of a static local runs once, so the factory
    // is installed on the first call.
    static const bool installed = [] {
        QAccessible::installFactory(dial_factory);
        return true;
    }();
    (void)installed;
}

} // namespace pimbrel
