// When the program must look again: each thing that changes on its own is
// caught at its moment, and nothing wakes an idle dial.
#include "core/next_wake.h"

#include <gtest/gtest.h>

namespace pimbrel {
namespace {

// A wake may come a few microseconds early, never late.
constexpr double EARLY_BY = 1e-4;

void expect_wake_at(const WakeState& state, double at)
{
    const double wake = next_wake(state);
    EXPECT_LE(wake, at);
    EXPECT_GT(wake, at - EARLY_BY);
    EXPECT_GT(wake, state.now);
}

TEST(NextWake, IdleOrPausedSleepsUntilTheFlashEnds)
{
    EXPECT_EQ(next_wake({.now = 1000.3}), NEVER);
    EXPECT_EQ(next_wake({.now = 1000.3, .deadline = 1005.0, .total = 300, .flash_until = 1000.3}), NEVER)
        << "a paused countdown with its flash just ended";
    expect_wake_at({.now = 1000.3, .total = 300, .flash_until = 1001.7}, 1001.7);
}

struct RunningCase
{
    const char* what;
    double now;
    double deadline;
    int total;
    double flash_until;
    double want;
};

TEST(NextWake, RunningWakesAtTheFirstChange)
{
    const RunningCase cases[] = {
        // 5 min running, 299.75 s left: the colon switches before the second drops.
        {"colon", 1000.25, 1300.0, 300, 0, 1000.5},
        // 299.3 s left at a colon boundary's far side: the second drops at 299 s left.
        {"second", 1000.6, 1299.9, 300, 0, 1000.9},
        // A set time of 90 s loses a sixtieth every 1.5 s: 88.6 s left, the
        // ring drops at 88.5 s, before the second does.
        {"ring", 1000.1, 1088.7, 90, 0, 1000.2},
        {"flash", 1000.1, 1300.0, 300, 1000.2, 1000.2},
        // 0.05 s left: the deadline comes before the colon.
        {"deadline", 1000.9, 1000.95, 60, 0, 1000.95},
    };
    for (const RunningCase& c : cases) {
        SCOPED_TRACE(c.what);
        expect_wake_at({c.now, true, c.deadline, c.total, false, c.flash_until}, c.want);
    }
}

TEST(NextWake, AlarmBlinksEveryPointFourSeconds)
{
    expect_wake_at({.now = 1000.1, .alarm = true}, 1000.4);
    expect_wake_at({.now = 1000.4, .alarm = true}, 1000.8);
}

TEST(NextWake, AWakeThatCameEarlyLooksAgainAMomentLater)
{
    // Just before the second drops (299.000004 s left): the change is still
    // ahead, so the wake is soon after now rather than at or before it.
    const WakeState state{.now = 1001.0 - 4e-6, .running = true, .deadline = 1300.0, .total = 300};
    const double wake = next_wake(state);
    EXPECT_GT(wake, state.now);
    EXPECT_LE(wake, state.now + 0.002);
}

} // namespace
} // namespace pimbrel
