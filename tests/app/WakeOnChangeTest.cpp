// Two controllers side by side on fake clocks: one ticks only when it asks
// to be woken, the other at every millisecond. At every millisecond both
// show the same dial and the same tray.
#include "support/test_files.h"

#include "support/test_ui.h"
#include "core/next_wake.h"
#include "dial/DialCanvas.h"
#include "dial/DialWindow.h"
#include "tray/TrayIcon.h"
#include "support/fake_clock.h"
#include "support/side_by_side.h"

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

using Act = std::function<void(TestUi&)>;

struct Controller
{
    Controller(const std::string& settings, double start) : clock(start)
    {
        spill(dir.path() / "timer_config.json", settings);
        ui = std::make_unique<TestUi>((dir.path() / "timer_config.json").string(), clock);
    }
    ~Controller()
    {
        ui.reset();
        process_events();
    }

    double wake_at() const { return ui->next_tick_at(); }
    void tick() { ui->tick(); }
    void perform(const Act& act) { act(*ui); }
    std::string difference(const Controller& other) const
    {
        const QString tooltip = ui->tray()->icon()->toolTip();
        const QString other_tooltip = other.ui->tray()->icon()->toolTip();
        if (ui->window()->canvas()->painted() == other.ui->window()->canvas()->painted() && tooltip == other_tooltip
            && ui->tray()->last_key() == other.ui->tray()->last_key())
            return {};
        return "the dial or the tray differs: woken " + tooltip.toStdString() + ", steady "
            + other_tooltip.toStdString();
    }

    ScratchDir dir;
    FakeClock clock;
    std::unique_ptr<TestUi> ui;
};

void toggle(TestUi& ui) { ui.action_toggle(); }

Act type(char digit)
{
    return [digit](TestUi& ui) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QChar(digit)));
        QCoreApplication::sendEvent(ui.window(), &event);
    };
}

void run(const Scenario<Act>& scenario)
{
    const std::string settings = R"({"minutes": 1, "muted": true})";
    Controller woken(settings, 1000.0);
    Controller steady(settings, 1000.0);
    run_side_by_side(woken, steady, scenario);
}

// The session's own test covers the countdown; this one, what the
// controller adds: typed keys, reminders and choices reach the dial and the
// tray, and each is followed by the tick it asks for.
TEST(WakeOnChange, TheControllerShowsAtEveryMillisecondWhatASteadyTickWould)
{
    const Scenario<Act> scenarios[] = {
        {"hints and reminders",
         6000,
         {{100, [](TestUi& ui) { ui.show_reminder("CTRL+CLICK"); }},
          {900, [](TestUi& ui) { ui.action_mute(); }},
          {2000, [](TestUi& ui) { ui.set_opacity(0.5); }},
          {2001, [](TestUi& ui) { ui.action_topmost(); }}}},
        {"typed digits", 8000, {{100, type('1')}, {300, type('2')}, {2500, type('3')}, {3000, toggle}, {4400, toggle}}},
    };
    for (const auto& scenario : scenarios)
        run(scenario);
}

} // namespace
} // namespace pimbrel::test
