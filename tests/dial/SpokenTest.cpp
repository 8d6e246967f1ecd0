// The dial's state in words, and what a screen reader hears of a change.
#include "dial/spoken.h"

#include <gtest/gtest.h>

#include <string>

namespace pimbrel {
namespace {

// Only the phase and the seconds are set here. The other fields keep DialState's defaults, and the
// expected words below build on them: an idle state from here is unmuted, not on top and 100
// percent opaque.
DialState at(Phase phase, long long seconds)
{
    DialState state;
    state.phase = phase;
    state.display_seconds = seconds;
    return state;
}

struct SpokenCase
{
    Phase phase;
    long long seconds;
    const char* words;
};

TEST(SpokenState, SaysThePhaseAndTheTimeLeft)
{
    // The rows probe the points where the wording changes. 299 is 4 x 60 + 59, so both parts are
    // spoken; 300 leaves no seconds and 59 no minutes, so the zero part is dropped; 61 takes the
    // singular twice. Minutes do not roll over into hours: 5940 is 99 x 60. An idle dial speaks of
    // minutes alone, and a negative count reads as 0.
    const SpokenCase cases[] = {
        {Phase::Running, 299, "Running, 4 minutes 59 seconds left"},
        {Phase::Running, 300, "Running, 5 minutes left"},
        {Phase::Running, 61, "Running, 1 minute 1 second left"},
        {Phase::Running, 59, "Running, 59 seconds left"},
        {Phase::Running, 1, "Running, 1 second left"},
        {Phase::Running, 0, "Running, 0 seconds left"},
        {Phase::Paused, 150, "Paused, 2 minutes 30 seconds left"},
        {Phase::Paused, 5940, "Paused, 99 minutes left"},
        {Phase::Alarm, 0, "Time is up"},
        {Phase::Idle, 300, "Set to 5 minutes"},
        {Phase::Idle, 60, "Set to 1 minute"},
        {Phase::Idle, 0, "Set to 0 minutes"},
        {Phase::Idle, -3, "Set to 0 minutes"},
    };
    for (const SpokenCase& c : cases)
        EXPECT_EQ(spoken_state(at(c.phase, c.seconds)), c.words) << c.seconds << " s";
}

TEST(SpokenSummary, SaysTheStateThenTheSoundAndTheStacking)
{
    // 288 is 4 x 60 + 48. The two flags hold opposite values in both rounds, so a summary that
    // mixed up muted and on_top would fail.
    DialState state = at(Phase::Running, 288);
    state.on_top = true;
    EXPECT_EQ(spoken_summary(state), "Running, 4 minutes 48 seconds left. Sound on. Always on top");
    state.muted = true;
    state.on_top = false;
    EXPECT_EQ(spoken_summary(state), "Running, 4 minutes 48 seconds left. Sound off. Not always on top");
}

struct ChangeCase
{
    const char* what;
    DialState before;
    DialState after;
    // What to say when the change itself gives no sentence: two equal idle states still yield the
    // set time for Countdown and the opacity for Opacity. With None they would be silent, yet the
    // alarm speaks even then.
    Answer answer;
    const char* said;
};

// The state comes in by value, so the shared idle and running states stay as they are. A lambda
// converts to this plain function pointer only if it captures nothing.
DialState with(DialState state, void (*edit)(DialState&))
{
    edit(state);
    return state;
}

TEST(SpokenChange, SaysWhatChangedAndNothingForASecondGoneBy)
{
    const DialState idle = at(Phase::Idle, 300);
    const DialState running = at(Phase::Running, 299);
    // Where the countdown and the sound both change, the countdown's sentence comes first.
    const ChangeCase cases[] = {
        {"start", idle, running, Answer::Countdown, "Running, 4 minutes 59 seconds left"},
        {"a second of the countdown", running, at(Phase::Running, 298), Answer::None, ""},
        {"pause", running, at(Phase::Paused, 298), Answer::Countdown, "Paused, 4 minutes 58 seconds left"},
        {"reset", running, idle, Answer::Countdown, "Set to 5 minutes"},
        {"the alarm, unasked", at(Phase::Running, 1), at(Phase::Alarm, 0), Answer::None, "Time is up"},
        {"a new set time", idle, at(Phase::Idle, 360), Answer::Countdown, "Set to 6 minutes"},
        // Reset when idle, or an arrow at the end of the range, still answers.
        {"the same set time", idle, idle, Answer::Countdown, "Set to 5 minutes"},
        {"mute", idle, with(idle, [](DialState& s) { s.muted = true; }), Answer::Countdown, "Sound off"},
        {"sound", with(idle, [](DialState& s) { s.muted = true; }), idle, Answer::Countdown, "Sound on"},
        {"on top", idle, with(idle, [](DialState& s) { s.on_top = true; }), Answer::Countdown, "Always on top"},
        {"not on top", with(idle, [](DialState& s) { s.on_top = true; }), idle, Answer::Countdown, "Not always on top"},
        {"opacity", idle, with(idle, [](DialState& s) { s.opacity_percent = 95; }), Answer::Opacity,
         "95 percent opaque"},
        {"opacity at its bound", idle, idle, Answer::Opacity, "100 percent opaque"},
        {"mute while running", running, with(running, [](DialState& s) { s.muted = true; }), Answer::Countdown,
         "Sound off"},
        {"two at once", running, with(idle, [](DialState& s) { s.muted = true; }), Answer::Countdown,
         "Set to 5 minutes. Sound off"},
        {"a hover or a hint", idle, with(idle, [](DialState& s) { s.hint = "CTRL+CLICK"; }), Answer::None, ""},
    };
    for (const ChangeCase& c : cases)
        EXPECT_EQ(spoken_change(c.before, c.after, c.answer), c.said) << c.what;
}

} // namespace
} // namespace pimbrel
