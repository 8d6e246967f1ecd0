#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

namespace pimbrel::test {

// The item of `menu` or of one of its submenus with the given text; null when none has it.
inline QAction* find_action(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu() != nullptr)
            if (QAction* inner = find_action(action->menu(), text))
                return inner;
    }
    return nullptr;
}

} // namespace pimbrel::test
