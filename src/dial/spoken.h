#pragma once

#include "core/Session.h"
#include "dial/DialState.h"

#include <string>

namespace pimbrel {

// The dial's state in words for a screen reader: "Running, 4 minutes 59
// seconds left", "Paused, 30 seconds left", "Time is up", "Set to 5 minutes".
std::string spoken_state(const DialState& state);

// All a reader asks of the dial at once: the state to the second, then
// the sound and the stacking, "Set to 5 minutes. Sound off. Always on top."
std::string spoken_summary(const DialState& state);

// What a screen reader says when the dial goes from `before` to `after`:
// a new phase, a new set time, the sound, the stacking or the opacity, in
// that order; a step that `answer`s the user with nothing changed says it
// again. Empty when nothing is worth saying, as for each second of a
// countdown.
std::string spoken_change(const DialState& before, const DialState& after, Answer answer);

} // namespace pimbrel
