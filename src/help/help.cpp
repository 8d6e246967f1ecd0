#include "app/PimbrelUI.h"

#include "help/HelpWindow.h"

namespace pimbrel {

bool PimbrelUI::_help_open() const { return !_help_win.isNull(); }
void PimbrelUI::show_help() {}
void PimbrelUI::_close_help() {}

} // namespace pimbrel
