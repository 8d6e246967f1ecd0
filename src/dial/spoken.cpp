/*
 * Puts the dial's state into words and paces their announcement. spoken_state picks the sentence
 * by phase, and SpokenPacer::follow compares it with the last one kept, so its answer depends on
 * the earlier calls.
 */
#include "dial/spoken.h"

namespace pimbrel {

namespace {

std::string count(long long n, const char* unit) { return std::to_string(n) + " " + unit + (n == 1 ? "" : "s"); }

// "4 minutes 59 seconds", "5 minutes", "59 seconds", "0 seconds".
std::string duration(long long seconds)
{
    const long long minutes = seconds / 60;
    const long long rest = seconds % 60;
    if (minutes == 0)
        return count(rest, "second");
    if (rest == 0)
        return count(minutes, "minute");
    return count(minutes, "minute") + " " + count(rest, "second");
}

} // namespace

std::string spoken_state(const DialState& state)
{
    const long long seconds = state.display_seconds < 0 ? 0 : state.display_seconds;
    switch (state.phase) {
    case DialPhase::Running:
        return "Running, " + duration(seconds) + " left";
    case DialPhase::Paused:
        return "Paused, " + duration(seconds) + " left";
    case DialPhase::Alarm:
        return "Time is up";
    case DialPhase::Idle:
        break;
    }
    // Idle shows the set time, which is whole minutes: 0 is "0 minutes".
    return "Set to " + (seconds == 0 ? count(0, "minute") : duration(seconds));
}

bool SpokenPacer::follow(const DialState& state, double now)
{
    const bool phase_changed = !started_ || state.phase != phase_;
    // Must be worked out before phase_ is overwritten below. With a text announced at second 20, a
    // running countdown is next due at 30.
    const bool due = phase_changed || state.phase != DialPhase::Running || now - spoken_at_ >= RUNNING_INTERVAL;
    started_ = true;
    phase_ = state.phase;
    if (!due)
        return false;
    std::string text = spoken_state(state);
    // An unchanged text leaves spoken_at_ alone, so the interval counts from the last announced
    // change, not from the last call.
    if (text == description_)
        return false;
    description_ = std::move(text);
    spoken_at_ = now;
    return true;
}

} // namespace pimbrel
