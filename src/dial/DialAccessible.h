#pragma once

#include "dial/DialSpeech.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace pimbrel {

// The dial window as a screen reader sees it: a dial named after the
// program whose description is the state in words, with the HELP and HIDE
// buttons and the hint line as children.
class DialAccessible : public QAccessibleWidget
{
public:
    static constexpr int PART_COUNT = 3;

    DialAccessible(QWidget* window, DialSpeech& speech);
    ~DialAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override { return PART_COUNT; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QPointer<DialSpeech> speech_;
    mutable std::array<QAccessible::Id, PART_COUNT> ids_{};
};

// One painted part of the dial: a button that can be pressed, or the hint
// line as a status text.
class DialPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    DialPartAccessible(DialSpeech& speech, DialSpeech::Part part);

    bool isValid() const override { return !speech_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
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

    DialSpeech::Part part() const { return part_; }

private:
    QPointer<DialSpeech> speech_;
    DialSpeech::Part part_;
};

// Lets Qt build a DialAccessible for every window that carries a DialSpeech.
void install_dial_accessibility();

} // namespace pimbrel
