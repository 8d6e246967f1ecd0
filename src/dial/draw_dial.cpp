#include "dial/draw_dial.h"

#include "dial/passes.h"

namespace pimbrel {

DisplayList draw_dial(const DialState& state, const Geometry& geometry)
{
    // A full ring and readout come to a little over a hundred items: one
    // allocation for the list instead of one per doubling.
    constexpr size_t USUAL_ITEMS = 160;
    DisplayList items;
    items.reserve(USUAL_ITEMS);
    draw_face(items, state, geometry);
    draw_digits(items, state, geometry);
    draw_labels(items, state, geometry);
    draw_buttons(items, state, geometry);
    draw_hint(items, state, geometry);
    return items;
}

} // namespace pimbrel
