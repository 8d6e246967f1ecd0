/*
 * Ties each layer to the pass that draws it and to the input type that pass takes. with_pass() is
 * the one place where the two are matched; draw_layer() uses the pass it hands over, while
 * layer_differs() uses only the pass's type, to build and compare the inputs of two states. A
 * layer therefore cannot be drawn from one input and compared by another.
 */
#include "dial/draw_dial.h"

#include "dial/passes.h"

namespace pimbrel {

namespace {

template <class Input>
using Pass = void (*)(DisplayList& items, const Input& input, const Geometry& geometry);

// Wrapped to fit the Pass signature; NoInput values are equal, so a disc layer never differs.
void draw_under(DisplayList& items, const NoInput&, const Geometry& geometry) { draw_outer_disc(items, geometry); }

void draw_disc(DisplayList& items, const NoInput&, const Geometry& geometry) { draw_inner_disc(items, geometry); }

void draw_labels_and_buttons(DisplayList& items, const FaceInput& input, const Geometry& geometry)
{
    draw_labels(items, input, geometry);
    draw_buttons(items, input, geometry);
}

// Calls `f` with the pass of `layer`. The pass's parameter is the layer's
// input, so the layer is compared by exactly what it is drawn from.
template <class F>
decltype(auto) with_pass(Layer layer, F&& f)
{
    switch (layer) {
    case Layer::Ring:
        return f(Pass<RingInput>{draw_ticks});
    case Layer::Disc:
        return f(Pass<NoInput>{draw_disc});
    case Layer::Readout:
        return f(Pass<ReadoutInput>{draw_digits});
    case Layer::Face:
        return f(Pass<FaceInput>{draw_labels_and_buttons});
    case Layer::Hint:
        return f(Pass<HintInput>{draw_hint});
    case Layer::Under:
        break;
    }
    // Under is handled here, after the switch, so that every path returns a value.
    return f(Pass<NoInput>{draw_under});
}

} // namespace

void draw_layer(DisplayList& items, Layer layer, const DialState& state, const Geometry& geometry)
{
    with_pass(layer, [&]<class Input>(Pass<Input> draw) { draw(items, Input::of(state), geometry); });
}

bool layer_differs(Layer layer, const DialState& before, const DialState& after)
{
    return with_pass(layer, [&]<class Input>(Pass<Input>) { return Input::of(before) != Input::of(after); });
}

} // namespace pimbrel
