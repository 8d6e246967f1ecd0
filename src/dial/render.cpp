#include "app/PimbrelUI.h"

#include "dial/DialCanvas.h"

namespace pimbrel {

// Rebuilt from nothing every time; the canvas repaints only when the result
// differs from what it shows.
void PimbrelUI::_render()
{
    items.clear();
    if (!g)
        return;
    _draw_dial();
    _draw_digits();
    _draw_labels();
    _draw_buttons();
    _draw_hint();
    if (canvas != nullptr)
        canvas->show_items(items);
}

} // namespace pimbrel
