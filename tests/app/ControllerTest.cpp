// The controller's spine: start-up from the settings file, the tick, post
// and quitting.
#include "support/ui_fixture.h"

#include "alarm/FakeSound.h"
#include "core/ThreadOwner.h"
#include "dial/DialWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <stdexcept>

#include <cmath>
#include <chrono>
#include <functional>
#include <string>
#include <memory>
#include <vector>

namespace pimbrel::test {
namespace {

using ControllerTest = UiFixture;

TEST_F(ControllerTest, StartsWithTheStoredChoicesOnTheWindow)
{
    for (const bool on_top : {true, false}) {
        start(std::string(R"({"opacity": 0.5, "topmost": )") + (on_top ? "true}" : "false}"));
        EXPECT_EQ(ui_->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on_top);
        EXPECT_NEAR(ui_->window()->windowOpacity(), 0.5, ALPHA_STEP);
        stop();
    }
}

TEST_F(ControllerTest, HelpIsInTheUsersLanguageUntilOneIsChosen)
{
    start(R"({"help_lang": "de"})");
    EXPECT_TRUE(ui_->help_lang() == "ko" || ui_->help_lang() == "en") << ui_->help_lang();
    ui_->set_help_lang("en");
    EXPECT_EQ(ui_->help_lang(), "en");
}

TEST_F(ControllerTest, FinishShowsTheHiddenWindowOpaqueUntilTheAlarmEnds)
{
    start(R"({"minutes": 1, "opacity": 0.4, "muted": true})");
    ui_->hide_window();
    ui_->action_toggle();
    tick(59.95);
    EXPECT_FALSE(ui_->window()->isVisible());

    tick(0.1);
    EXPECT_TRUE(ui_->alarm_active());
    EXPECT_FALSE(ui_->hidden());
    EXPECT_TRUE(ui_->window()->isVisible());
    EXPECT_NEAR(ui_->window()->windowOpacity(), 1.0, ALPHA_STEP);

    ui_->action_toggle();
    EXPECT_FALSE(ui_->alarm_active());
    EXPECT_NEAR(ui_->window()->windowOpacity(), 0.4, ALPHA_STEP);
}

TEST_F(ControllerTest, HintShowsTheFlashWhileItLastsThenTheState)
{
    start();
    ui_->action_toggle();
    EXPECT_EQ(ui_->dial_state().hint, "START");
    EXPECT_EQ(ui_->dial_state().hint_color.name(), "#d81f26");
    clock_.advance(1.4);
    EXPECT_EQ(ui_->dial_state().hint, "RUNNING");
    EXPECT_EQ(ui_->dial_state().hint_color.name(), "#6a6a6a");
}

TEST_F(ControllerTest, TheCountdownRunsOnTheClockTheProgramIsGiven)
{
    start();
    ui_->action_toggle();
    clock_.advance(10.25);
    EXPECT_DOUBLE_EQ(ui_->timer().remaining_seconds(), 289.75);
    EXPECT_EQ(ui_->timer().display_seconds(), 290);
}

TEST_F(ControllerTest, PostRunsOnTheLoopInOrderAfterTheEventUnderWay)
{
    start();
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        ui_->post([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty()); // nothing runs before the loop does
    process_events();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ControllerTest, WorkStillQueuedGoesWithTheController)
{
    start();
    bool ran = false;
    ui_->post([&ran] { ran = true; });
    // Work that outlived the controller would reach it freed, which the
    // address sanitizer's run of this test reports as well.
    ui_.reset();
    process_events();
    EXPECT_FALSE(ran);
}

TEST_F(ControllerTest, QuitSavesThePlaceOnceAndDropsLaterWork)
{
    start();
    ui_->window()->move(321, 234);
    bool ran_after_quit = false;
    ui_->post([&] { ran_after_quit = true; }); // queued before the quit
    ui_->quit_app();
    EXPECT_TRUE(ui_->quitting());
    EXPECT_EQ(ui_->window(), nullptr);
    // On disk when quit_app returns, not merely handed to the writer.
    const std::string after_quit = slurp(config_path());
    EXPECT_NE(after_quit.find("\"x\": 321"), std::string::npos);
    EXPECT_NE(after_quit.find("\"y\": 234"), std::string::npos);

    // Nothing after the first quit does it again, the controller's end included.
    std::filesystem::remove(config_path());
    ui_->quit_app();
    ui_->post([&] { ran_after_quit = true; });
    ui_->tick();
    process_events();
    ui_.reset();
    EXPECT_FALSE(ran_after_quit);
    EXPECT_FALSE(std::filesystem::exists(config_path()));
}

// "T1046" a tone in Hz, "W60!" a wait in ms that the stop ended.
std::string describe(const std::vector<Step>& steps)
{
    std::string text;
    for (const Step& s : steps)
        text += s.tone ? "T" + std::to_string(std::lround(s.value)) + " "
                       : "W" + std::to_string(std::lround(s.value * 1000)) + (s.stopped ? "! " : " ");
    return text;
}

// However the program ends, it ends at once while a tone sounds, with the
// last save on disk and the run told to stop.
TEST(ControllerShutDown, EveryWayOutLeavesATonesRunAndKeepsTheLastSave)
{
    const struct
    {
        const char* way;
        std::function<void(std::unique_ptr<TestUi>&)> end;
        bool saves_place;
    } ways[] = {
        {"quit_app", [](auto& ui) { ui->quit_app(); }, true},
        {"the loop ending",
         [](auto& ui) {
             QTimer::singleShot(0, [] { QCoreApplication::quit(); });
             ui->run();
         },
         false},
        {"the controller's end", [](auto& ui) { ui.reset(); }, false},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        const ScratchDir dir;
        const auto path = dir.path() / "timer_config.json";
        spill(path, R"({"minutes": 1})");
        FakeClock clock{1000.0};
        const auto sound = std::make_shared<FakeSound>();
        sound->hold_run = 1;
        sound->hold_tone = 0;
        ThreadOwner threads;
        auto ui = std::make_unique<TestUi>(path.string(), clock, FileOps::system(),
                                           Background{sound->factory(), sound->clock(), threads});
        ui->window()->move(321, 234);
        ui->action_toggle();
        clock.advance(60);
        ui->tick();
        ASSERT_TRUE(ui->alarm_active());
        ASSERT_TRUE(sound->await_held());

        ui->set_opacity(0.5);
        w.end(ui);
        EXPECT_TRUE(sound->still_held()); // nothing waited for the tone
        const std::string text = slurp(path);
        EXPECT_NE(text.find("\"opacity\": 0.5"), std::string::npos) << text;
        if (w.saves_place) {
            EXPECT_NE(text.find("\"x\": 321"), std::string::npos) << text;
            EXPECT_NE(text.find("\"y\": 234"), std::string::npos) << text;
        }
        if (ui) {
            EXPECT_TRUE(ui->quitting());
            EXPECT_EQ(ui->window(), nullptr);
            ui.reset();
            EXPECT_TRUE(sound->still_held());
        }

        sound->release();
        ASSERT_TRUE(threads.join(std::chrono::seconds(10)));
        EXPECT_EQ(describe(sound->steps(1)), "T1046 W60! ");
        EXPECT_EQ(sound->runs_made(), 1);
        process_events();
    }
}

// A clock that can be made to fail, and counts its readings.
class FailingClock final : public Clock
{
public:
    double now() const override
    {
        ++readings;
        if (failing)
            throw std::runtime_error("clock failed");
        return 1000.0;
    }
    mutable int readings = 0;
    bool failing = false;
};

TEST(ControllerTick, KeepsTickingAfterAStepFails)
{
    ScratchDir dir;
    FailingClock clock;
    TestUi ui((dir.path() / "timer_config.json").string(), clock);
    clock.failing = true;
    EXPECT_NO_THROW(ui.tick());
    clock.failing = false;
    const int before = clock.readings;
    // The next tick comes from the real timer, 100 ms on.
    QDeadlineTimer deadline(5000);
    while (clock.readings == before && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GT(clock.readings, before);
}

// A window manager may minimise the dial (a click on a task entry, show
// desktop); Qt still counts it as shown.
TEST_F(ControllerTest, AMinimisedDialComesBackAtTheFirstAsking)
{
    struct Way
    {
        const char* what;
        void (TestUi::*bring)();
    };
    for (const Way way : {Way{"tray click", &TestUi::toggle_window}, Way{"second launch", &TestUi::show_window}}) {
        start();
        ui_->window()->showMinimized();
        ASSERT_TRUE(ui_->window()->isMinimized()) << way.what;
        (ui_.get()->*way.bring)();
        EXPECT_FALSE(ui_->window()->isMinimized()) << way.what;
        EXPECT_TRUE(ui_->window()->isVisible()) << way.what;
        EXPECT_FALSE(ui_->hidden()) << way.what;
    }
}

TEST_F(ControllerTest, CloseRequestHidesWithATrayAndQuitsWithout)
{
    start();
    ui_->window()->move(321, 234);
    ui_->window()->close();
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        // The tray brings the dial back and quits.
        EXPECT_TRUE(ui_->hidden());
        EXPECT_FALSE(ui_->window()->isVisible());
        ui_->toggle_window();
        EXPECT_FALSE(ui_->hidden());
        EXPECT_TRUE(ui_->window()->isVisible());
        return;
    }
    // No tray: the close request is the only way out, as the tray's quit.
    QDeadlineTimer deadline(5000);
    while (!ui_->quitting() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(ui_->quitting());
    EXPECT_EQ(ui_->window(), nullptr);
    const std::string after_quit = saved();
    EXPECT_NE(after_quit.find("\"x\": 321"), std::string::npos);
    EXPECT_NE(after_quit.find("\"y\": 234"), std::string::npos);
}

} // namespace
} // namespace pimbrel::test
