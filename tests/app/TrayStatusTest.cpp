// What the tick hands the tray icon: the text and tooltip for each state,
// and a new picture only when what it shows has changed.
#include "support/ui_fixture.h"
#include "tray/TrayIcon.h"

#include <functional>
#include <vector>

namespace pimbrel::test {
namespace {

// Reads the tray icon back after the controller has run: the key it last drew from, its tooltip
// and the identity of its picture.
class TrayStatusTest : public UiFixture
{
protected:
    std::string text() const { return ui_->tray()->last_key() ? ui_->tray()->last_key()->text : "<none>"; }
    std::string tip() const { return ui_->tray()->icon()->toolTip().toStdString(); }
    // Qt gives icons that share their contents the same cache key, so an unchanged key shows that
    // no new picture was set, without comparing pixels.
    qint64 image_key() const { return ui_->tray()->icon()->icon().cacheKey(); }

    // Sets the minutes, starts, and lets `seconds` run.
    void run_for(int minutes, double seconds)
    {
        ui_->set_minutes(minutes);
        ui_->action_toggle();
        tick(seconds);
    }
};

TEST_F(TrayStatusTest, TextAndTooltipFollowTheCountdown)
{
    struct Row
    {
        const char* situation;
        std::function<void()> setup;
        const char* text;
        const char* tip;
    };
    // Minutes are rounded up, and seconds take over below one minute: 4:59 gives 5 and 1:01 gives
    // 2, but 0:59 gives 59. The tooltip keeps the exact time and adds the state.
    const std::vector<Row> rows{
        {"idle, 5 minutes", [] {}, "5", "Pimbrel — 05:00 남음 (대기)"},
        {"running, 4:59 left", [this] { run_for(5, 1.0); }, "5", "Pimbrel — 04:59 남음 (동작중)"},
        {"running, 1:00 left", [this] { run_for(5, 240.0); }, "1", "Pimbrel — 01:00 남음 (동작중)"},
        {"running, 0:59 left", [this] { run_for(1, 1.0); }, "59", "Pimbrel — 59초 남음 (동작중)"},
        {"running, 1:01 left", [this] { run_for(2, 59.0); }, "2", "Pimbrel — 01:01 남음 (동작중)"},
        {"paused, 0:42 left",
         [this] {
             run_for(1, 18.0);
             ui_->action_toggle();
             tick();
         },
         "42", "Pimbrel — 42초 남음 (일시정지)"},
        {"idle, 0 minutes", [this] { ui_->set_minutes(0); }, "0", "Pimbrel — 0초 남음 (대기)"},
        {"idle, 99 minutes", [this] { ui_->set_minutes(99); }, "99", "Pimbrel — 99:00 남음 (대기)"},
        {"alarm up", [this] { run_for(1, 61.0); }, "!", "Pimbrel — 시간 종료 (종료)"},
    };
    for (const Row& row : rows) {
        // Muted, so that the alarm row stays silent.
        start(R"({"muted": true})");
        row.setup();
        // Rows that only set the minutes have not ticked yet, and it is the tick that hands the
        // tray its text.
        tick();
        EXPECT_EQ(text(), row.text) << row.situation;
        EXPECT_EQ(tip(), row.tip) << row.situation;
    }
}

TEST_F(TrayStatusTest, AlarmPictureIsAWhiteMarkWithoutRed)
{
    start(R"({"muted": true})");
    run_for(1, 61.0);
    tick();
    ASSERT_TRUE(ui_->alarm_active());
    const QImage image = ui_->tray()->icon()->icon().pixmap(64, 64).toImage();
    int white = 0;
    int red = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QColor c = image.pixelColor(x, y);
            // White needs all three channels bright; red needs strong red with little green,
            // whatever the blue.
            white += c.red() > 200 && c.green() > 200 && c.blue() > 200 ? 1 : 0;
            red += c.red() > 150 && c.green() < 80 ? 1 : 0;
        }
    }
    // A loose lower bound out of 4096 pixels leaves room for differences in how the mark is drawn,
    // while a single red pixel fails the test.
    EXPECT_GT(white, 20);
    EXPECT_EQ(red, 0);
}

TEST_F(TrayStatusTest, StartsWithPlaceholderUntilTheFirstTick)
{
    start();
    EXPECT_EQ(tip(), "Pimbrel");
    EXPECT_FALSE(ui_->tray()->last_key().has_value());
    tick();
    EXPECT_EQ(text(), "5");
}

TEST_F(TrayStatusTest, RedrawsOnlyWhenTextSixtiethsOrAlarmChange)
{
    start();
    tick();
    const qint64 idle = image_key();
    tick();
    EXPECT_EQ(image_key(), idle) << "nothing visible changed";

    // Five minutes lose a sixtieth every 5 s; the tooltip changes every second.
    ui_->action_toggle();
    tick(0.1);
    const qint64 started = image_key();
    EXPECT_NE(started, idle) << "the arc lost its first sixtieth";
    tick(4.4);
    EXPECT_EQ(image_key(), started);
    EXPECT_EQ(tip(), "Pimbrel — 04:56 남음 (동작중)");
    tick(1.0);
    EXPECT_NE(image_key(), started) << "another sixtieth gone at 5 s";
    // After 5.5 s, 294.5 of 300 s remain, which at 5 s each is 58.9 sixtieths, cut to 58, while
    // the minutes still round up to 5. At 4.5 s it was 59.1, the same 59 as after 0.1 s, hence no
    // new picture there.
    const TrayIcon::Key key{"5", 58, false};
    EXPECT_EQ(ui_->tray()->last_key(), key);
}

TEST_F(TrayStatusTest, UpdateOutsideStartAndStopDoesNothing)
{
    start();
    TrayIcon idle;
    idle.update({"5", 1.0, 60, false, "tip"});
    EXPECT_EQ(idle.icon(), nullptr);
    EXPECT_FALSE(idle.last_key().has_value());

    tick();
    const auto before = ui_->tray()->last_key();
    ui_->tray()->stop();
    EXPECT_EQ(ui_->tray()->icon(), nullptr);
    // New minutes would change the text at the next tick, so an unchanged key shows that the
    // stopped tray ignored it. Stopping clears the icon but not the key.
    ui_->set_minutes(9);
    ui_->tick();
    EXPECT_EQ(ui_->tray()->last_key(), before);
    ui_->tray()->stop();
    EXPECT_EQ(ui_->tray()->icon(), nullptr);
}

} // namespace
} // namespace pimbrel::test
