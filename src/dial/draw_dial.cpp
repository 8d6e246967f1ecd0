#include "dial/draw_dial.h"

#include "dial/passes.h"

namespace pimbrel {

void draw_layer(DisplayList& items, Layer layer, const DialState& state, const Geometry& geometry)
{
    switch (layer) {
    case Layer::Under:
        draw_outer_disc(items, geometry);
        return;
    case Layer::Ring:
        draw_ticks(items, state, geometry);
        return;
    case Layer::Disc:
        draw_inner_disc(items, geometry);
        return;
    case Layer::Readout:
        draw_digits(items, state, geometry);
        return;
    case Layer::Face:
        draw_labels(items, state, geometry);
        draw_buttons(items, state, geometry);
        return;
    case Layer::Hint:
        draw_hint(items, state, geometry);
        return;
    }
}

DisplayList draw_dial(const DialState& state, const Geometry& geometry)
{
    // A full ring and readout come to a little over a hundred items: one
    // allocation for the list instead of one per doubling.
    constexpr size_t USUAL_ITEMS = 160;
    DisplayList items;
    items.reserve(USUAL_ITEMS);
    for (const Layer layer : LAYERS)
        draw_layer(items, layer, state, geometry);
    return items;
}

} // namespace pimbrel
