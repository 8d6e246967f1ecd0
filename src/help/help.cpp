#include "app/PimbrelUI.h"

#include "help/HelpWindow.h"

namespace pimbrel {

bool PimbrelUI::_help_open() const { return !_help_win.isNull(); }

void PimbrelUI::show_help()
{
    if (_help_win) {
        _help_win->raise();
        _help_win->activateWindow();
        _help_win->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!root)
        return;
    // Owned by the dial window, so it goes with it at the latest.
    auto* window = new HelpWindow(*this);
    _help_win = window;
    _render();
}

void PimbrelUI::_close_help()
{
    if (!_help_win)
        return;
    // Closed as far as the controller knows before the window goes; it is
    // freed after the event that asked for it (often its own button).
    HelpWindow* window = _help_win.data();
    _help_win.clear();
    window->hide();
    window->deleteLater();
    _render();
}

} // namespace pimbrel
