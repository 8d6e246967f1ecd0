#pragma once

#include "dial/DisplayList.h"

#include <QRect>

#include <optional>

class QPainter;

namespace pimbrel {

// Paints a display list with antialiasing, coordinates unrounded.
void paint_items(QPainter& painter, const DisplayList& items);

// The pixels that can differ between two paints, when the lists line up item
// for item and no text changed (empty when nothing did); otherwise nothing,
// meaning "all of it".
std::optional<QRect> changed_area(const DisplayList& before, const DisplayList& after);

} // namespace pimbrel
