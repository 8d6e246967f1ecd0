#pragma once

#include "dial/DialState.h"
#include "dial/DisplayList.h"

#include <array>

namespace pimbrel {

struct Geometry;

// The face in layers that change at different rates, in painting order:
// the outer disc, the ring of ticks, the inner disc, the readout, the labels
// and buttons, the hint line.
enum class Layer { Under, Ring, Disc, Readout, Face, Hint };
inline constexpr std::array<Layer, 6> LAYERS{Layer::Under,   Layer::Ring, Layer::Disc,
                                             Layer::Readout, Layer::Face, Layer::Hint};

// Appends the items of one layer.
void draw_layer(DisplayList& items, Layer layer, const DialState& state, const Geometry& geometry);

// Whether `layer` can look different in the two states: only its input, the
// part of the state its pass is given, is compared.
bool layer_differs(Layer layer, const DialState& before, const DialState& after);

} // namespace pimbrel
