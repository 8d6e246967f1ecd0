#pragma once

// Two copies of the program side by side on fake clocks: one ticks only when
// it asks to be woken, the other at every millisecond, which is where a
// steady tick may fall. At every millisecond both must show the same.
#include "core/next_wake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pimbrel::test {

// Both show their first tick a beat after they start, as the program does.
inline constexpr int FIRST_TICK_MS = 100;

// A scenario: what acts on both copies at which millisecond, in order.
template <class Act>
struct Scenario
{
    struct Step
    {
        int ms;
        Act act;
    };

    const char* name;
    int length_ms;
    std::vector<Step> steps;
};

// Runs `scenario` on both from their clocks' common start, and stops at the
// first millisecond they differ. `Side` has a FakeClock `clock`, `wake_at()`
// (when it asked to be woken), `tick()`, `perform(act)` and
// `difference(other)`, which says how the two differ, or is empty.
template <class Side, class Act>
void run_side_by_side(Side& woken, Side& steady, const Scenario<Act>& scenario)
{
    // The timer counts whole milliseconds; readings of the fake clock carry
    // rounding far below that.
    constexpr double GRAIN = 1e-9;
    SCOPED_TRACE(scenario.name);
    const double start = woken.clock.now();
    size_t next_step = 0;
    for (int ms = 0; ms <= scenario.length_ms; ++ms) {
        const double now = start + ms / 1000.0;
        woken.clock.set(now);
        steady.clock.set(now);
        if (now >= woken.wake_at() - GRAIN) {
            woken.tick();
            EXPECT_GT(woken.wake_at(), now) << "at " << ms << " ms";
        }
        if (ms >= FIRST_TICK_MS)
            steady.tick();
        for (; next_step < scenario.steps.size() && scenario.steps[next_step].ms == ms; ++next_step) {
            woken.perform(scenario.steps[next_step].act);
            steady.perform(scenario.steps[next_step].act);
        }
        const std::string difference = woken.difference(steady);
        if (!difference.empty()) {
            ADD_FAILURE() << "at " << ms << " ms: " << difference;
            return;
        }
    }
    EXPECT_EQ(woken.wake_at(), NEVER) << "nothing left to change, yet a tick is due";
}

} // namespace pimbrel::test
