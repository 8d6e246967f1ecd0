#include "app/PimbrelUI.h"

#include "dial/DialCanvas.h"

namespace pimbrel {

void PimbrelUI::_render()
{
    items.clear();
    if (canvas != nullptr)
        canvas->show_items(items);
}

} // namespace pimbrel
