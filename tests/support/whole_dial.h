#pragma once

#include "dial/DialState.h"
#include "dial/DisplayList.h"
#include "dial/draw_dial.h"

namespace pimbrel::test {

// The whole dial drawn from nothing, every layer in painting order, as the
// canvas would draw it without its cache.
inline DisplayList draw_dial(const DialState& state, const Geometry& geometry)
{
    // A full ring and readout come to a little over a hundred items.
    constexpr size_t USUAL_ITEMS = 160;
    DisplayList items;
    items.reserve(USUAL_ITEMS);
    for (const Layer layer : LAYERS)
        draw_layer(items, layer, state, geometry);
    return items;
}

} // namespace pimbrel::test
