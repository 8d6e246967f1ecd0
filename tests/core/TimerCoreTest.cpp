/*
 * Drives a countdown from a clock the tests move by hand, and checks its state, time left, readout
 * and fraction. The time left follows the clock at once, while the change to Finished waits for
 * poll(). One test walks through a whole run, a table crosses starting states with operations, and
 * the rest pin rounding, limits and the deadline. A core goes on reading the clock it was built
 * with, so the clock is declared first and outlives it.
 */
#include "core/TimerCore.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace pimbrel {
namespace {

TEST(TimerCore, WorkedExample)
{
    FakeClock clock(0.0);
    TimerCore core(clock, 5);
    EXPECT_EQ(core.state(), TimerState::Idle);
    EXPECT_DOUBLE_EQ(core.remaining_seconds(), 300.0);
    EXPECT_EQ(core.display_seconds(), 300);
    EXPECT_DOUBLE_EQ(core.fraction(), 1.0);

    // Five minutes from 1000.0 put the deadline at 1300.0. At 1000.02 there are 299.98 s left,
    // shown rounded up as 300; at 1100.5 there are 199.5 left, shown as 200, and 199.5 / 300 gives
    // the fraction 0.665.
    clock.set(1000.0);
    EXPECT_TRUE(core.toggle());
    EXPECT_TRUE(core.running());

    clock.set(1000.02);
    EXPECT_NEAR(core.remaining_seconds(), 299.98, 1e-9);
    EXPECT_EQ(core.display_seconds(), 300);
    EXPECT_NEAR(core.fraction(), 0.99993, 1e-5);

    clock.set(1100.5);
    EXPECT_TRUE(core.toggle());
    EXPECT_EQ(core.state(), TimerState::Paused);
    EXPECT_DOUBLE_EQ(core.remaining_seconds(), 199.5);
    EXPECT_EQ(core.display_seconds(), 200);
    EXPECT_DOUBLE_EQ(core.fraction(), 0.665);

    // A pause holds the time left however long it lasts.
    clock.set(2000.0);
    EXPECT_DOUBLE_EQ(core.remaining_seconds(), 199.5);
    EXPECT_TRUE(core.toggle());
    EXPECT_EQ(core.state(), TimerState::Running);

    // Resuming at 2000.0 with 199.5 s left moves the deadline to 2199.5, so the two polls fall
    // just before and just after it.
    clock.set(2199.4);
    EXPECT_FALSE(core.poll());
    EXPECT_EQ(core.state(), TimerState::Running);
    clock.set(2199.55);
    EXPECT_TRUE(core.poll());
    EXPECT_EQ(core.state(), TimerState::Finished);
    EXPECT_DOUBLE_EQ(core.remaining_seconds(), 0.0);
    EXPECT_DOUBLE_EQ(core.fraction(), 0.0);
    clock.set(2199.65);
    // The finish is reported by one poll and this later one returns false, so a caller acting on
    // true acts once per run.
    EXPECT_FALSE(core.poll());

    EXPECT_FALSE(core.toggle());
    EXPECT_EQ(core.state(), TimerState::Finished);

    core.reset();
    EXPECT_EQ(core.state(), TimerState::Idle);
    EXPECT_DOUBLE_EQ(core.remaining_seconds(), 300.0);
    EXPECT_EQ(core.set_minutes(), 5);
    EXPECT_TRUE(core.toggle());
    EXPECT_DOUBLE_EQ(core.remaining_seconds(), 300.0);
}

// Every state and operation of the transition table. All setups use 5
// minutes; the running one has 240 s left, the overdue one has run past its
// deadline without being polled.
enum class From { Idle, Empty, Running, Overdue, Paused, PausedAtZero, Finished };
// Apply7 and AdjustUp2 both end at 7 minutes from the starting 5, hence 420 s in their rows.
enum class Op { Start, Pause, Toggle, Reset, Apply7, AdjustUp2, Poll };

// left and left_later together tell a running deadline from a stopped one: 240 then 230 means it
// runs, 240 twice that the time is held. Rows that end at 5 minutes leave out the last field.
struct Transition
{
    std::string name;
    From from;
    Op op;
    std::optional<bool> result; // nothing for operations without a result
    std::string state;
    double left;       // right after the operation
    double left_later; // ten seconds later: shows whether a deadline runs, and which
    int minutes = 5;
};

void PrintTo(const Transition& t, std::ostream* out) { *out << t.name; }

// Reaches the starting state through public calls, and expects a core of 5 minutes that is still
// idle.
void prepare(TimerCore& core, FakeClock& clock, From from)
{
    switch (from) {
    case From::Idle:
        break;
    case From::Empty:
        core.apply_minutes(0);
        break;
    case From::Running:
        core.toggle();
        clock.advance(60.0);
        break;
    // Ends 100 s past the deadline, yet still Running, since nothing has polled.
    case From::Overdue:
        core.toggle();
        clock.advance(400.0);
        break;
    case From::Paused:
        core.toggle();
        clock.advance(60.0);
        core.toggle();
        // The extra 500 s would use up the 240 left if the pause did not hold them.
        clock.advance(500.0);
        break;
    case From::PausedAtZero:
        core.toggle();
        clock.advance(400.0);
        // Pausing 100 s too late keeps zero, not -100, and leaves the state Paused, not Finished.
        core.pause();
        break;
    case From::Finished:
        core.toggle();
        clock.advance(400.0);
        core.poll();
        break;
    }
}

// Operations without a result give nullopt, which compares equal to a row's nullopt, so one
// assertion serves both sorts.
std::optional<bool> perform(TimerCore& core, Op op)
{
    switch (op) {
    case Op::Start:
        return core.start();
    case Op::Pause:
        core.pause();
        return std::nullopt;
    case Op::Toggle:
        return core.toggle();
    case Op::Reset:
        core.reset();
        return std::nullopt;
    case Op::Apply7:
        core.apply_minutes(7);
        return std::nullopt;
    case Op::AdjustUp2:
        core.adjust_minutes(2);
        return std::nullopt;
    case Op::Poll:
        return core.poll();
    }
    // Reached just for a value outside the enumerators, which would otherwise run off the end of a
    // function that must return something.
    return std::nullopt;
}

class TimerTransition : public testing::TestWithParam<Transition>
{};

TEST_P(TimerTransition, MatchesTable)
{
    const Transition& t = GetParam();
    FakeClock clock(1000.0);
    TimerCore core(clock, 5);
    prepare(core, clock, t.from);

    EXPECT_EQ(perform(core, t.op), t.result);
    EXPECT_EQ(state_name(core.state()), t.state);
    EXPECT_EQ(core.running(), t.state == "running");
    EXPECT_DOUBLE_EQ(core.remaining_seconds(), t.left);
    EXPECT_EQ(core.set_minutes(), t.minutes);
    // The full span follows the set minutes and not the time left, so a pause or a finish leaves
    // it at 300.
    EXPECT_EQ(core.total(), t.minutes * 60);
    clock.advance(10.0);
    EXPECT_DOUBLE_EQ(core.remaining_seconds(), t.left_later);
}

// In the rows with a result, true goes with a change of state and false with none, so
// ToggleRunning gives true for pausing while StartRunningKeepsDeadline gives false. That row also
// guards the deadline: a restart would show 300 and 290 in place of 240 and 230.
const Transition TRANSITIONS[] = {
    {"StartIdle", From::Idle, Op::Start, true, "running", 300, 290},
    {"StartEmpty", From::Empty, Op::Start, false, "idle", 0, 0, 0},
    {"StartRunningKeepsDeadline", From::Running, Op::Start, false, "running", 240, 230},
    {"StartPaused", From::Paused, Op::Start, true, "running", 240, 230},
    {"StartPausedAtZero", From::PausedAtZero, Op::Start, false, "paused", 0, 0},
    {"StartFinished", From::Finished, Op::Start, false, "finished", 0, 0},

    {"PauseIdle", From::Idle, Op::Pause, std::nullopt, "idle", 300, 300},
    {"PauseRunning", From::Running, Op::Pause, std::nullopt, "paused", 240, 240},
    {"PauseOverdueStoresZero", From::Overdue, Op::Pause, std::nullopt, "paused", 0, 0},
    {"PausePaused", From::Paused, Op::Pause, std::nullopt, "paused", 240, 240},
    {"PauseFinished", From::Finished, Op::Pause, std::nullopt, "finished", 0, 0},

    {"ToggleIdle", From::Idle, Op::Toggle, true, "running", 300, 290},
    {"ToggleEmpty", From::Empty, Op::Toggle, false, "idle", 0, 0, 0},
    {"ToggleRunning", From::Running, Op::Toggle, true, "paused", 240, 240},
    {"TogglePaused", From::Paused, Op::Toggle, true, "running", 240, 230},
    {"TogglePausedAtZero", From::PausedAtZero, Op::Toggle, false, "paused", 0, 0},
    {"ToggleFinished", From::Finished, Op::Toggle, false, "finished", 0, 0},

    {"ResetIdle", From::Idle, Op::Reset, std::nullopt, "idle", 300, 300},
    {"ResetRunning", From::Running, Op::Reset, std::nullopt, "idle", 300, 300},
    {"ResetPaused", From::Paused, Op::Reset, std::nullopt, "idle", 300, 300},
    {"ResetPausedAtZero", From::PausedAtZero, Op::Reset, std::nullopt, "idle", 300, 300},
    {"ResetFinished", From::Finished, Op::Reset, std::nullopt, "idle", 300, 300},

    {"ApplyIdle", From::Idle, Op::Apply7, std::nullopt, "idle", 420, 420, 7},
    {"ApplyRunning", From::Running, Op::Apply7, std::nullopt, "idle", 420, 420, 7},
    {"ApplyOverdue", From::Overdue, Op::Apply7, std::nullopt, "idle", 420, 420, 7},
    {"ApplyPaused", From::Paused, Op::Apply7, std::nullopt, "idle", 420, 420, 7},
    {"ApplyFinished", From::Finished, Op::Apply7, std::nullopt, "idle", 420, 420, 7},
    {"AdjustRunning", From::Running, Op::AdjustUp2, std::nullopt, "idle", 420, 420, 7},
    {"AdjustFinished", From::Finished, Op::AdjustUp2, std::nullopt, "idle", 420, 420, 7},

    {"PollIdle", From::Idle, Op::Poll, false, "idle", 300, 300},
    {"PollRunning", From::Running, Op::Poll, false, "running", 240, 230},
    {"PollOverdue", From::Overdue, Op::Poll, true, "finished", 0, 0},
    {"PollPaused", From::Paused, Op::Poll, false, "paused", 240, 240},
    {"PollPausedAtZero", From::PausedAtZero, Op::Poll, false, "paused", 0, 0},
    {"PollFinished", From::Finished, Op::Poll, false, "finished", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(AllStates, TimerTransition, testing::ValuesIn(TRANSITIONS),
                         [](const testing::TestParamInfo<Transition>& info) { return info.param.name; });

// The readout rounds up, but an excess of up to a microsecond is dropped: 299.000002 shows 300,
// 299.0000005 shows 299, and exactly 0.000001 shows 0.
TEST(TimerCore, DisplaySecondsRoundsUpBeyondOneMicrosecond)
{
    struct Case
    {
        double left;
        long long shown;
    };
    const Case cases[] = {
        {300.0, 300},  {299.98, 300}, {299.0, 299},   {299.0000005, 299}, {299.000002, 300}, {0.5, 1},
        {0.000002, 1}, {0.000001, 0}, {0.0000005, 0}, {0.0, 0},           {-5.0, 0}, // past the deadline, not yet
                                                                                     // polled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // A deadline at 0.0 makes the time left exactly the negated clock reading.
        FakeClock clock(-300.0);
        TimerCore core(clock, 5);
        ASSERT_TRUE(core.start());
        // With a deadline such as 1300.0 the subtraction would round 0.000001 to a neighbouring
        // value, and the case at the very limit could go either way.
        clock.set(-c.left);
        EXPECT_EQ(core.display_seconds(), c.shown);
        EXPECT_DOUBLE_EQ(core.remaining_seconds(), std::max(c.left, 0.0));
    }
}

// Fractions are cut and not rounded, so 98.999 gives 98, and the result stays within 0 to 99. The
// huge, infinite and NaN inputs matter because converting them straight to int is undefined
// behaviour; NaN is expected to give 0.
TEST(TimerCore, ClampTruncatesThenLimits)
{
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct Case
    {
        double given;
        int minutes;
    };
    const Case cases[] = {
        {7.9, 7},     {-0.5, 0},   {150, 99},   {-3, 0},   {0, 0},    {99, 99},          {99.99, 99},
        {98.999, 98}, {1e300, 99}, {-1e300, 0}, {INF, 99}, {-INF, 0}, {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(TimerCore::clamp(c.given), c.minutes);

        FakeClock clock;
        const TimerCore built(clock, c.given);
        EXPECT_EQ(built.set_minutes(), c.minutes);
        EXPECT_EQ(built.total(), c.minutes * 60);
        EXPECT_EQ(built.display_seconds(), c.minutes * 60);
        // For zero minutes a plain division would be 0 / 0, so the fraction is pinned at 0.0.
        EXPECT_DOUBLE_EQ(built.fraction(), c.minutes > 0 ? 1.0 : 0.0);

        TimerCore applied(clock, 5);
        applied.apply_minutes(c.given);
        EXPECT_EQ(applied.set_minutes(), c.minutes);
        EXPECT_EQ(applied.total(), c.minutes * 60);
    }
}

TEST(TimerCore, AdjustStaysInRangeAndAlwaysStops)
{
    struct Case
    {
        int from;
        int delta;
        int minutes;
    };
    // 5 + INT_MAX does not fit in an int, so the sum must be limited without overflowing. {99, 1}
    // leaves the minutes unchanged, and the running timer must still end up Idle.
    const Case cases[] = {
        {95, 10, 99}, {3, -10, 0}, {99, 1, 99}, {0, -1, 0}, {5, INT_MAX, 99}, {5, INT_MIN, 0}, {20, -7, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.delta);
        FakeClock clock;
        TimerCore core(clock, c.from);
        core.start();
        clock.advance(30.0);
        core.adjust_minutes(c.delta);
        EXPECT_EQ(core.state(), TimerState::Idle);
        EXPECT_EQ(core.set_minutes(), c.minutes);
        EXPECT_DOUBLE_EQ(core.remaining_seconds(), c.minutes * 60.0);
        // The dropped run's deadline must not surface as a finish.
        clock.advance(1e6);
        EXPECT_FALSE(core.poll());
    }
}

TEST(TimerCore, EmptySpanNeverStarts)
{
    FakeClock clock;
    TimerCore core(clock, 0);
    EXPECT_EQ(core.total(), 0);
    EXPECT_EQ(core.display_seconds(), 0);
    EXPECT_DOUBLE_EQ(core.fraction(), 0.0);
    EXPECT_FALSE(core.start());
    EXPECT_FALSE(core.toggle());
    EXPECT_EQ(core.state(), TimerState::Idle);
    // Zero seconds left must not count as a finish when no run was started.
    EXPECT_FALSE(core.poll());
}

TEST(TimerCore, OnlyARunningCountdownFinishes)
{
    FakeClock clock;
    TimerCore idle(clock, 1);
    TimerCore paused(clock, 1);
    paused.toggle();
    // Uses up half of the minute, so 30 s must remain however far the shared clock moves on.
    clock.advance(30.0);
    paused.toggle();

    clock.advance(1e9);
    EXPECT_FALSE(idle.poll());
    EXPECT_FALSE(paused.poll());
    EXPECT_EQ(idle.state(), TimerState::Idle);
    EXPECT_EQ(paused.state(), TimerState::Paused);
    EXPECT_DOUBLE_EQ(paused.remaining_seconds(), 30.0);
}

TEST(TimerCore, TimeLeftFollowsTheClockNotThePolls)
{
    FakeClock clock(1000.0);
    TimerCore core(clock, 2);
    core.start();
    for (int i = 0; i < 50; ++i) {
        clock.advance(0.1);
        EXPECT_FALSE(core.poll());
    }
    // 50 steps of 0.1 s take 5 s off 120. The sum of the steps carries rounding error, hence the
    // tolerance.
    EXPECT_NEAR(core.remaining_seconds(), 115.0, 1e-9);
    // Exactly the deadline: the readout is already 0 before the poll, and reaching the deadline
    // without passing it is enough to finish.
    clock.set(1120.0);
    EXPECT_EQ(core.display_seconds(), 0);
    EXPECT_DOUBLE_EQ(core.fraction(), 0.0);
    EXPECT_TRUE(core.poll());
}

} // namespace
} // namespace pimbrel
