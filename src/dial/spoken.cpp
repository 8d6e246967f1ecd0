/*
 * Words the dial's state for speech by joining small phrases. spoken_state() gives the phase and,
 * except for the alarm, the time; spoken_summary() adds sound and stacking; spoken_change()
 * collects the phrases whose fields differ between two states, so its result can be empty. The
 * texts end without a full stop.
 */
#include "dial/spoken.h"

#include <vector>

namespace pimbrel {

namespace {

std::string count(long long n, const char* unit) { return std::to_string(n) + " " + unit + (n == 1 ? "" : "s"); }

// "4 minutes 59 seconds", "5 minutes", "59 seconds", "0 seconds".
std::string duration(long long seconds)
{
    // Hours are not split off: 3600 seconds are spoken as "60 minutes".
    const long long minutes = seconds / 60;
    const long long rest = seconds % 60;
    if (minutes == 0)
        return count(rest, "second");
    if (rest == 0)
        return count(minutes, "minute");
    return count(minutes, "minute") + " " + count(rest, "second");
}

std::string spoken_sound(const DialState& state) { return state.muted ? "Sound off" : "Sound on"; }
std::string spoken_on_top(const DialState& state) { return state.on_top ? "Always on top" : "Not always on top"; }
std::string spoken_opacity(const DialState& state) { return std::to_string(state.opacity_percent) + " percent opaque"; }

std::string sentences(const std::vector<std::string>& parts)
{
    std::string text;
    // The separator goes before every part but the first, so a single part stands bare and no
    // parts give an empty string.
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ". ") + part;
    return text;
}

} // namespace

std::string spoken_state(const DialState& state)
{
    const long long seconds = state.display_seconds < 0 ? 0 : state.display_seconds;
    switch (state.phase) {
    case Phase::Running:
        return "Running, " + duration(seconds) + " left";
    case Phase::Paused:
        return "Paused, " + duration(seconds) + " left";
    case Phase::Alarm:
        return "Time is up";
    case Phase::Idle:
        break;
    }
    // Idle shows the set time, which is whole minutes: 0 is "0 minutes".
    return "Set to " + (seconds == 0 ? count(0, "minute") : duration(seconds));
}

std::string spoken_summary(const DialState& state)
{
    return sentences({spoken_state(state), spoken_sound(state), spoken_on_top(state)});
}

std::string spoken_change(const DialState& before, const DialState& after, Answer answer)
{
    std::vector<std::string> parts;
    // A new time counts as news only in Idle, so a running countdown going from 60 to 59 adds
    // nothing here.
    const bool new_time = after.phase == Phase::Idle && after.display_seconds != before.display_seconds;
    if (after.phase != before.phase || new_time)
        parts.push_back(spoken_state(after));
    if (after.muted != before.muted)
        parts.push_back(spoken_sound(after));
    if (after.on_top != before.on_top)
        parts.push_back(spoken_on_top(after));
    if (after.opacity_percent != before.opacity_percent)
        parts.push_back(spoken_opacity(after));
    // Comes after the comparisons, so the state is repeated only when they found nothing, and is
    // not spoken twice.
    if (parts.empty() && answer == Answer::Countdown)
        parts.push_back(spoken_state(after));
    if (parts.empty() && answer == Answer::Opacity)
        parts.push_back(spoken_opacity(after));
    return sentences(parts);
}

} // namespace pimbrel
