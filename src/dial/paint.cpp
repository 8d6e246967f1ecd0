#include "dial/paint.h"

#include <QPainter>

namespace pimbrel {

// First cut; the dial work completes it.
void paint_items(QPainter& painter, const DisplayList& items)
{
    painter.setRenderHint(QPainter::Antialiasing);
    (void)items;
}

} // namespace pimbrel
