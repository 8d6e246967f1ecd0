#include "dial/DialAccessible.h"

#include "core/Geometry.h"
#include "core/app_info.h"
#include "dial/passes.h"

#include <QWidget>

namespace pimbrel {

namespace {

constexpr double HINT_HALF_H = 6.0; // dial units around the hint line's middle

QString part_name(DialSpeech::Part part, const DialSpeech& speech)
{
    switch (part) {
    case DialSpeech::Part::Help:
        return QStringLiteral("HELP");
    case DialSpeech::Part::Hide:
        return QStringLiteral("HIDE");
    case DialSpeech::Part::Hint:
    case DialSpeech::Part::Notice:
        break;
    }
    return QString::fromStdString(speech.hint());
}

QString part_description(DialSpeech::Part part)
{
    switch (part) {
    case DialSpeech::Part::Help:
        return QStringLiteral("Shows the help");
    case DialSpeech::Part::Hide:
        return QStringLiteral("Hides the dial");
    case DialSpeech::Part::Hint:
    case DialSpeech::Part::Notice:
        break;
    }
    return {};
}

// The part's box in dial pixels.
Rect part_box(DialSpeech::Part part, const Geometry& geo)
{
    switch (part) {
    case DialSpeech::Part::Help:
        return help_rect(geo);
    case DialSpeech::Part::Hide:
        return hide_rect(geo);
    case DialSpeech::Part::Hint:
    case DialSpeech::Part::Notice:
        break;
    }
    return {help_rect(geo).x0, geo.hint_cy - geo.px(HINT_HALF_H), hide_rect(geo).x1, geo.hint_cy + geo.px(HINT_HALF_H)};
}

QAccessibleInterface* dial_factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    auto* speech = widget->window()->findChild<DialSpeech*>(QString(), Qt::FindDirectChildrenOnly);
    if (speech == nullptr)
        return nullptr;
    if (widget == speech->dial())
        return new DialAccessible(widget, *speech);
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

DialAccessible::DialAccessible(QWidget* dial, DialSpeech& speech)
    : QAccessibleWidget(dial, QAccessible::Dial)
    , speech_(&speech)
{}

DialAccessible::~DialAccessible()
{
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
        return speech_ ? QString::fromStdString(speech_->description()) : QString();
    // What the last change said, which Narrator hears as the dial's value.
    if (t == QAccessible::Value)
        return speech_ ? QString::fromStdString(speech_->notice()) : QString();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* DialAccessible::child(int index) const
{
    if (index < 0 || index >= CHILD_COUNT)
        return nullptr;
    return part(static_cast<DialSpeech::Part>(index));
}

QAccessibleInterface* DialAccessible::part(DialSpeech::Part which) const
{
    const int index = static_cast<int>(which);
    if (speech_.isNull())
        return nullptr;
    // Qt's registry owns the parts; one may have gone with it already.
    QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
    QAccessibleInterface* part = id == 0 ? nullptr : QAccessible::accessibleInterface(id);
    if (part == nullptr) {
        part = new DialPartAccessible(*speech_, which, QString::fromStdString(speech_->notice()));
        id = QAccessible::registerAccessibleInterface(part);
    }
    return part;
}

QAccessibleInterface* DialAccessible::renew_notice() const
{
    QAccessible::Id& id = ids_[static_cast<std::size_t>(DialSpeech::Part::Notice)];
    if (id != 0 && QAccessible::accessibleInterface(id) != nullptr)
        QAccessible::deleteAccessibleInterface(id);
    id = 0;
    return part(DialSpeech::Part::Notice);
}

int DialAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (int i = 0; i < CHILD_COUNT; ++i) {
        if (ids_[static_cast<std::size_t>(i)] != 0
            && QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* DialAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < CHILD_COUNT; ++i) {
        QAccessibleInterface* part = child(i);
        if (part != nullptr && part->rect().contains(x, y))
            return part;
    }
    return nullptr;
}

DialPartAccessible::DialPartAccessible(DialSpeech& speech, DialSpeech::Part part, QString notice)
    : speech_(&speech)
    , part_(part)
    , notice_(std::move(notice))
{}

QWindow* DialPartAccessible::window() const { return speech_ ? speech_->window()->windowHandle() : nullptr; }

QAccessibleInterface* DialPartAccessible::parent() const
{
    if (speech_.isNull())
        return nullptr;
    QAccessibleInterface* dial = QAccessible::queryAccessibleInterface(speech_->dial());
    if (part_ != DialSpeech::Part::Notice)
        return dial;
    auto* parts = dynamic_cast<DialAccessible*>(dial);
    return parts == nullptr ? nullptr : parts->part(DialSpeech::Part::Hint);
}

QAccessibleInterface* DialPartAccessible::child(int index) const
{
    if (part_ != DialSpeech::Part::Hint || index != 0 || speech_.isNull())
        return nullptr;
    auto* parts = dynamic_cast<DialAccessible*>(QAccessible::queryAccessibleInterface(speech_->dial()));
    return parts == nullptr ? nullptr : parts->part(DialSpeech::Part::Notice);
}

int DialPartAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child != nullptr && child == this->child(0) ? 0 : -1;
}

QString DialPartAccessible::text(QAccessible::Text t) const
{
    if (speech_.isNull())
        return {};
    if (t == QAccessible::Name)
        return part_ == DialSpeech::Part::Notice ? notice_ : part_name(part_, *speech_);
    if (t == QAccessible::Description)
        return part_description(part_);
    return {};
}

QRect DialPartAccessible::rect() const
{
    if (speech_.isNull())
        return {};
    const Rect box = part_box(part_, speech_->geometry());
    const QPoint origin = speech_->window()->mapToGlobal(QPoint(0, 0));
    return QRect(QPoint(static_cast<int>(box.x0), static_cast<int>(box.y0)),
                 QPoint(static_cast<int>(box.x1), static_cast<int>(box.y1)))
        .translated(origin);
}

QAccessible::Role DialPartAccessible::role() const
{
    switch (part_) {
    case DialSpeech::Part::Help:
    case DialSpeech::Part::Hide:
        break;
    case DialSpeech::Part::Hint:
        return QAccessible::StatusBar;
    case DialSpeech::Part::Notice:
        // A reader says a notification in a status bar without its role.
        return QAccessible::Notification;
    }
    return QAccessible::Button;
}

bool DialPartAccessible::pressable() const
{
    return part_ == DialSpeech::Part::Help || part_ == DialSpeech::Part::Hide;
}

QAccessible::State DialPartAccessible::state() const
{
    QAccessible::State state;
    // The notification is heard, not seen: a reader's review of the screen
    // or the status line skips it.
    state.invisible = speech_.isNull() || !speech_->window()->isVisible() || part_ == DialSpeech::Part::Notice;
    state.readOnly = !pressable();
    return state;
}

void* DialPartAccessible::interface_cast(QAccessible::InterfaceType type)
{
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
    if (speech_ && name == pressAction())
        speech_->press(part_);
}

void install_dial_accessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(dial_factory);
        return true;
    }();
    (void)installed;
}

} // namespace pimbrel
