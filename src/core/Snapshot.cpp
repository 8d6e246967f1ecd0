#include "core/Snapshot.h"

#include "core/next_wake.h"

namespace pimbrel {

namespace {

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

Snapshot Snapshot::take(const TimerCore& core, bool alarm, double now)
{
    Snapshot shot;
    shot.now = now;
    shot.state = core.state();
    shot.phase = phase_of(shot.state, alarm);
    shot.alarm = alarm;
    shot.seconds = core.display_seconds_at(now);
    shot.fraction = core.fraction_at(now);
    shot.set_minutes = core.set_minutes();
    shot.blink = alarm && even_phase(now, ALARM_BLINK_RATE);
    shot.colon_lit = !core.running() || even_phase(now, COLON_BLINK_RATE);
    return shot;
}

} // namespace pimbrel
