// The user actions: what each changes, saves and flashes.
#include "support/ui_fixture.h"

#include "app/DialWindow.h"

#include <cmath>
#include <limits>

namespace pimbrel::test {
namespace {

// The platform keeps the window alpha in 8 bits.
constexpr double ALPHA_STEP = 1.0 / 255;

using ActionsTest = UiFixture;
using Value = Settings::Value;

TEST(ClampOpacity, ReadsAnyStoredValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<Value, double> cases[] = {
        {Value(), 1.0},         {Value("abc"), 1.0},  {Value::array({0.5}), 1.0}, {Value::object(), 1.0},
        {Value("0.5"), 0.5},    {Value(0.333), 0.33}, {Value(0.2949), 0.3},       {Value(1.004), 1.0},
        {Value(false), 0.3},    {Value(true), 1.0},   {Value(std::nan("")), 1.0}, {Value(inf), 1.0},
        {Value(-inf), 0.3},     {Value(0.85), 0.85},  {Value(7), 1.0},            {Value(" 0.75 "), 0.75},
        {Value("0.5abc"), 1.0}, {Value(""), 1.0},
    };
    for (const auto& [value, want] : cases)
        EXPECT_DOUBLE_EQ(PimbrelUI::_clamp_opacity(value), want) << value.dump();
}

TEST_F(ActionsTest, ToggleFlashesWhatHappened)
{
    start(R"({"minutes": 0})");
    ui->action_toggle();
    EXPECT_EQ(ui->_hint, "SET TIME");
    EXPECT_EQ(ui->core.state, "idle");

    ui->core.apply_minutes(5);
    ui->action_toggle();
    EXPECT_EQ(ui->_hint, "START");
    EXPECT_DOUBLE_EQ(ui->_hint_until, clock.now() + 1.4);
    clock.advance(10);
    ui->action_toggle();
    EXPECT_EQ(ui->_hint, "PAUSE");
    EXPECT_EQ(ui->core.state, "paused");
    ui->action_reset();
    EXPECT_EQ(ui->_hint, "RESET");
    EXPECT_EQ(ui->core.state, "idle");
    EXPECT_DOUBLE_EQ(ui->core.remaining_seconds(), 300.0);
}

TEST_F(ActionsTest, EndingAnAlarmByToggleShowsNoFlashAndByResetFlashes)
{
    start(R"({"minutes": 1, "muted": true})");
    ui->action_toggle();
    tick(61);
    ASSERT_TRUE(ui->_alarm_active);
    clock.advance(2); // the START flash has expired
    ui->action_toggle();
    EXPECT_FALSE(ui->_alarm_active);
    EXPECT_EQ(ui->core.state, "idle");
    EXPECT_LT(ui->_hint_until, clock.now());

    ui->action_toggle();
    tick(61);
    ASSERT_TRUE(ui->_alarm_active);
    ui->action_reset();
    EXPECT_FALSE(ui->_alarm_active);
    EXPECT_EQ(ui->_hint, "RESET");
}

TEST_F(ActionsTest, MuteAndTopmostSaveAndFlash)
{
    start();
    ui->action_mute();
    EXPECT_EQ(ui->_hint, "MUTE");
    EXPECT_NE(saved().find("\"muted\": true"), std::string::npos);
    ui->action_mute();
    EXPECT_EQ(ui->_hint, "SOUND");
    EXPECT_NE(saved().find("\"muted\": false"), std::string::npos);

    const QPoint place = ui->root->pos();
    ui->action_topmost();
    EXPECT_EQ(ui->_hint, "TOP OFF");
    EXPECT_FALSE(ui->root->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NE(saved().find("\"topmost\": false"), std::string::npos);
    ui->action_topmost();
    EXPECT_EQ(ui->_hint, "TOP ON");
    EXPECT_TRUE(ui->root->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(ui->root->isVisible());
    EXPECT_EQ(ui->root->pos(), place);
}

TEST_F(ActionsTest, MuteDuringAlarmKeepsTheVisualAlarm)
{
    start(R"({"minutes": 1})");
    ui->action_toggle();
    tick(61);
    ASSERT_TRUE(ui->_alarm_active);
    ui->action_mute();
    EXPECT_TRUE(ui->_alarm_active);
    EXPECT_NEAR(ui->root->windowOpacity(), 1.0, ALPHA_STEP);
    EXPECT_EQ(ui->_hint, "MUTE");
}

TEST_F(ActionsTest, OpacityStepsStayOnTheGridAndStopAtTheBounds)
{
    start();
    for (int i = 1; i <= 16; ++i) {
        ui->adjust_opacity(-OPACITY_STEP);
        const double want = std::max(0.3, std::round((1.0 - 0.05 * i) * 100) / 100);
        EXPECT_DOUBLE_EQ(ui->opacity.load(), want) << i;
    }
    EXPECT_EQ(ui->_hint, "30% OPAQUE");
    EXPECT_NEAR(ui->root->windowOpacity(), 0.3, ALPHA_STEP);
    EXPECT_NE(saved().find("\"opacity\": 0.3,"), std::string::npos);
    for (int i = 0; i < 14; ++i)
        ui->adjust_opacity(OPACITY_STEP);
    EXPECT_DOUBLE_EQ(ui->opacity.load(), 1.0);
    EXPECT_EQ(ui->_hint, "100% OPAQUE");
    ui->set_opacity(0.85);
    EXPECT_EQ(ui->_hint, "85% OPAQUE");
    EXPECT_NE(saved().find("\"opacity\": 0.85,"), std::string::npos);
}

TEST_F(ActionsTest, OpacityDuringAlarmWaitsForItsEnd)
{
    start(R"({"minutes": 1, "muted": true})");
    ui->action_toggle();
    tick(61);
    ui->set_opacity(0.6);
    EXPECT_NEAR(ui->root->windowOpacity(), 1.0, ALPHA_STEP);
    EXPECT_NE(saved().find("\"opacity\": 0.6,"), std::string::npos);
    ui->_stop_alarm();
    EXPECT_NEAR(ui->root->windowOpacity(), 0.6, ALPHA_STEP);

    // With no alarm up, stopping it touches nothing, not even the alpha.
    ui->root->setWindowOpacity(0.9);
    ui->_stop_alarm();
    EXPECT_NEAR(ui->root->windowOpacity(), 0.9, ALPHA_STEP);
}

TEST_F(ActionsTest, HelpLanguageAcceptsOnlyKnownCodes)
{
    start();
    ui->set_help_lang("de");
    EXPECT_FALSE(std::filesystem::exists(config_path()));
    ui->set_help_lang("en");
    EXPECT_EQ(ui->help_lang, "en");
    EXPECT_NE(saved().find("\"help_lang\": \"en\""), std::string::npos);
}

TEST_F(ActionsTest, NewFlashReplacesTheOldForItsOwnTime)
{
    start();
    ui->action_mute();
    clock.advance(1.0);
    ui->action_topmost();
    EXPECT_EQ(ui->_hint, "TOP OFF");
    EXPECT_DOUBLE_EQ(ui->_hint_until, clock.now() + 1.4);
}

} // namespace
} // namespace pimbrel::test
