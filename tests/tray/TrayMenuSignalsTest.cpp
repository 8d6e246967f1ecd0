// The tray menu on its own: each item reports its command as a signal, the
// marks show the checks last handed over, and activations toggle once.
#include "support/menu_items.h"
#include "tray/TrayIcon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <functional>
#include <vector>

namespace pimbrel {
namespace {

using test::find_action;

class TrayMenuSignals : public ::testing::Test
{
protected:
    void SetUp() override { tray.start(); }

    QAction* item(const char* text) const { return find_action(tray.menu(), QString::fromUtf8(text)); }
    bool marked(const char* text)
    {
        tray.menu()->popup(QPoint(0, 0));
        tray.menu()->hide();
        return item(text)->isChecked();
    }

    TrayIcon tray;
};

TEST_F(TrayMenuSignals, EachItemReportsItsChoiceOnce)
{
    struct Row
    {
        const char* item;
        Command command;
    };
    const std::vector<Row> rows{
        {"보이기 / 숨기기", Command::ShowHide},
        {"시작 / 일시정지", Command::StartPause},
        {"리셋", Command::Reset},
        {"소리 끄기", Command::Mute},
        {"항상 위", Command::OnTop},
        {"도움말", Command::ShowHelp},
        {"종료", Command::Quit},
    };
    for (const Row& row : rows) {
        QSignalSpy spy(&tray, &TrayIcon::commandChosen);
        QSignalSpy opacity(&tray, &TrayIcon::opacityChosen);
        item(row.item)->trigger();
        ASSERT_EQ(spy.count(), 1) << row.item;
        EXPECT_EQ(spy.at(0).at(0).value<Command>(), row.command) << row.item;
        EXPECT_EQ(opacity.count(), 0) << row.item;
    }
}

TEST_F(TrayMenuSignals, PresetsReportTheirOpacity)
{
    QSignalSpy spy(&tray, &TrayIcon::opacityChosen);
    for (const int pct : OPACITY_PRESETS)
        item((std::to_string(pct) + "%").c_str())->trigger();
    ASSERT_EQ(spy.count(), static_cast<int>(OPACITY_PRESETS.size()));
    for (size_t i = 0; i < OPACITY_PRESETS.size(); ++i)
        EXPECT_DOUBLE_EQ(spy.at(static_cast<int>(i)).at(0).toDouble(), OPACITY_PRESETS[i] / 100.0);
}

TEST_F(TrayMenuSignals, MarksFollowTheChecksNotTheClicks)
{
    tray.set_checks({true, false, 0.7});
    EXPECT_TRUE(marked("소리 끄기"));
    EXPECT_FALSE(marked("항상 위"));
    EXPECT_TRUE(marked("70%"));
    EXPECT_FALSE(marked("100%"));

    item("소리 끄기")->trigger(); // flips its own mark until the menu shows again
    EXPECT_TRUE(marked("소리 끄기"));
    tray.set_checks({false, true, 0.75}); // between presets
    EXPECT_FALSE(marked("소리 끄기"));
    EXPECT_TRUE(marked("항상 위"));
    for (const int pct : OPACITY_PRESETS)
        EXPECT_FALSE(marked((std::to_string(pct) + "%").c_str())) << pct;
}

// A StatusNotifierItem host may show the menu without asking first: the
// marks must be right at every moment, not only when the menu is about to show.
TEST_F(TrayMenuSignals, MarksAreRightWithoutTheMenuShowing)
{
    tray.set_checks({true, false, 0.7});
    EXPECT_TRUE(item("소리 끄기")->isChecked());
    EXPECT_FALSE(item("항상 위")->isChecked());
    EXPECT_TRUE(item("70%")->isChecked());
    EXPECT_FALSE(item("100%")->isChecked());

    // A click flips nothing for good: the marks wait for the new checks.
    item("소리 끄기")->trigger();
    item("항상 위")->trigger();
    item("50%")->trigger();
    EXPECT_TRUE(item("소리 끄기")->isChecked());
    EXPECT_FALSE(item("항상 위")->isChecked());
    EXPECT_TRUE(item("70%")->isChecked());
    EXPECT_FALSE(item("50%")->isChecked());

    tray.set_checks({false, true, 0.5});
    EXPECT_FALSE(item("소리 끄기")->isChecked());
    EXPECT_TRUE(item("항상 위")->isChecked());
    EXPECT_FALSE(item("70%")->isChecked());
    EXPECT_TRUE(item("50%")->isChecked());
}

TEST(TrayActivation, OneToggleForEachGesture)
{
    using R = QSystemTrayIcon::ActivationReason;
    struct Gesture
    {
        bool double_click_host;
        std::vector<R> reported;
        int toggles;
    };
    const std::vector<Gesture> gestures{
        {true, {R::Trigger, R::DoubleClick}, 1}, // double click on Windows or an XEmbed tray
        {true, {R::Trigger}, 0},                 // single click there
        {false, {R::Trigger}, 1},                // a StatusNotifierItem host's activate
        {true, {R::Context}, 0},
        {false, {R::Context}, 0},
        {false, {R::MiddleClick}, 0},
    };
    for (const Gesture& g : gestures) {
        int toggles = 0;
        for (const R reason : g.reported)
            toggles += TrayIcon::toggles_window(reason, g.double_click_host) ? 1 : 0;
        EXPECT_EQ(toggles, g.toggles) << "double click host " << g.double_click_host << ", " << g.reported.size()
                                      << " reports";
    }
}

} // namespace
} // namespace pimbrel
