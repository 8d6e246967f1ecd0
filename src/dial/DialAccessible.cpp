/*
 * Presents the painted dial to screen readers as a window with three child parts, though no
 * widgets exist for them. Qt asks the factory for an interface to a window, and the resulting
 * object builds its parts on demand and registers them with Qt. Names, descriptions, boxes and
 * presses all go through the window's DialSpeech, which is held by a QPointer, so the interfaces
 * can outlive it and then answer with empty values.
 */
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
        break;
    }
    // The hint line spans from the left edge of HELP to the right edge of HIDE, 6 dial units above
    // and below its middle.
    return {help_rect(geo).x0, geo.hint_cy - geo.px(HINT_HALF_H), hide_rect(geo).x1, geo.hint_cy + geo.px(HINT_HALF_H)};
}

// Returning null lets Qt go on to its other factories, so widgets that are not windows, or windows
// without a DialSpeech as a direct child, keep their usual interface.
QAccessibleInterface* dial_factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow())
        return nullptr;
    auto* speech = widget->findChild<DialSpeech*>(QString(), Qt::FindDirectChildrenOnly);
    return speech == nullptr ? nullptr : new DialAccessible(widget, *speech);
}

} // namespace

DialAccessible::DialAccessible(QWidget* window, DialSpeech& speech)
    : QAccessibleWidget(window, QAccessible::Dial)
    , speech_(&speech)
{}

// The parts belong to Qt's registry and would stay there after the dial's interface is gone. An id
// of 0 was never given out, and a part the registry has already dropped must not be deleted again.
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
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* DialAccessible::child(int index) const
{
    if (index < 0 || index >= PART_COUNT || speech_.isNull())
        return nullptr;
    // Qt's registry owns the parts; one may have gone with it already.
    QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
    // The part is looked up by id each time rather than kept as a pointer, which could dangle. A
    // missing one is built anew and its new id stored, so repeated calls return the same object
    // while it is registered.
    QAccessibleInterface* part = id == 0 ? nullptr : QAccessible::accessibleInterface(id);
    if (part == nullptr) {
        part = new DialPartAccessible(*speech_, static_cast<DialSpeech::Part>(index));
        id = QAccessible::registerAccessibleInterface(part);
    }
    return part;
}

int DialAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (int i = 0; i < PART_COUNT; ++i) {
        // Slots still at 0 are skipped, since their lookup gives null and would match a null
        // `child`. Nothing is built here: a part not yet handed out cannot be the one asked about.
        if (ids_[static_cast<std::size_t>(i)] != 0
            && QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == child)
            return i;
    }
    return -1;
}

// Takes screen coordinates, as rect() returns them. The hint is tested last, so a button wins
// where boxes overlap.
QAccessibleInterface* DialAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < PART_COUNT; ++i) {
        QAccessibleInterface* part = child(i);
        if (part != nullptr && part->rect().contains(x, y))
            return part;
    }
    return nullptr;
}

DialPartAccessible::DialPartAccessible(DialSpeech& speech, DialSpeech::Part part) : speech_(&speech), part_(part) {}

QWindow* DialPartAccessible::window() const { return speech_ ? speech_->window()->windowHandle() : nullptr; }

QAccessibleInterface* DialPartAccessible::parent() const
{
    return speech_ ? QAccessible::queryAccessibleInterface(speech_->window()) : nullptr;
}

QString DialPartAccessible::text(QAccessible::Text t) const
{
    if (speech_.isNull())
        return {};
    if (t == QAccessible::Name)
        return part_name(part_, *speech_);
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
    // The fractions are cut off, and a QRect made from two corners includes both: x from 10.6 to
    // 50.2 gives pixels 10 to 50, a width of 41.
    return QRect(QPoint(static_cast<int>(box.x0), static_cast<int>(box.y0)),
                 QPoint(static_cast<int>(box.x1), static_cast<int>(box.y1)))
        .translated(origin);
}

QAccessible::Role DialPartAccessible::role() const
{
    return part_ == DialSpeech::Part::Hint ? QAccessible::StatusBar : QAccessible::Button;
}

QAccessible::State DialPartAccessible::state() const
{
    QAccessible::State state;
    state.invisible = speech_.isNull() || !speech_->window()->isVisible();
    state.readOnly = part_ == DialSpeech::Part::Hint;
    return state;
}

void* DialPartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast has to come before the conversion to void*, because the action interface is a
    // second base and lies at another address than the object's start. The hint offers no actions,
    // so it gets null.
    if (type == QAccessible::ActionInterface && part_ != DialSpeech::Part::Hint)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList DialPartAccessible::actionNames() const
{
    if (part_ == DialSpeech::Part::Hint)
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
    // The static's initializer runs once, so further calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(dial_factory);
        return true;
    }();
    (void)installed;
}

} // namespace pimbrel
