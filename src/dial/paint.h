#pragma once

#include "dial/DisplayList.h"

class QPainter;

namespace pimbrel {

// Paints a display list with antialiasing, coordinates unrounded.
void paint_items(QPainter& painter, const DisplayList& items);

} // namespace pimbrel
