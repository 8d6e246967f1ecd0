#pragma once

#include "dial/DialState.h"

#include <string>

namespace pimbrel {

// The dial's state in words for a screen reader: "Running, 4 minutes 59
// seconds left", "Paused, 30 seconds left", "Time is up", "Set to 5 minutes".
std::string spoken_state(const DialState& state);

// Decides when the spoken state is worth announcing: at once when the phase
// or, outside a countdown, the time changes; while running at most once
// every RUNNING_INTERVAL seconds, so a reader is not flooded every second.
class SpokenPacer
{
public:
    static constexpr double RUNNING_INTERVAL = 10.0;

    // Takes the newest state at `now` (seconds); true when the description
    // changed and should be announced.
    bool follow(const DialState& state, double now);
    const std::string& description() const { return description_; }

private:
    std::string description_;
    DialPhase phase_ = DialPhase::Idle;
    double spoken_at_ = 0.0;
    bool started_ = false;
};

} // namespace pimbrel
