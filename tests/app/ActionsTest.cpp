// What the windows do with what the user's actions changed in the session.
#include "support/ui_fixture.h"

#include "dial/DialWindow.h"

namespace pimbrel::test {
namespace {

using ActionsTest = UiFixture;

TEST_F(ActionsTest, OnTopReachesTheWindowWithoutMovingIt)
{
    start();
    const QPoint place = ui->window()->pos();
    ui->action_topmost();
    EXPECT_FALSE(ui->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ui->action_topmost();
    EXPECT_TRUE(ui->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(ui->window()->isVisible());
    EXPECT_EQ(ui->window()->pos(), place);
}

TEST_F(ActionsTest, OpacityReachesTheWindowOnceNoAlarmIsUp)
{
    start(R"({"minutes": 1, "muted": true})");
    for (int i = 0; i < 16; ++i)
        ui->execute(Command::OpacityDown);
    EXPECT_NEAR(ui->window()->windowOpacity(), 0.3, ALPHA_STEP);

    ui->action_toggle();
    tick(61);
    ASSERT_TRUE(ui->alarm_active());
    ui->set_opacity(0.6);
    EXPECT_NEAR(ui->window()->windowOpacity(), 1.0, ALPHA_STEP);
    ui->action_mute();
    EXPECT_NEAR(ui->window()->windowOpacity(), 1.0, ALPHA_STEP);
    ui->end_alarm(false);
    EXPECT_NEAR(ui->window()->windowOpacity(), 0.6, ALPHA_STEP);

    // With no alarm up, stopping it touches nothing, not even the alpha.
    ui->window()->setWindowOpacity(0.9);
    ui->end_alarm(false);
    EXPECT_NEAR(ui->window()->windowOpacity(), 0.9, ALPHA_STEP);
}

} // namespace
} // namespace pimbrel::test
