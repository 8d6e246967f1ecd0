#include "app/PimbrelUI.h"

namespace pimbrel {

void PimbrelUI::_bind_events() {}

} // namespace pimbrel
