// The controller's spine: start-up from the settings file, the tick, post
// and quitting.
#include "support/ui_fixture.h"

#include "app/DialWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <stdexcept>

#include <thread>
#include <vector>

namespace pimbrel::test {
namespace {

// The platform keeps the window alpha in 8 bits.
constexpr double ALPHA_STEP = 1.0 / 255;

using ControllerTest = UiFixture;

struct MinutesCase
{
    const char* stored;
    int minutes;
};

TEST_F(ControllerTest, ReadsMinutesOfAnyStoredKind)
{
    const MinutesCase cases[] = {
        {"7.9", 7},   {"250", 99},   {"-4", 0},       {"\"12\"", 12}, {"\" 42 \"", 42}, {"null", 5},
        {"\"abc\"", 5}, {"\"7.5\"", 5}, {"[3]", 5},      {"{}", 5},       {"true", 5},      {"1e300", 99},
        {"\"\"", 5},  {"\"-3\"", 0}, {"\"99999999999999999999\"", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        start(std::string("{\"minutes\": ") + c.stored + "}");
        EXPECT_EQ(ui->core.set_minutes, c.minutes);
        EXPECT_EQ(ui->core.state, "idle");
        ui.reset();
    }
}

TEST_F(ControllerTest, ReadsFlagsByTheirTruthValue)
{
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"false", false}, {"null", false}, {"0", false}, {"0.0", false}, {"2", true},
        {"\"\"", false}, {"\"no\"", true}, {"[]", false}, {"[0]", true}, {"{}", false},
    };
    for (const auto& [stored, want] : cases) {
        SCOPED_TRACE(stored);
        start(std::string("{\"muted\": ") + stored + ", \"topmost\": " + stored + "}");
        EXPECT_EQ(ui->muted.load(), want);
        EXPECT_EQ(ui->topmost.load(), want);
        EXPECT_EQ(ui->root->windowFlags().testFlag(Qt::WindowStaysOnTopHint), want);
        ui.reset();
    }
}

TEST_F(ControllerTest, DefaultsWithoutAFileAndKeepsAnUnknownLanguageUntilSet)
{
    start();
    EXPECT_EQ(ui->core.set_minutes, 5);
    EXPECT_FALSE(ui->muted.load());
    EXPECT_TRUE(ui->topmost.load());
    EXPECT_DOUBLE_EQ(ui->opacity.load(), 1.0);
    EXPECT_TRUE(ui->help_lang == "ko" || ui->help_lang == "en");
    ui.reset();

    start(R"({"help_lang": "de", "opacity": 0.5})");
    EXPECT_NE(ui->help_lang, "de");
    EXPECT_NEAR(ui->root->windowOpacity(), 0.5, ALPHA_STEP);
    ui->action_mute();
    EXPECT_NE(saved().find("\"help_lang\": \"de\""), std::string::npos);
    ui->set_help_lang("ko");
    EXPECT_NE(saved().find("\"help_lang\": \"ko\""), std::string::npos);
}

TEST_F(ControllerTest, FinishRaisesTheAlarmOnceAndShowsTheWindowOpaque)
{
    start(R"({"minutes": 1, "opacity": 0.4, "muted": true})");
    ui->hide_window();
    ui->action_toggle();
    tick(59.95);
    EXPECT_FALSE(ui->_alarm_active);

    tick(0.1);
    EXPECT_TRUE(ui->_alarm_active);
    EXPECT_EQ(ui->core.state, "finished");
    EXPECT_FALSE(ui->_hidden);
    EXPECT_TRUE(ui->root->isVisible());
    EXPECT_NEAR(ui->root->windowOpacity(), 1.0, ALPHA_STEP);

    // The alarm stays up on later ticks until an action ends it.
    tick(30);
    EXPECT_TRUE(ui->_alarm_active);
    ui->action_toggle();
    EXPECT_FALSE(ui->_alarm_active);
    EXPECT_EQ(ui->core.state, "idle");
    EXPECT_NEAR(ui->root->windowOpacity(), 0.4, ALPHA_STEP);
}

TEST_F(ControllerTest, BlinkPhaseFollowsTheClockEveryPointFourSeconds)
{
    start(R"({"minutes": 1, "muted": true})");
    ui->action_toggle();
    clock.set(1060.0); // 2650: even
    ui->_tick();
    ASSERT_TRUE(ui->_alarm_active);
    const std::pair<double, bool> phases[] = {{1060.39, true}, {1060.4, false}, {1060.79, false}, {1060.8, true}};
    for (const auto& [t, lit] : phases) {
        clock.set(t);
        ui->_tick();
        EXPECT_EQ(ui->_blink, lit) << t;
    }
}

TEST_F(ControllerTest, PostRunsOnTheLoopInOrderFromAnyThread)
{
    start();
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i)
            ui->post([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty()); // nothing runs before the loop does
    process_events();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ControllerTest, QuitSavesThePlaceOnceAndDropsLaterWork)
{
    start();
    ui->root->move(321, 234);
    bool ran_after_quit = false;
    ui->post([&] { ran_after_quit = true; }); // queued before the quit
    ui->quit_app();
    EXPECT_TRUE(ui->_quitting);
    EXPECT_EQ(ui->root, nullptr);
    const std::string after_quit = saved();
    EXPECT_NE(after_quit.find("\"x\": 321"), std::string::npos);
    EXPECT_NE(after_quit.find("\"y\": 234"), std::string::npos);

    std::filesystem::remove(config_path());
    ui->quit_app();
    ui->post([&] { ran_after_quit = true; });
    ui->_tick();
    process_events();
    EXPECT_FALSE(ran_after_quit);
    EXPECT_FALSE(std::filesystem::exists(config_path()));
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
    TempDir dir;
    FailingClock clock;
    PimbrelUI ui((dir.path / "timer_config.json").string(), clock);
    clock.failing = true;
    EXPECT_NO_THROW(ui._tick());
    clock.failing = false;
    const int before = clock.readings;
    // The next tick comes from the real timer, 100 ms on.
    QDeadlineTimer deadline(5000);
    while (clock.readings == before && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GT(clock.readings, before);
}

TEST_F(ControllerTest, CloseRequestOnlyHidesTheWindow)
{
    start();
    ui->root->close();
    EXPECT_TRUE(ui->_hidden);
    EXPECT_FALSE(ui->root->isVisible());
    ui->toggle_window();
    EXPECT_FALSE(ui->_hidden);
    EXPECT_TRUE(ui->root->isVisible());
}

} // namespace
} // namespace pimbrel::test
