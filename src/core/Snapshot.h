#pragma once

#include "core/TimerCore.h"

namespace pimbrel {

// The countdown as it is shown: the alarm outranks the timer's own state,
// and a finished countdown without one looks idle.
enum class Phase { Idle, Running, Paused, Alarm };

// What the program shows of the countdown at one reading of the clock. The
// dial, the tray and a screen reader all take it from here, so they cannot
// disagree about the second at a boundary.
struct Snapshot
{
    double now = 0.0; // the clock reading it was taken at
    TimerState state = TimerState::Idle;
    Phase phase = Phase::Idle; // Alarm while the alarm is up
    long long seconds = 0;     // the time left, rounded up to the second
    double fraction = 0.0;     // of the set time left, 0 to 1
    int lit_ticks = 0;         // of the dial's ring, from 12 o'clock on
    int whole_sixtieths = 0;   // of the set time left, at which the tray's arc is drawn again
    int set_minutes = DEFAULT_MINUTES;
    bool blink = false;    // the lit half of the alarm's blink
    bool colon_lit = true; // the colon's dots, which blink while running

    static Snapshot take(const TimerCore& core, bool alarm, double now);
};

// How many ticks of the ring show `fraction` of the time left: a tick stays
// lit until its whole sixtieth has run out.
int lit_ticks(double fraction);

} // namespace pimbrel
