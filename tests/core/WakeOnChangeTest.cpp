// The tick comes only when something shown changes: a session woken only
// when it asks shows at every millisecond what one ticked at every
// millisecond does.
#include "core/Session.h"
#include "core/next_wake.h"
#include "support/fake_clock.h"
#include "support/side_by_side.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pimbrel::test {
namespace {

// Everything the dial and the tray take from the session: the readout, the
// ring, the tray's arc and text, the blinks, the hint and the mute mark.
struct Shown
{
    long long seconds;
    int lit_ticks;
    int whole_sixtieths;
    Phase phase;
    TimerState state;
    bool blink;
    bool colon_lit;
    int set_minutes;
    bool muted;
    std::string flash;

    bool operator==(const Shown&) const = default;
};

using Act = std::function<Change(Session&, double)>;

// A session on its own settings file, and when it asked to be woken next.
struct Dial
{
    Dial(const std::string& settings, double start) : clock(start)
    {
        spill(dir.path() / "timer_config.json", settings);
        session = std::make_unique<Session>((dir.path() / "timer_config.json").string(), clock);
        take(session->poll(start));
        wake = start + FIRST_TICK_MS / 1000.0;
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
                 shot.whole_sixtieths,
                 shot.phase,
                 shot.state,
                 shot.blink,
                 shot.colon_lit,
                 shot.set_minutes,
                 session->choices().muted,
                 session->flash_at(shot.now)};
        wake = session->next_wake(shot.now);
    }
    void tick() { take(session->poll(clock.now())); }
    double wake_at() const { return wake; }
    void perform(const Act& act) { take(act(*session, clock.now())); }
    std::string difference(const Dial& other) const { return shown == other.shown ? "" : "what is shown differs"; }

    ScratchDir dir;
    FakeClock clock;
    std::unique_ptr<Session> session;
    Shown shown; // as last drawn
    double wake = NEVER;
};

Act command(Command which)
{
    return [which](Session& session, double now) { return session.execute(which, now); };
}

// The clocks start on a whole second, which puts every change of the
// countdown exactly on a millisecond: the hardest case for a wake aimed at it.
void run(const Scenario<Act>& scenario)
{
    const std::string settings = R"({"minutes": 1, "muted": true})";
    Dial woken(settings, 1000.0);
    Dial steady(settings, 1000.0);
    run_side_by_side(woken, steady, scenario);
}

TEST(WakeOnChange, ShowsAtEveryMillisecondWhatASteadyTickWould)
{
    const Act toggle = command(Command::StartPause);
    const Act reset = command(Command::Reset);
    const auto minutes = [](int value) {
        return [value](Session& session, double now) { return session.set_minutes(value, now); };
    };
    const Scenario<Act> scenarios[] = {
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
    for (const auto& scenario : scenarios)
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
        ASSERT_NE(dial.wake_at(), NEVER);
        dial.clock.set(now + std::ceil((dial.wake_at() - now) * 1000.0 - 1e-6) / 1000.0 + LATE);
        dial.tick();
    };
    sleep_until_tick(); // the first tick
    dial.clock.set(1000.2503);
    dial.perform([](Session& session, double now) { return session.execute(Command::StartPause, now); });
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
    dial.perform([](Session& session, double now) { return session.execute(Command::Press, now); });
    sleep_until_tick();
    EXPECT_EQ(dial.session->flash_at(dial.clock.now()), "");
    EXPECT_EQ(dial.wake_at(), NEVER);
}

} // namespace
} // namespace pimbrel::test
