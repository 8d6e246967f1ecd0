// The tick comes only when something shown changes. Two sessions side by
// side on fake clocks: one ticks only when it asks to be woken, the other at
// every millisecond, which is where a steady tick may fall. At every
// millisecond both show the same.
#include "core/Session.h"
#include "core/next_wake.h"
#include "support/fake_clock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace pimbrel::test {
namespace {

// The timer counts whole milliseconds; readings of the fake clock carry
// rounding far below that.
constexpr double GRAIN = 1e-9;
// Both show their first tick a beat after they start, as the program does.
constexpr int FIRST_TICK_MS = 100;

// Everything the dial and the tray take from the session: the readout, the
// ring, the tray's arc and text, the blinks, the hint and the mute mark.
struct Shown
{
    long long seconds;
    int lit_ticks;
    int arc_steps;
    Phase phase;
    TimerState state;
    bool blink;
    bool colon_lit;
    int set_minutes;
    bool muted;
    std::string flash;

    bool operator==(const Shown&) const = default;
};

// A session on its own settings file, and when it asked to be woken next.
struct Dial
{
    Dial(const std::string& settings, double start) : clock(start)
    {
        spill(dir.path() / "timer_config.json", settings);
        session = std::make_unique<Session>(clock, (dir.path() / "timer_config.json").string());
        take(session->poll(start));
        wake_at = start + FIRST_TICK_MS / 1000.0;
    }

    // As the program does with every step that is shown: drawn at the
    // step's reading, and the next wake set from it.
    void take(const Change& change)
    {
        if (!change.shows)
            return;
        const Snapshot& shot = change.shot;
        shown = {shot.seconds,
                 shot.lit_ticks,
                 shot.arc_steps,
                 shot.phase,
                 shot.state,
                 shot.blink,
                 shot.colon_lit,
                 shot.set_minutes,
                 session->choices().muted,
                 session->flash_at(shot.now)};
        wake_at = session->next_wake(shot.now);
    }
    void tick() { take(session->poll(clock.now())); }

    ScratchDir dir;
    FakeClock clock;
    std::unique_ptr<Session> session;
    Shown shown; // as last drawn
    double wake_at;
};

using Act = std::function<Change(Session&, double)>;

struct Step
{
    int ms;
    Act act;
};

struct Scenario
{
    const char* name;
    int length_ms;
    std::vector<Step> steps;
};

Act command(Command which)
{
    return [which](Session& session, double now) { return session.execute(which, now); };
}

// Runs `scenario` on both sessions and checks at each millisecond. The
// clocks start on a whole second, which puts every change of the countdown
// exactly on a millisecond: the hardest case for a wake aimed at it.
void run(const Scenario& scenario)
{
    constexpr double start = 1000.0;
    SCOPED_TRACE(scenario.name);
    const std::string settings = R"({"minutes": 1, "muted": true})";
    Dial woken(settings, start);
    Dial steady(settings, start);
    size_t next_step = 0;
    for (int ms = 0; ms <= scenario.length_ms; ++ms) {
        const double now = start + ms / 1000.0;
        woken.clock.set(now);
        steady.clock.set(now);
        if (now >= woken.wake_at - GRAIN) {
            woken.tick();
            EXPECT_GT(woken.wake_at, now) << "at " << ms << " ms";
        }
        if (ms >= FIRST_TICK_MS)
            steady.tick();
        for (; next_step < scenario.steps.size() && scenario.steps[next_step].ms == ms; ++next_step) {
            woken.take(scenario.steps[next_step].act(*woken.session, now));
            steady.take(scenario.steps[next_step].act(*steady.session, now));
        }
        if (!(woken.shown == steady.shown)) {
            ADD_FAILURE() << "what is shown differs at " << ms << " ms";
            return;
        }
    }
    EXPECT_EQ(woken.wake_at, NEVER) << "nothing left to change, yet a tick is due";
}

TEST(WakeOnChange, ShowsAtEveryMillisecondWhatASteadyTickWould)
{
    const Act toggle = command(Command::StartPause);
    const Act reset = command(Command::Reset);
    const auto minutes = [](int value) {
        return [value](Session& session, double now) { return session.set_minutes(value, now); };
    };
    const Scenario scenarios[] = {
        {"start, pause, resume, alarm, reset",
         70000,
         {{500, toggle}, {20250, toggle}, {23777, toggle}, {65000, reset}}},
        {"alarm ended by start/pause", 64000, {{100, toggle}, {62345, toggle}}},
        {"minutes changed while running",
         17000,
         {{100, toggle},
          {10333, [](Session& session, double now) { return session.add_minutes(1, now); }},
          {12001, minutes(1)},
          {13000, toggle},
          {14999, toggle}}},
        {"hints and reminders",
         6000,
         {{100, [](Session& session, double now) { return session.show_reminder("CTRL+CLICK", now); }},
          {900, command(Command::Mute)},
          {2000, [](Session& session, double now) { return session.set_opacity(0.5, now); }},
          {2001, command(Command::OnTop)}}},
        {"typed digits",
         8000,
         {{100, minutes(1)}, {300, minutes(12)}, {2500, minutes(3)}, {3000, toggle}, {4400, toggle}}},
    };
    for (const Scenario& scenario : scenarios)
        run(scenario);
}

// As the real timer does: each tick comes when asked for, in whole
// milliseconds rounded up, a little late.
TEST(WakeOnChange, WakesOnlyForChangesAndNoticesTheDeadlineAtOnce)
{
    constexpr double LATE = 0.0002;
    Dial dial(R"({"minutes": 1, "muted": true})", 1000.0);
    const auto sleep_until_tick = [&dial] {
        const double now = dial.clock.now();
        ASSERT_NE(dial.wake_at, NEVER);
        dial.clock.set(now + std::ceil((dial.wake_at - now) * 1000.0 - 1e-6) / 1000.0 + LATE);
        dial.tick();
    };
    sleep_until_tick(); // the first tick
    dial.clock.set(1000.2503);
    dial.take(dial.session->execute(Command::StartPause, dial.clock.now()));
    const double deadline = dial.session->timer().deadline();
    int wakes = 0;
    while (!dial.session->alarm_active()) {
        sleep_until_tick();
        ++wakes;
    }
    EXPECT_LE(dial.clock.now() - deadline, 0.005) << "the alarm came late";
    // Per second the number and two colon phases, the arc with the number;
    // the tray's arc leaving its full circle just after the start, the START
    // flash's end.
    EXPECT_LE(wakes, 60 * 3 + 2);

    // Ended: after the STOP flash, nothing is due until the user acts.
    dial.take(dial.session->end_alarm(true, dial.clock.now()));
    sleep_until_tick();
    EXPECT_EQ(dial.session->flash_at(dial.clock.now()), "");
    EXPECT_EQ(dial.wake_at, NEVER);
}

} // namespace
} // namespace pimbrel::test
