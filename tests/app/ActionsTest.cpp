// The user actions: what each changes, saves and flashes.
#include "support/ui_fixture.h"

#include "core/setting_readers.h"
#include "dial/DialWindow.h"

#include <cmath>

namespace pimbrel::test {
namespace {

using ActionsTest = UiFixture;

TEST_F(ActionsTest, ToggleFlashesWhatHappened)
{
    start(R"({"minutes": 0})");
    ui->action_toggle();
    EXPECT_EQ(ui->flash_text(), "SET TIME");
    EXPECT_EQ(ui->timer().state(), TimerState::Idle);

    ui->set_minutes(5);
    ui->action_toggle();
    EXPECT_EQ(ui->flash_text(), "START");
    expect_flash_lasts(1.4);
    clock.advance(10);
    ui->action_toggle();
    EXPECT_EQ(ui->flash_text(), "PAUSE");
    EXPECT_EQ(ui->timer().state(), TimerState::Paused);
    ui->action_reset();
    EXPECT_EQ(ui->flash_text(), "RESET");
    EXPECT_EQ(ui->timer().state(), TimerState::Idle);
    EXPECT_DOUBLE_EQ(ui->timer().remaining_seconds(), 300.0);
}

TEST_F(ActionsTest, EndingAnAlarmByToggleShowsNoFlashAndByResetFlashes)
{
    start(R"({"minutes": 1, "muted": true})");
    ui->action_toggle();
    tick(61);
    ASSERT_TRUE(ui->alarm_active());
    clock.advance(2); // the START flash has expired
    ui->action_toggle();
    EXPECT_FALSE(ui->alarm_active());
    EXPECT_EQ(ui->timer().state(), TimerState::Idle);
    EXPECT_EQ(ui->flash_text(), "");

    ui->action_toggle();
    tick(61);
    ASSERT_TRUE(ui->alarm_active());
    ui->action_reset();
    EXPECT_FALSE(ui->alarm_active());
    EXPECT_EQ(ui->flash_text(), "RESET");
}

TEST_F(ActionsTest, MuteAndTopmostSaveAndFlash)
{
    start();
    ui->action_mute();
    EXPECT_EQ(ui->flash_text(), "MUTE");
    EXPECT_NE(saved().find("\"muted\": true"), std::string::npos);
    ui->action_mute();
    EXPECT_EQ(ui->flash_text(), "SOUND");
    EXPECT_NE(saved().find("\"muted\": false"), std::string::npos);

    const QPoint place = ui->window()->pos();
    ui->action_topmost();
    EXPECT_EQ(ui->flash_text(), "TOP OFF");
    EXPECT_FALSE(ui->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NE(saved().find("\"topmost\": false"), std::string::npos);
    ui->action_topmost();
    EXPECT_EQ(ui->flash_text(), "TOP ON");
    EXPECT_TRUE(ui->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(ui->window()->isVisible());
    EXPECT_EQ(ui->window()->pos(), place);
}

TEST_F(ActionsTest, MuteDuringAlarmKeepsTheVisualAlarm)
{
    start(R"({"minutes": 1})");
    ui->action_toggle();
    tick(61);
    ASSERT_TRUE(ui->alarm_active());
    ui->action_mute();
    EXPECT_TRUE(ui->alarm_active());
    EXPECT_NEAR(ui->window()->windowOpacity(), 1.0, ALPHA_STEP);
    EXPECT_EQ(ui->flash_text(), "MUTE");
}

TEST_F(ActionsTest, OpacityStepsStayOnTheGridAndStopAtTheBounds)
{
    start();
    for (int i = 1; i <= 16; ++i) {
        ui->execute(Command::OpacityDown);
        const double want = std::max(0.3, std::round((1.0 - 0.05 * i) * 100) / 100);
        EXPECT_DOUBLE_EQ(ui->opacity(), want) << i;
    }
    EXPECT_EQ(ui->flash_text(), "30% OPAQUE");
    EXPECT_NEAR(ui->window()->windowOpacity(), 0.3, ALPHA_STEP);
    EXPECT_NE(saved().find("\"opacity\": 0.3,"), std::string::npos);
    for (int i = 0; i < 14; ++i)
        ui->execute(Command::OpacityUp);
    EXPECT_DOUBLE_EQ(ui->opacity(), 1.0);
    EXPECT_EQ(ui->flash_text(), "100% OPAQUE");
    ui->set_opacity(0.85);
    EXPECT_EQ(ui->flash_text(), "85% OPAQUE");
    EXPECT_NE(saved().find("\"opacity\": 0.85,"), std::string::npos);
}

TEST_F(ActionsTest, OpacityDuringAlarmWaitsForItsEnd)
{
    start(R"({"minutes": 1, "muted": true})");
    ui->action_toggle();
    tick(61);
    ui->set_opacity(0.6);
    EXPECT_NEAR(ui->window()->windowOpacity(), 1.0, ALPHA_STEP);
    EXPECT_NE(saved().find("\"opacity\": 0.6,"), std::string::npos);
    ui->end_alarm(false);
    EXPECT_NEAR(ui->window()->windowOpacity(), 0.6, ALPHA_STEP);

    // With no alarm up, stopping it touches nothing, not even the alpha.
    ui->window()->setWindowOpacity(0.9);
    ui->end_alarm(false);
    EXPECT_NEAR(ui->window()->windowOpacity(), 0.9, ALPHA_STEP);
}

TEST_F(ActionsTest, HelpLanguageAcceptsOnlyKnownCodes)
{
    start();
    ui->set_help_lang("de");
    EXPECT_FALSE(std::filesystem::exists(config_path()));
    ui->set_help_lang("en");
    EXPECT_EQ(ui->help_lang(), "en");
    EXPECT_NE(saved().find("\"help_lang\": \"en\""), std::string::npos);
}

TEST_F(ActionsTest, NewFlashReplacesTheOldForItsOwnTime)
{
    start();
    ui->action_mute();
    clock.advance(1.0);
    ui->action_topmost();
    EXPECT_EQ(ui->flash_text(), "TOP OFF");
    expect_flash_lasts(1.4);
}

} // namespace
} // namespace pimbrel::test
