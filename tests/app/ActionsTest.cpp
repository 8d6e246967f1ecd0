// What the windows do with what the user's actions changed in the session.
#include "support/ui_fixture.h"

#include "dial/DialWindow.h"

namespace pimbrel::test {
namespace {

using ActionsTest = UiFixture;

TEST_F(ActionsTest, OnTopReachesTheWindowWithoutMovingIt)
{
    start();
    const QPoint place = ui_->window()->pos();
    ui_->action_topmost();
    EXPECT_FALSE(ui_->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ui_->action_topmost();
    EXPECT_TRUE(ui_->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(ui_->window()->isVisible());
    EXPECT_EQ(ui_->window()->pos(), place);
}

TEST_F(ActionsTest, OpacityReachesTheWindowOnceNoAlarmIsUp)
{
    start(R"({"minutes": 1, "muted": true})");
    for (int i = 0; i < 16; ++i)
        ui_->execute(Command::OpacityDown);
    EXPECT_NEAR(ui_->window()->windowOpacity(), 0.3, ALPHA_STEP);

    ui_->action_toggle();
    tick(61);
    ASSERT_TRUE(ui_->alarm_active());
    ui_->set_opacity(0.6);
    EXPECT_NEAR(ui_->window()->windowOpacity(), 1.0, ALPHA_STEP);
    ui_->action_mute();
    EXPECT_NEAR(ui_->window()->windowOpacity(), 1.0, ALPHA_STEP);
    ui_->press_dial(false);
    EXPECT_NEAR(ui_->window()->windowOpacity(), 0.6, ALPHA_STEP);

    // With no alarm up, stopping it touches nothing, not even the alpha.
    ui_->window()->setWindowOpacity(0.9);
    ui_->press_dial(false);
    EXPECT_NEAR(ui_->window()->windowOpacity(), 0.9, ALPHA_STEP);
}

} // namespace
} // namespace pimbrel::test
