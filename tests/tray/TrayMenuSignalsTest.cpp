// The tray menu on its own: each item reports its command as a signal, the
// marks show the checks last handed over, and activations toggle once.
#include "support/menu_items.h"
#include "tray/TrayActivation.h"
#include "tray/TrayIcon.h"
#include "tray/tray_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <functional>
#include <vector>

namespace pimbrel {
namespace {

using test::find_action;

// Google Test builds this fixture anew for each test, so the checks and flipped marks of one test
// never reach the next.
class TrayMenuSignals : public ::testing::Test
{
protected:
    void SetUp() override { tray_.start(); }

    // Items are found by the label the user reads, so a label reworded in the menu must be
    // reworded in these tests too.
    QAction* item(const char* text) const { return find_action(tray_.menu(), QString::fromUtf8(text)); }
    bool marked(const char* text)
    {
        // popup() returns at once, where exec() would wait for a choice. Showing the menu gives
        // whatever runs just before it appears its chance to act, and the mark is read after that.
        tray_.menu()->popup(QPoint(0, 0));
        tray_.menu()->hide();
        return item(text)->isChecked();
    }

    TrayIcon tray_;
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
        // Both spies are made afresh for each row, so their counts start at zero and a report from
        // an earlier item cannot pass for this one's.
        QSignalSpy spy(&tray_, &TrayIcon::commandChosen);
        QSignalSpy opacity(&tray_, &TrayIcon::opacityChosen);
        item(row.item)->trigger();
        ASSERT_EQ(spy.count(), 1) << row.item;
        EXPECT_EQ(spy.at(0).at(0).value<Command>(), row.command) << row.item;
        EXPECT_EQ(opacity.count(), 0) << row.item;
    }
}

// A check item without its mark would never show the choice.
TEST(TrayMenuTable, OnlyCheckItemsHaveAMark)
{
    // Comparing the two truths checks both directions: a check item without a mark fails, and so
    // does any other kind of entry that has one.
    for (const MenuEntry& entry : TRAY_MENU)
        EXPECT_EQ(entry.kind == MenuItem::Check, entry.mark != nullptr) << entry.label;
}

TEST_F(TrayMenuSignals, PresetsReportTheirOpacity)
{
    QSignalSpy spy(&tray_, &TrayIcon::opacityChosen);
    for (const int pct : OPACITY_PRESETS)
        item((std::to_string(pct) + "%").c_str())->trigger();
    // The loop below reads the spy by preset index, so a missing report has to end the test here.
    // The items were triggered in preset order, hence report i belongs to preset i, and 70% must
    // arrive as 0.7.
    ASSERT_EQ(spy.count(), static_cast<int>(OPACITY_PRESETS.size()));
    for (size_t i = 0; i < OPACITY_PRESETS.size(); ++i)
        EXPECT_DOUBLE_EQ(spy.at(static_cast<int>(i)).at(0).toDouble(), OPACITY_PRESETS[i] / 100.0);
}

TEST_F(TrayMenuSignals, MarksFollowTheChecksNotTheClicks)
{
    // In order: muted, on top, and the opacity as a fraction.
    tray_.set_checks({true, false, 0.7});
    EXPECT_TRUE(marked("소리 끄기"));
    EXPECT_FALSE(marked("항상 위"));
    EXPECT_TRUE(marked("70%"));
    EXPECT_FALSE(marked("100%"));

    item("소리 끄기")->trigger(); // flips its own mark until the menu shows again
    // The click alone would have left this mark off. The checks still say muted, so finding it on
    // shows that the mark came from them.
    EXPECT_TRUE(marked("소리 끄기"));
    tray_.set_checks({false, true, 0.75}); // between presets
    EXPECT_FALSE(marked("소리 끄기"));
    EXPECT_TRUE(marked("항상 위"));
    // 0.75 must not be rounded to a neighbour such as 70%: without an exact preset, none is
    // marked.
    for (const int pct : OPACITY_PRESETS)
        EXPECT_FALSE(marked((std::to_string(pct) + "%").c_str())) << pct;
}

// A StatusNotifierItem host may show the menu without asking first: the
// marks must be right at every moment, not only when the menu is about to show.
TEST_F(TrayMenuSignals, MarksAreRightWithoutTheMenuShowing)
{
    // The marks are read straight from the items here. Going through marked() would pop the menu
    // up and so hide a mark that is refreshed only on showing.
    tray_.set_checks({true, false, 0.7});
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

    // Turns all four marks round, so none can pass by keeping its old value.
    tray_.set_checks({false, true, 0.5});
    EXPECT_FALSE(item("소리 끄기")->isChecked());
    EXPECT_TRUE(item("항상 위")->isChecked());
    EXPECT_FALSE(item("70%")->isChecked());
    EXPECT_TRUE(item("50%")->isChecked());
}

TEST(TrayActivation, OneToggleForEachGesture)
{
    using R = QSystemTrayIcon::ActivationReason;
    constexpr double DOUBLE_CLICK_S = 0.5; // times below are exact in binary
    struct Report
    {
        double at;
        R reason;
    };
    struct Gesture
    {
        const char* what;
        // When true, the double click arrives as a reason of its own and a lone Trigger toggles
        // nothing. When false, Trigger itself toggles, and a second one inside the interval is
        // swallowed.
        bool double_click_host;
        std::vector<Report> reported;
        int toggles;
    };
    // The two double clicks in a row show that the interval counts from the last toggle, not the
    // last report: 0.625 comes only 0.375 after the swallowed click at 0.25, yet toggles because
    // it is 0.625 after the first. A gap of exactly 0.5 already counts as a new click.
    const std::vector<Gesture> gestures{
        {"double click, Windows or XEmbed", true, {{0.0, R::Trigger}, {0.25, R::DoubleClick}}, 1},
        {"single click, Windows or XEmbed", true, {{0.0, R::Trigger}}, 0},
        {"single click, StatusNotifierItem", false, {{0.0, R::Trigger}}, 1},
        {"double click, StatusNotifierItem", false, {{0.0, R::Trigger}, {0.25, R::Trigger}}, 1},
        {"two clicks an interval apart", false, {{0.0, R::Trigger}, {0.5, R::Trigger}}, 2},
        {"two double clicks in a row",
         false,
         {{0.0, R::Trigger}, {0.25, R::Trigger}, {0.625, R::Trigger}, {0.875, R::Trigger}},
         2},
        {"menu, then a click", false, {{0.0, R::Context}, {0.125, R::Trigger}}, 1},
        {"context and middle clicks", false, {{0.0, R::Context}, {1.0, R::MiddleClick}}, 0},
        {"context, Windows or XEmbed", true, {{0.0, R::Context}}, 0},
    };
    for (const Gesture& g : gestures) {
        TrayActivation activation(g.double_click_host);
        int toggles = 0;
        // Adding 1024 to these binary fractions loses nothing, so the gap of exactly 0.5 stays
        // exactly on the limit.
        for (const Report& r : g.reported)
            toggles += activation.toggles(r.reason, 1024.0 + r.at, DOUBLE_CLICK_S) ? 1 : 0;
        EXPECT_EQ(toggles, g.toggles) << g.what;
    }
}

} // namespace
} // namespace pimbrel
