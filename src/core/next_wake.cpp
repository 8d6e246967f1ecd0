#include "core/next_wake.h"

#include "core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace pimbrel {

namespace {

// Each boundary is aimed at a little early, so that rounding in the readings
// can never make a wake late; a wake that comes before the change finds the
// boundary still ahead and looks again a moment later.
constexpr double EARLY = 1e-5;
constexpr double RETRY = 0.001;

// The next whole step of `seconds * rate` after `seconds`.
double next_phase(double seconds, double rate) { return (std::floor(seconds * rate) + 1.0) / rate; }

} // namespace

double next_wake(const WakeState& state)
{
    const double now = state.now;
    double wake = NEVER;
    const auto consider = [&wake](double at) { wake = std::min(wake, at - EARLY); };

    if (state.flash_until > now)
        consider(state.flash_until);
    if (state.alarm)
        consider(next_phase(now, ALARM_BLINK_RATE));
    if (state.running) {
        const double left = state.deadline - now;
        consider(state.deadline);
        consider(next_phase(now, COLON_BLINK_RATE));
        // The displayed second, rounded up, drops when the time left reaches
        // the whole second below it.
        const double below = std::ceil(left) - 1.0;
        if (below >= 0.0)
            consider(state.deadline - below);
        // The ring and the tray's arc change as the time left crosses a
        // sixtieth of the set time; the arc only once it is below it.
        if (state.total > 0) {
            const double sixtieth = static_cast<double>(state.total) / TICK_COUNT;
            consider(state.deadline - std::floor(left / sixtieth) * sixtieth);
        }
    }
    return wake > now ? wake : now + RETRY;
}

} // namespace pimbrel
