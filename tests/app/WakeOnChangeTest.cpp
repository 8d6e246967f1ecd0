// Two controllers side by side on fake clocks: one ticks only when it asks
// to be woken, the other at every millisecond. At every millisecond both
// show the same dial and the same tray.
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

// The session's own test covers the countdown; this one, what the
// controller adds: typed keys, reminders and choices reach the dial and the
// tray, and each is followed by the tick it asks for.
TEST(WakeOnChange, TheControllerShowsAtEveryMillisecondWhatASteadyTickWould)
{
    const Scenario scenarios[] = {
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

} // namespace
} // namespace pimbrel::test
