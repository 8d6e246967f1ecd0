#pragma once

#include <QAccessibleWidget>

namespace pimbrel {

class PointerHooks;

// A widget the help window made clickable (the site address, the QR codes,
// the store buttons) as a screen reader sees it: a link named by its text,
// whose press action does what a click does.
class LinkAccessible : public QAccessibleWidget
{
public:
    LinkAccessible(QWidget* widget, const PointerHooks& hooks);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    const PointerHooks& hooks_; // a child of the widget: lives as long
};

// Lets Qt build a LinkAccessible for every widget with a press hook.
void install_link_accessibility();

// Qt may have built a plain interface for a widget before it was made
// clickable: drop it, so the next one asked for is a link.
void renew_accessible(QWidget* widget);

} // namespace pimbrel
