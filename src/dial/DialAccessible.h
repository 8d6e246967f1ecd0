#pragma once

#include "dial/AccessibilityBridge.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace pimbrel {

// The dial window as a screen reader sees it: a window titled after the
// program, so that a reader's title and status line commands find it.
class DialWindowAccessible : public QAccessibleWidget
{
public:
    explicit DialWindowAccessible(QWidget* window);

    QString text(QAccessible::Text t) const override;
};

// The dial inside the window, the widget that takes the focus: named after
// the program, its description the state in words, with the HELP and HIDE
// buttons and the hint line as children, and inside the hint line the
// notification of the last change.
class DialAccessible : public QAccessibleWidget
{
public:
    // The buttons and the hint line; with the notification, the first
    // PART_COUNT of Region.
    static constexpr int CHILD_COUNT = 3;
    static constexpr int PART_COUNT = 4;

    DialAccessible(QWidget* dial, AccessibilityBridge& bridge);
    ~DialAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override { return CHILD_COUNT; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Any part a reader finds, the notification included; null for Dial and
    // Outside, and once the bridge has gone.
    QAccessibleInterface* part(Region part) const;
    // A notification of its own for the newest notice, in place of the
    // last: a reader that reads it late reads what it said, and one that
    // comes to the last after it went reads nothing, so a quick series of
    // changes is never heard as the newest twice.
    QAccessibleInterface* renew_notice() const;

private:
    QPointer<AccessibilityBridge> bridge_;
    mutable std::array<QAccessible::Id, PART_COUNT> ids_{};
};

// One painted part of the dial: a button that can be pressed, the hint
// line as a status bar, or the notification in it.
class DialPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // A notification keeps `notice`, the text it was made for.
    DialPartAccessible(AccessibilityBridge& bridge, Region part, QString notice = {});

    bool isValid() const override { return !bridge_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return part_ == Region::Hint ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    Region part() const { return part_; }

private:
    bool pressable() const;

    QPointer<AccessibilityBridge> bridge_;
    Region part_;
    QString notice_;
};

// Lets Qt build a DialWindowAccessible for every window that carries a
// an AccessibilityBridge, and a DialAccessible for the widget it names as the dial.
void install_dial_accessibility();

} // namespace pimbrel
