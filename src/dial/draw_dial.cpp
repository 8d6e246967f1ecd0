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

bool layer_differs(Layer layer, const DialState& before, const DialState& after)
{
    const auto alarm = [](const DialState& s) { return s.phase == DialPhase::Alarm; };
    switch (layer) {
    case Layer::Under:
    case Layer::Disc:
        return false;
    case Layer::Ring:
        return before.lit_ticks != after.lit_ticks || alarm(before) != alarm(after) || before.blink != after.blink;
    case Layer::Readout:
        return before.display_seconds != after.display_seconds || before.colon_lit != after.colon_lit
            || alarm(before) != alarm(after) || before.blink != after.blink;
    case Layer::Face:
        return before.muted != after.muted || before.hover != after.hover;
    case Layer::Hint:
        return before.hint != after.hint || before.hint_color != after.hint_color;
    }
    return true;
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
