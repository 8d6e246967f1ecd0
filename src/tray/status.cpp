#include "app/PimbrelUI.h"

namespace pimbrel {

void PimbrelUI::_update_tray() {}

} // namespace pimbrel
