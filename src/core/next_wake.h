#pragma once

#include <cmath>
#include <limits>

namespace pimbrel {

inline constexpr double NEVER = std::numeric_limits<double>::infinity();
inline constexpr double COLON_BLINK_RATE = 2.0; // the colon's dots switch every 0.5 s
inline constexpr double ALARM_BLINK_RATE = 2.5; // the alarm's phase flips every 0.4 s

// Whole part of `seconds * rate` is even: the lit half of a blink.
inline bool even_phase(double seconds, double rate) { return std::fmod(std::floor(seconds * rate), 2.0) == 0.0; }

// What decides when the program next has something to show or do. Times are
// readings of the program's clock, in seconds.
struct WakeState
{
    double now = 0;
    bool running = false; // counting down towards `deadline`
    double deadline = 0;
    int total = 0;          // seconds of the set time
    bool alarm = false;     // the alarm is up and blinking
    double flash_until = 0; // the flash text shows until then
};

// The earliest moment after `state.now` at which anything shown can change
// or the countdown must be noticed to end: the displayed second, the lit
// ticks of the ring and the tray's arc, the colon's and the alarm's blink,
// the flash text's end, the deadline. NEVER when nothing can change until
// the user acts.
double next_wake(const WakeState& state);

} // namespace pimbrel
