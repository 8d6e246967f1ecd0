/*
 * Builds one consistent view of the countdown from a single clock reading. The timer is asked for
 * seconds and fraction at the same `now`, and both tick counts come from that one fraction. The
 * alarm flag overrides the timer's state in the phase and alone enables the blink.
 */
#include "core/Snapshot.h"

#include "core/Geometry.h"
#include "core/next_wake.h"

#include <algorithm>
#include <cmath>

namespace pimbrel {

namespace {

// A fraction this close above a sixtieth still lights only the ticks below it.
constexpr double LIT_EPSILON = 1e-9;

int whole_sixtieths(double fraction)
{
    if (!std::isfinite(fraction))
        return 0;
    return static_cast<int>(std::clamp(fraction, 0.0, 1.0) * TICK_COUNT);
}

Phase phase_of(TimerState state, bool alarm)
{
    if (alarm)
        return Phase::Alarm;
    switch (state) {
    case TimerState::Running:
        return Phase::Running;
    case TimerState::Paused:
        return Phase::Paused;
    case TimerState::Idle:
    case TimerState::Finished:
        break;
    }
    return Phase::Idle;
}

} // namespace

int lit_ticks(double fraction)
{
    // NaN or infinity has no int value, so it must be caught before the cast below.
    if (!std::isfinite(fraction))
        return 0;
    // Rounds up where whole_sixtieths() rounds down: with 60 ticks, 0.51 gives 30.6, so 31 ticks
    // are lit but 30 sixtieths are whole.
    const double lit_raw = std::ceil(TICK_COUNT * fraction - LIT_EPSILON);
    return std::clamp(static_cast<int>(lit_raw), 0, TICK_COUNT);
}

Snapshot Snapshot::take(const TimerCore& core, bool alarm, double now)
{
    Snapshot shot;
    shot.now = now;
    shot.state = core.state();
    shot.phase = phase_of(shot.state, alarm);
    shot.seconds = core.display_seconds_at(now);
    shot.fraction = core.fraction_at(now);
    shot.lit_ticks = pimbrel::lit_ticks(shot.fraction);
    shot.whole_sixtieths = pimbrel::whole_sixtieths(shot.fraction);
    shot.set_minutes = core.set_minutes();
    shot.blink = alarm && even_phase(now, ALARM_BLINK_RATE);
    shot.colon_lit = !core.running() || even_phase(now, COLON_BLINK_RATE);
    return shot;
}

} // namespace pimbrel
