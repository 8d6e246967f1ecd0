// The dial window as assistive technology sees it: its name, role and
// description, the HELP and HIDE buttons with their presses, the hint line,
// and the change events a reader hears.
#include "support/fake_clock.h"
#include "core/Geometry.h"
#include "dial/DialRequests.h"
#include "dial/DialSpeech.h"
#include "dial/DialWindow.h"
#include "dial/passes.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QObject>

#include <string>
#include <vector>

namespace pimbrel {
namespace {

// Writes down the requests a press can make.
class PressLog final : public DialRequests
{
public:
    // With no alarm reported, a press on a button can only lead to the button's own request.
    bool alarm_active() const override { return false; }
    void end_alarm(bool) override { log.push_back("end alarm"); }
    void execute(Command command) override
    {
        // Commands other than these three leave no trace in the log.
        if (command == Command::StartPause)
            log.push_back("toggle");
        else if (command == Command::Reset)
            log.push_back("reset");
        else if (command == Command::ToggleHelp)
            log.push_back("toggle help");
    }
    void add_minutes(int) override {}
    void set_minutes(int) override {}
    void show_help() override { log.push_back("show help"); }
    void hide_window() override { log.push_back("hide"); }
    void escape() override {}
    void show_reminder(const std::string&) override {}
    void hover_changed() override {}
    void move_window(int, int) override {}
    void window_dropped() override {}

    std::vector<std::string> log;
};

// The hint is taken by value and moved into the state; fields not set here keep the defaults of
// DialState.
DialState running(long long seconds, std::string hint = "RUNNING")
{
    DialState state;
    state.phase = DialPhase::Running;
    state.display_seconds = seconds;
    state.hint = std::move(hint);
    return state;
}

class DialAccessibleTest : public ::testing::Test
{
protected:
    // The window stands away from the screen's corner, so a part that reported window coordinates
    // as screen coordinates would miss by 200 and 100.
    void SetUp() override { window.move(200, 100); }

    // Asked anew on each use; Qt keeps one interface per object and hands the same one back while
    // the object lives.
    QAccessibleInterface* dial() { return QAccessible::queryAccessibleInterface(&window); }

    // Members are built in this order and destroyed in reverse. The window is handed the geometry,
    // the requests and the clock, so it must stay last.
    FakeClock clock;
    Geometry geometry{1.0};
    PressLog requests;
    DialWindow window{geometry, requests, clock, false};
};

TEST_F(DialAccessibleTest, TheWindowIsADialNamedPimbrelDescribedByItsState)
{
    // The state goes straight to the speech object, without a controller and without painting.
    window.speech()->follow(running(299), clock.now());
    QAccessibleInterface* iface = dial();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Dial);
    EXPECT_EQ(iface->text(QAccessible::Name), "Pimbrel");
    EXPECT_EQ(iface->text(QAccessible::Description), "Running, 4 minutes 59 seconds left");

    // The painted canvas is no part of the tree: the dial's own parts are.
    ASSERT_EQ(iface->childCount(), 3);
    // A row's place in this table is the child index it is checked against. The box stays empty
    // for the hint, because only buttons are looked up by position below.
    const struct
    {
        const char* name;
        QAccessible::Role role;
        Rect box;
    } parts[] = {
        {"HELP", QAccessible::Button, help_rect(geometry)},
        {"HIDE", QAccessible::Button, hide_rect(geometry)},
        {"RUNNING", QAccessible::StatusBar, {}},
    };
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* part = iface->child(i);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->text(QAccessible::Name), parts[i].name);
        EXPECT_EQ(part->role(), parts[i].role);
        EXPECT_EQ(part->parent(), iface);
        EXPECT_EQ(iface->indexOfChild(part), i);
        // The same object each time, so a reader can hold on to it.
        EXPECT_EQ(iface->child(i), part);
        if (parts[i].role == QAccessible::Button) {
            // The button's middle is worked out in window coordinates and then mapped to the
            // screen, since both rect and childAt speak in screen coordinates.
            const QPoint middle = window.mapToGlobal(
                QPointF((parts[i].box.x0 + parts[i].box.x1) / 2, (parts[i].box.y0 + parts[i].box.y1) / 2).toPoint());
            EXPECT_TRUE(part->rect().contains(middle)) << parts[i].name;
            EXPECT_EQ(iface->childAt(middle.x(), middle.y()), part) << parts[i].name;
        }
    }
    // One past the last child gives null, not a crash or a repeat.
    EXPECT_EQ(iface->child(3), nullptr);
}

TEST_F(DialAccessibleTest, PressingAButtonAsksWhatAClickAsks)
{
    QAccessibleInterface* iface = dial();
    ASSERT_NE(iface, nullptr);
    // Children 0 and 1 are HELP and HIDE, in the order of the test above.
    for (int i : {0, 1}) {
        QAccessibleActionInterface* actions = iface->child(i)->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        // A name the button doesn't know must do nothing. The log below would otherwise hold more
        // than one entry per button.
        actions->doAction(QStringLiteral("no such action"));
    }
    EXPECT_EQ(requests.log, (std::vector<std::string>{"show help", "hide"}));
    EXPECT_EQ(iface->child(2)->actionInterface(), nullptr); // the hint line is only read
}

TEST_F(DialAccessibleTest, AReaderHearsChangesPacedWhileRunning)
{
    DialSpeech& speech = *window.speech();
    std::vector<std::string> heard;
    // The handler reads the description back through the accessibility interface when the signal
    // arrives, so the log holds what a reader would get at that moment, not what the signal
    // carried.
    QObject::connect(&speech, &DialSpeech::descriptionChanged, &speech,
                     [&] { heard.push_back(dial()->text(QAccessible::Description).toStdString()); });
    QObject::connect(&speech, &DialSpeech::hintChanged, &speech,
                     [&] { heard.push_back("hint " + dial()->child(2)->text(QAccessible::Name).toStdString()); });
    // One call a second for 21 seconds. The description is heard at 300, 290 and 280 and stays
    // silent between them, while the hint is heard as soon as it differs: START at 300 and RUNNING
    // at 295.
    for (long long left = 300; left >= 280; --left) {
        speech.follow(running(left, left > 295 ? "START" : "RUNNING"), clock.now());
        clock.advance(1.0);
    }
    // One second after the last description only the hint is news, so the new time of 4:39 isn't
    // spoken yet.
    speech.follow(running(279, "PAUSE"), clock.now());
    // The phase now changes at the same clock time and with the same seconds. It is heard at once,
    // which shows that the pacing holds back only the passing of time.
    DialState paused = running(279, "PAUSE");
    paused.phase = DialPhase::Paused;
    speech.follow(paused, clock.now());

    EXPECT_EQ(heard,
              (std::vector<std::string>{
                  "Running, 5 minutes left",
                  "hint START",
                  "hint RUNNING",
                  "Running, 4 minutes 50 seconds left",
                  "Running, 4 minutes 40 seconds left",
                  "hint PAUSE",
                  "Paused, 4 minutes 39 seconds left",
              }));
}

} // namespace
} // namespace pimbrel
