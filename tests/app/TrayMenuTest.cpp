// The tray menu wired to the controller: its items, what each runs from the
// event loop, and the marks that follow the controller.
#include "dial/DialWindow.h"
#include "dial/key_bindings.h"
#include "support/ui_fixture.h"
#include "support/menu_items.h"
#include "tray/TrayIcon.h"
#include "tray/tray_menu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pimbrel::test {
namespace {

// Works the tray menu against a live controller. Items are found by their Korean labels, and
// menu() and item() look them up afresh at each call, so they follow the program that start() last
// put in ui_. Triggering an item only posts its command; process_events() has to run before the
// result can be checked. The marks go the other way, from controller to menu, and are read both
// after showing the menu and without showing it.
class TrayMenuTest : public UiFixture
{
protected:
    void SetUp() override { start(); }

    QMenu* menu() const { return ui_->tray()->menu(); }
    QAction* item(const char* text) const { return find_action(menu(), QString::fromUtf8(text)); }

    // Opens and closes the menu, as the user looking at the marks does.
    void show_menu()
    {
        // popup() announces the menu and returns at once, where exec() would wait for a choice, so
        // the menu can be hidden straight away.
        menu()->popup(QPoint(0, 0));
        menu()->hide();
    }
    bool marked(const char* text)
    {
        show_menu();
        return item(text)->isChecked();
    }
    // Returns every marked percentage, in the order of the presets, so that a second mark left
    // behind shows up as well as a missing one.
    std::vector<std::string> marked_presets()
    {
        show_menu();
        std::vector<std::string> marked;
        for (const int pct : OPACITY_PRESETS)
            if (item((std::to_string(pct) + "%").c_str())->isChecked())
                marked.push_back(std::to_string(pct));
        return marked;
    }
};

TEST_F(TrayMenuTest, ItemsInOrder)
{
    struct Entry
    {
        QString text; // empty for a separator
        bool checkable = false;
    };
    const std::vector<Entry> expected{
        {"보이기 / 숨기기"}, {"시작 / 일시정지"}, {"리셋"}, {""},       {"소리 끄기", true},
        {"항상 위", true},   {"투명도"},          {""},     {"도움말"}, {"종료"},
    };
    const QList<QAction*> actions = menu()->actions();
    // Has to stop the test on a mismatch: the loop and the submenu check below index the actions
    // by position.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->isSeparator(), expected[i].text.isEmpty()) << i;
        EXPECT_EQ(action->text(), expected[i].text) << i;
        EXPECT_EQ(action->isCheckable(), expected[i].checkable) << i;
    }
    EXPECT_EQ(menu()->defaultAction(), actions[0]);

    // Position 6 is the opacity entry, counting the separator at 3. Its presets hang in a submenu.
    const QMenu* opacity = actions[6]->menu();
    ASSERT_NE(opacity, nullptr);
    QStringList labels;
    for (const QAction* preset : opacity->actions()) {
        labels << preset->text();
        EXPECT_TRUE(preset->isCheckable());
        // An action outside any group has no group to ask, so the next line needs this to hold.
        ASSERT_NE(preset->actionGroup(), nullptr);
        EXPECT_TRUE(preset->actionGroup()->isExclusive()) << "shown as radio items";
    }
    EXPECT_EQ(labels, QStringList({"100%", "90%", "80%", "70%", "60%", "50%", "40%", "30%"}));
}

TEST_F(TrayMenuTest, EachItemPostsItsOperation)
{
    struct Row
    {
        const char* item;
        std::function<void()> setup;
        // Must be false before the command runs and true after it, so each condition names
        // something the command changes. Reset needs its setup for that reason: an idle timer
        // would have nothing to reset.
        std::function<bool()> done;
    };
    const std::vector<Row> rows{
        {"보이기 / 숨기기", [] {}, [this] { return ui_->hidden(); }},
        {"시작 / 일시정지", [] {}, [this] { return ui_->timer().state() == TimerState::Running; }},
        {"리셋", [this] { ui_->action_toggle(); },
         [this] { return ui_->timer().state() == TimerState::Idle && ui_->flash_text() == "RESET"; }},
        {"소리 끄기", [] {}, [this] { return ui_->muted() && saved().find("\"muted\": true") != std::string::npos; }},
        {"항상 위", [] {}, [this] { return !ui_->topmost(); }},
        {"70%", [] {}, [this] { return ui_->opacity() == 0.7 && ui_->flash_text() == "70% OPAQUE"; }},
        {"30%", [] {}, [this] { return ui_->opacity() == 0.3; }},
        {"도움말", [] {}, [this] { return ui_->help_open(); }},
        {"종료", [] {}, [this] { return ui_->quitting() && ui_->window() == nullptr; }},
    };
    for (const Row& row : rows) {
        // A new program for each row, since some commands leave the window hidden or gone.
        start();
        row.setup();
        QAction* action = item(row.item);
        ASSERT_NE(action, nullptr) << row.item;
        action->trigger();
        // Also catches a condition that was true from the start and would prove nothing
        // afterwards.
        EXPECT_FALSE(row.done()) << row.item << ": ran before the event loop did";
        process_events();
        EXPECT_TRUE(row.done()) << row.item;
    }
}

