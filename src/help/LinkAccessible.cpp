/*
 * Presents a widget with a press hook to assistive technology as a link. Qt calls the factory when
 * it needs an interface for an object, and a null answer leaves the object to the other factories.
 * The link borrows the widget's PointerHooks, so its press action runs the same callback as a
 * click.
 */
#include "help/LinkAccessible.h"

#include "help/PointerHooks.h"

#include <QLabel>
#include <QWidget>

namespace pimbrel {

namespace {

QAccessibleInterface* link_factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    const PointerHooks* hooks = PointerHooks::pressable(widget);
    return hooks == nullptr ? nullptr : new LinkAccessible(widget, *hooks);
}

} // namespace

LinkAccessible::LinkAccessible(QWidget* widget, const PointerHooks& hooks)
    : QAccessibleWidget(widget, QAccessible::Link)
    , hooks_(hooks)
{}

QString LinkAccessible::text(QAccessible::Text t) const
{
    // A name set on the widget wins, as with the QR labels, which hold a picture and no text.
    QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty())
        return own;
    // A label reads its text; a button made of labels reads theirs.
    if (const auto* label = qobject_cast<const QLabel*>(widget()))
        return label->text();
    QStringList parts;
    for (const QLabel* label : widget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!label->text().isEmpty())
            parts.push_back(label->text());
    }
    return parts.join(QLatin1Char(' '));
}

QStringList LinkAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void LinkAccessible::doAction(const QString& name)
{
    if (name == pressAction())
        hooks_.press();
    else
        QAccessibleWidget::doAction(name);
}

void install_link_accessibility()
{
    // The initialiser of a static runs once, so later calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(link_factory);
        return true;
    }();
    (void)installed;
}

void renew_accessible(QWidget* widget)
{
    // The query builds an interface if there is none yet; dropping it sends the next query through
    // the factories again.
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace pimbrel
