// One reading of the clock gives every value shown: the phase, the seconds,
// the fraction and the blinks agree with each other and with that reading.
#include "core/Clock.h"
#include "core/Snapshot.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pimbrel {
namespace {

TEST(Snapshot, PhaseComesFromTheStateAndTheAlarm)
{
    struct Case
    {
        const char* name;
        void (*prepare)(TimerCore&, FakeClock&);
        bool alarm;
        TimerState state;
        Phase phase;
    };
    const std::vector<Case> cases{
        {"idle", [](TimerCore&, FakeClock&) {}, false, TimerState::Idle, Phase::Idle},
        {"running", [](TimerCore& c, FakeClock&) { c.start(); }, false, TimerState::Running, Phase::Running},
        {"paused",
         [](TimerCore& c, FakeClock& k) {
             c.start();
             k.advance(10);
             c.pause();
         },
         false, TimerState::Paused, Phase::Paused},
        {"finished, alarm up",
         [](TimerCore& c, FakeClock& k) {
             c.start();
             k.advance(61);
             c.poll();
         },
         true, TimerState::Finished, Phase::Alarm},
        {"finished, alarm over",
         [](TimerCore& c, FakeClock& k) {
             c.start();
             k.advance(61);
             c.poll();
         },
         false, TimerState::Finished, Phase::Idle},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        TimerCore core(clock, 1);
        c.prepare(core, clock);
        const Snapshot shot = Snapshot::take(core, c.alarm, clock.now());
        EXPECT_EQ(shot.state, c.state) << c.name;
        EXPECT_EQ(shot.phase, c.phase) << c.name;
        EXPECT_EQ(shot.set_minutes, 1) << c.name;
    }
}

TEST(Snapshot, EveryValueIsTakenAtTheGivenReadingNotTheClocks)
{
    FakeClock clock(1000.0);
    TimerCore core(clock, 5);
    core.start();         // runs out at 1300
    clock.advance(200.0); // the clock has moved on since the reading below

    // 1.75 s into the run: the readout and the fraction show that moment,
    // and the colon is in the dark half of its second.
    const Snapshot shot = Snapshot::take(core, false, 1001.75);
    EXPECT_DOUBLE_EQ(shot.now, 1001.75);
    EXPECT_EQ(shot.seconds, 299);
    EXPECT_DOUBLE_EQ(shot.fraction, 298.25 / 300.0);
    EXPECT_FALSE(shot.colon_lit);
    EXPECT_TRUE(Snapshot::take(core, false, 1001.0).colon_lit);
    EXPECT_EQ(Snapshot::take(core, false, 1299.9999995).seconds, 0) << "within a microsecond of the end";
}

// A tick of the ring goes out when its sixtieth has run out; the tray's arc
// steps down as soon as it starts to.
TEST(Snapshot, RingAndArcStepAtSixtieths)
{
    FakeClock clock(1000.0);
    TimerCore core(clock, 5);
    core.start(); // a sixtieth is 5 s
    const struct
    {
        double left;
        int lit;
        int arc;
    } cases[] = {{300, 60, 60}, {299.9, 60, 59}, {290, 58, 58}, {289.5, 58, 57}, {0.1, 1, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        const Snapshot shot = Snapshot::take(core, false, 1300.0 - c.left);
        EXPECT_EQ(shot.lit_ticks, c.lit) << c.left << " s left";
        EXPECT_EQ(shot.whole_sixtieths, c.arc) << c.left << " s left";
    }
    EXPECT_EQ(lit_ticks(std::nan("")), 0);
}

TEST(Snapshot, BlinksOnlyWhereTheyBelong)
{
    FakeClock clock(1000.0);
    TimerCore core(clock, 1);
    // Idle: the colon stays lit and nothing blinks, whatever the moment.
    for (const double now : {1000.0, 1000.5, 1000.4, 1000.8}) {
        const Snapshot idle = Snapshot::take(core, false, now);
        EXPECT_TRUE(idle.colon_lit) << now;
        EXPECT_FALSE(idle.blink) << now;
    }
    // The alarm's blink flips every 0.4 s.
    core.start();
    clock.advance(61);
    core.poll();
    EXPECT_TRUE(Snapshot::take(core, true, 1200.0).blink);
    EXPECT_FALSE(Snapshot::take(core, true, 1200.4).blink);
    EXPECT_TRUE(Snapshot::take(core, true, 1200.8).blink);
    EXPECT_FALSE(Snapshot::take(core, false, 1200.0).blink) << "no alarm, no blink";
}

} // namespace
} // namespace pimbrel
