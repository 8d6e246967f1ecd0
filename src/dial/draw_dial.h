#pragma once

#include "dial/DialState.h"
#include "dial/DisplayList.h"

namespace pimbrel {

struct Geometry;

// The whole dial, drawn from nothing in five passes: face and ticks,
// readout, labels, buttons, hint line.
DisplayList draw_dial(const DialState& state, const Geometry& geometry);

} // namespace pimbrel
