#include "dial/draw_dial.h"

#include "dial/passes.h"

namespace pimbrel {

DisplayList draw_dial(const DialState& state, const Geometry& geometry)
{
    DisplayList items;
    draw_face(items, state, geometry);
    draw_digits(items, state, geometry);
    draw_labels(items, state, geometry);
    draw_buttons(items, state, geometry);
    draw_hint(items, state, geometry);
    return items;
}

} // namespace pimbrel