// A menu item and the key of the same command leave the program and its
// file in the same state.
TEST_F(TrayMenuTest, AMenuItemAndItsKeyDoTheSame)
{
    // Everything the two ways are compared by, the saved file included. The clock stands still
    // between them, so the texts can be compared exactly.
    const auto outcome = [this] {
        return std::vector<std::string>{state_name(ui_->timer().state()).data(), ui_->flash_text(),
                                        ui_->muted() ? "muted" : "sound",        ui_->topmost() ? "top" : "not top",
                                        std::to_string(ui_->opacity()),          saved()};
    };
    int both = 0;
    for (const MenuEntry& entry : TRAY_MENU) {
        // Takes the first key bound to the command. An entry without a command equals no binding
        // and is skipped below.
        const auto binding = std::find_if(KEY_BINDINGS.begin(), KEY_BINDINGS.end(),
                                          [&entry](const KeyBinding& b) { return b.command == entry.command; });
        if (binding == KEY_BINDINGS.end())
            continue;
        ++both;
        const std::string label(entry.label);
        start(R"({"minutes": 2})");
        ui_->action_toggle(); // a countdown under way, for start/pause and reset
        QKeyEvent press(QEvent::KeyPress, binding->key, Qt::NoModifier);
        // sendEvent() delivers the key before it returns, so the outcome can be read at once; the
        // menu's way below has to run the event loop first.
        QCoreApplication::sendEvent(ui_->window(), &press);
        const auto by_key = outcome();

        // Starts again from the same settings, or the second command would act on what the first
        // left, and a second mute would undo the first.
        start(R"({"minutes": 2})");
        ui_->action_toggle();
        item(label.c_str())->trigger();
        process_events();
        EXPECT_EQ(outcome(), by_key) << label;
    }
    // Keeps the test from passing because hardly any entry found its key.
    EXPECT_GE(both, 4) << "start/pause, reset, mute and on top have both";
}

TEST(Commands, EachIsReachableFromTheMenuOrAKey)
{
    std::set<Command> reachable;
    for (const MenuEntry& entry : TRAY_MENU)
        if (entry.command)
            reachable.insert(*entry.command);
    for (const KeyBinding& binding : KEY_BINDINGS)
        reachable.insert(binding.command);
    for (const CommandEntry& entry : COMMANDS) {
        // Commands not marked by_name are exempt from needing a menu item or a key.
        if (entry.by_name) {
            EXPECT_TRUE(reachable.contains(entry.id)) << "neither menu nor key: " << static_cast<int>(entry.id);
        }
    }
}

TEST_F(TrayMenuTest, QuitTwiceQuitsOnce)
{
    item("종료")->trigger();
    process_events();
    ASSERT_TRUE(ui_->quitting());
    ASSERT_EQ(ui_->tray()->icon(), nullptr) << "quitting removes the icon";
    // The second choice must not save again; a menu of a stopped icon is gone,
    // so report the choice the way its handler does.
    spill(config_path(), "{}");
    emit ui_->tray()->commandChosen(Command::Quit);
    process_events();
    // The bare braces written above would be replaced by a full set of settings if the second
    // choice saved.
    EXPECT_EQ(saved(), "{}");
}

TEST_F(TrayMenuTest, CheckMarksFollowTheControllerNotTheMenu)
{
    EXPECT_FALSE(marked("소리 끄기"));
    ui_->action_mute(); // what the M key does
    EXPECT_TRUE(marked("소리 끄기"));
    ui_->action_mute();
    EXPECT_FALSE(marked("소리 끄기"));

    // Choosing the item flips its own mark at once; until the posted command
    // has run, the menu still shows the controller's state.
    item("소리 끄기")->trigger();
    EXPECT_FALSE(marked("소리 끄기"));
    process_events();
    EXPECT_TRUE(marked("소리 끄기"));

    // On top is marked from the start, so one switch takes the mark away.
    EXPECT_TRUE(marked("항상 위"));
    ui_->action_topmost();
    EXPECT_FALSE(marked("항상 위"));
}

// Hosts that show the menu without asking first see the same marks.
TEST_F(TrayMenuTest, MarksAreRightBeforeTheMenuShows)
{
    ui_->action_mute();
    ui_->action_topmost();
    ui_->set_opacity(0.6);
    EXPECT_TRUE(item("소리 끄기")->isChecked());
    EXPECT_FALSE(item("항상 위")->isChecked());
    EXPECT_TRUE(item("60%")->isChecked());
    EXPECT_FALSE(item("100%")->isChecked());

    item("항상 위")->trigger();
    process_events();
    EXPECT_TRUE(item("항상 위")->isChecked());
    // Steps from 60% to 65%, which must clear the old mark without moving it to a neighbour.
    ui_->execute(Command::OpacityUp); // the ] key
    EXPECT_FALSE(item("60%")->isChecked());
    EXPECT_FALSE(item("70%")->isChecked()) << "65% is no preset";
}

TEST_F(TrayMenuTest, OnlyTheMatchingPresetIsMarked)
{
    for (const int pct : OPACITY_PRESETS) {
        // Goes through the fraction and back: 70 is set as 0.7 and must be found again as 70%.
        ui_->set_opacity(pct / 100.0);
        EXPECT_EQ(marked_presets(), std::vector<std::string>{std::to_string(pct)});
    }
    // Values halfway between presets must not be rounded to the nearest one.
    for (const double between : {0.85, 0.35, 0.95}) {
        ui_->set_opacity(between);
        EXPECT_TRUE(marked_presets().empty()) << between;
    }
}

TEST_F(TrayMenuTest, PresetDuringAlarmIsSavedButWindowStaysOpaque)
{
    start(R"({"muted": true, "minutes": 1})");
    ui_->action_toggle();
    // One second past the minute, so the countdown has surely run out. The alarm is muted by the
    // settings.
    tick(61.0);
    ASSERT_TRUE(ui_->alarm_active());
    item("50%")->trigger();
    process_events();
    EXPECT_EQ(ui_->opacity(), 0.5);
    EXPECT_NE(saved().find("\"opacity\": 0.5"), std::string::npos);
    // The choice is stored at once, but the alarm keeps the window fully opaque while it is up.
    EXPECT_EQ(ui_->window()->windowOpacity(), 1.0);
}

} // namespace
} // namespace pimbrel::test
