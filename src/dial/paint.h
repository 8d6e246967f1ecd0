#pragma once

#include "dial/DisplayList.h"

#include <QRect>

#include <optional>

class QPainter;

namespace pimbrel {

// Paints a display list with antialiasing, coordinates unrounded.
void paint_items(QPainter& painter, const DisplayList& items);
// The same, leaving out the shapes that put no ink in `area`.
void paint_items(QPainter& painter, const DisplayList& items, const QRect& area);

// The pixels that can differ between two paints, when no text changed (empty
// when nothing did); otherwise nothing, meaning "all of it". Items are
// compared place by place; the items one list has beyond the other count as
// changed.
std::optional<QRect> changed_area(const DisplayList& before, const DisplayList& after);

// Where the items can put ink, antialiasing included; nothing when the list
// holds text, whose extent needs the font, or nothing at all.
std::optional<QRect> ink_area(const DisplayList& items);

} // namespace pimbrel
