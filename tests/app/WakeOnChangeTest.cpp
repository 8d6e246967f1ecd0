// The tick comes only when something shown changes. Two controllers side by
// side on fake clocks: one ticks only when it asks to be woken, the other at
// every millisecond, which is where a steady tick may fall. At every
// millisecond both show the same dial and the same tray.
#include "support/test_files.h"

#include "app/PimbrelUI.h"
#include "core/next_wake.h"
#include "dial/DialCanvas.h"
#include "dial/DialWindow.h"
#include "tray/TrayIcon.h"
#include "support/fake_clock.h"

#include <QKeyEvent>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pimbrel::test {
namespace {

// The timer counts whole milliseconds; readings of the fake clock carry
// rounding far below that.
constexpr double GRAIN = 1e-9;
// Both fill in the tray with their first tick, a beat after they start.
constexpr int FIRST_TICK_MS = 100;

struct Controller
{
    Controller(const std::string& settings, double start) : clock(start)
    {
        spill(dir.path() / "timer_config.json", settings);
        ui = std::make_unique<PimbrelUI>((dir.path() / "timer_config.json").string(), clock);
    }
    ~Controller()
    {
        ui.reset();
        process_events();
    }

    DisplayList dial() const { return ui->window()->canvas()->painted(); }
    QString tooltip() const { return ui->tray()->icon()->toolTip(); }

    ScratchDir dir;
    FakeClock clock;
    std::unique_ptr<PimbrelUI> ui;
};

struct Step
{
    int ms;
    std::function<void(PimbrelUI&)> act;
};

struct Scenario
{
    const char* name;
    int length_ms;
    std::vector<Step> steps;
};

void toggle(PimbrelUI& ui) { ui.action_toggle(); }
void reset(PimbrelUI& ui) { ui.action_reset(); }

std::function<void(PimbrelUI&)> type(char digit)
{
    return [digit](PimbrelUI& ui) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QChar(digit)));
        QCoreApplication::sendEvent(ui.window(), &event);
    };
}

// Runs `scenario` on both controllers and checks at each millisecond. The
// clocks start on a whole second, which puts every change of the countdown
// exactly on a millisecond: the hardest case for a wake aimed at it.
void run(const Scenario& scenario)
{
    constexpr double start = 1000.0;
    SCOPED_TRACE(scenario.name);
    const std::string settings = R"({"minutes": 1, "muted": true})";
    Controller woken(settings, start);
    Controller steady(settings, start);
    size_t next_step = 0;
    for (int ms = 0; ms <= scenario.length_ms; ++ms) {
        const double now = start + ms / 1000.0;
        woken.clock.set(now);
        steady.clock.set(now);
        if (now >= woken.ui->next_tick_at() - GRAIN) {
            woken.ui->tick();
            EXPECT_GT(woken.ui->next_tick_at(), now) << "at " << ms << " ms";
        }
        if (ms >= FIRST_TICK_MS)
            steady.ui->tick();
        for (; next_step < scenario.steps.size() && scenario.steps[next_step].ms == ms; ++next_step) {
            scenario.steps[next_step].act(*woken.ui);
            scenario.steps[next_step].act(*steady.ui);
        }

        const bool same = woken.dial() == steady.dial() && woken.tooltip() == steady.tooltip()
            && woken.ui->tray()->last_key() == steady.ui->tray()->last_key();
        if (!same) {
            ADD_FAILURE() << "the dial or the tray differs at " << ms << " ms: woken " << woken.tooltip().toStdString()
                          << ", steady " << steady.tooltip().toStdString();
            return;
        }
    }
    EXPECT_EQ(woken.ui->next_tick_at(), NEVER) << "nothing left to change, yet a tick is due";
}

TEST(WakeOnChange, ShowsAtEveryMillisecondWhatASteadyTickWould)
{
    const Scenario scenarios[] = {
        {"start, pause, resume, alarm, reset",
         70000,
         {{500, toggle}, {20250, toggle}, {23777, toggle}, {65000, reset}}},
        {"alarm ended by start/pause", 64000, {{100, toggle}, {62345, toggle}}},
        {"minutes changed while running",
         17000,
         {{100, toggle},
          {10333, [](PimbrelUI& ui) { ui.add_minutes(1); }},
          {12001, [](PimbrelUI& ui) { ui.set_minutes(1); }},
          {13000, toggle},
          {14999, toggle}}},
        {"hints and reminders",
         6000,
         {{100, [](PimbrelUI& ui) { ui.show_reminder("CTRL+CLICK"); }},
          {900, [](PimbrelUI& ui) { ui.action_mute(); }},
          {2000, [](PimbrelUI& ui) { ui.set_opacity(0.5); }},
          {2001, [](PimbrelUI& ui) { ui.action_topmost(); }}}},
        {"typed digits", 8000, {{100, type('1')}, {300, type('2')}, {2500, type('3')}, {3000, toggle}, {4400, toggle}}},
    };
    for (const Scenario& scenario : scenarios)
        run(scenario);
}

// As the real timer does: each tick comes when asked for, in whole
// milliseconds rounded up, a little late.
TEST(WakeOnChange, WakesOnlyForChangesAndNoticesTheDeadlineAtOnce)
{
    constexpr double LATE = 0.0002;
    Controller dial(R"({"minutes": 1, "muted": true})", 1000.0);
    const auto sleep_until_tick = [&dial] {
        const double now = dial.clock.now();
        const double due = dial.ui->next_tick_at();
        ASSERT_NE(due, NEVER);
        dial.clock.set(now + std::ceil((due - now) * 1000.0 - 1e-6) / 1000.0 + LATE);
        dial.ui->tick();
    };
    sleep_until_tick(); // the first tick
    dial.clock.set(1000.2503);
    dial.ui->action_toggle();
    const double deadline = dial.ui->timer().deadline();
    int wakes = 0;
    while (!dial.ui->alarm_active()) {
        sleep_until_tick();
        ++wakes;
    }
    EXPECT_LE(dial.clock.now() - deadline, 0.005) << "the alarm came late";
    // Per second the number and two colon phases, the arc with the number;
    // the tray's arc leaving its full circle just after the start, the START
    // flash's end.
    EXPECT_LE(wakes, 60 * 3 + 2);

    // Ended: after the STOP flash, nothing is due until the user acts.
    dial.ui->end_alarm(true);
    sleep_until_tick();
    EXPECT_EQ(dial.ui->flash_text(), "");
    EXPECT_EQ(dial.ui->next_tick_at(), NEVER);
}

} // namespace
} // namespace pimbrel::test
