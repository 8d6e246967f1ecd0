// The dial window as assistive technology sees it: a window named Pimbrel
// holding the dial, its name, role and description, the HELP and HIDE
// buttons with their presses, the hint line, and the notifications a reader
// hears of changes.
#include "support/fake_clock.h"
#include "core/Geometry.h"
#include "dial/AccessibilityBridge.h"
#include "dial/DialAccessible.h"
#include "dial/DialCanvas.h"
#include "dial/DialRequests.h"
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
    bool execute(Command command) override
    {
        // Five commands leave an entry; a command outside this chain is accepted without a trace,
        // so an exact comparison of `log` says nothing about it. The answer is true either way.
        if (command == Command::StartPause)
            log.push_back("toggle");
        else if (command == Command::Reset)
            log.push_back("reset");
        else if (command == Command::ToggleHelp)
            log.push_back("toggle help");
        else if (command == Command::ShowHelp)
            log.push_back("show help");
        else if (command == Command::Hide)
            log.push_back("hide");
        return true;
    }
    // The remaining requests are swallowed, which keeps `log` to commands alone.
    void add_minutes(int) override {}
    void set_minutes(int) override {}
    void show_reminder(const std::string&) override {}
    void move_window(int, int) override {}
    void window_dropped() override {}

    std::vector<std::string> log;
};

DialState running(long long seconds, std::string hint = "RUNNING")
{
    // Fields not set here keep the defaults of DialState. The first test counts on that: it
    // expects "Not always on top" without setting anything for it.
    DialState state;
    state.phase = Phase::Running;
    state.display_seconds = seconds;
    state.hint = std::move(hint);
    return state;
}

class DialAccessibleTest : public ::testing::Test
{
protected:
    // Away from the screen's origin, window and screen coordinates differ by 200 and 100, which
    // the rect() and childAt() checks need to tell one from the other.
    void SetUp() override { window_.move(200, 100); }

    // Qt makes the interface on the first request and keeps it in its own cache, so the tests
    // compare these pointers and must not delete them.
    QAccessibleInterface* frame() { return QAccessible::queryAccessibleInterface(&window_); }
    QAccessibleInterface* dial() { return QAccessible::queryAccessibleInterface(window_.canvas()); }

    FakeClock clock_;
    Geometry geometry_{1.0};
    PressLog requests_;
    // Built from the members above, so it has to stay below them: members are constructed in this
    // order and destroyed in reverse.
    DialWindow window_{geometry_, requests_, clock_, false};
};

TEST_F(DialAccessibleTest, TheWindowHoldsADialNamedPimbrelDescribedByItsState)
{
    // 299 s is 4 × 60 + 59, the "4 minutes 59 seconds" of the description below.
    DialState state = running(299);
    state.muted = true;
    window_.accessibility()->follow(state);
    // A reader's title and status line commands look for the window.
    QAccessibleInterface* top = frame();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->role(), QAccessible::Window);
    EXPECT_EQ(top->text(QAccessible::Name), "Pimbrel");
    QAccessibleInterface* iface = dial();
    ASSERT_NE(iface, nullptr);
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->child(0), iface);
    EXPECT_EQ(iface->parent(), top);
    EXPECT_EQ(iface->role(), QAccessible::Dial);
    EXPECT_EQ(iface->text(QAccessible::Name), "Pimbrel");
    EXPECT_EQ(iface->text(QAccessible::Description),
              "Running, 4 minutes 59 seconds left. Sound off. Not always on top");

    ASSERT_EQ(iface->childCount(), 3);
    const struct
    {
        const char* name;
        QAccessible::Role role;
        // In the dial's own coordinates. The hint line leaves it empty, as the position checks
        // below run for buttons only.
        Rect box;
    } parts[] = {
        {"HELP", QAccessible::Button, help_rect(geometry_)},
        {"HIDE", QAccessible::Button, hide_rect(geometry_)},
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
            // The middle of the box is taken as a point of the window, rounded to a whole pixel
            // and mapped to the screen, since rect() and childAt() work in screen coordinates.
            const QPoint middle = window_.mapToGlobal(
                QPointF((parts[i].box.x0 + parts[i].box.x1) / 2, (parts[i].box.y0 + parts[i].box.y1) / 2).toPoint());
            EXPECT_TRUE(part->rect().contains(middle)) << parts[i].name;
            EXPECT_EQ(iface->childAt(middle.x(), middle.y()), part) << parts[i].name;
        }
    }
    // One index past the last child has to give null.
    EXPECT_EQ(iface->child(3), nullptr);
    // A reader says a notification inside a status bar without its role.
    QAccessibleInterface* notice = iface->child(2)->child(0);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_EQ(notice->parent(), iface->child(2));
    EXPECT_EQ(iface->child(2)->indexOfChild(notice), 0);
}

TEST_F(DialAccessibleTest, PressingAButtonAsksWhatAClickAsks)
{
    QAccessibleInterface* iface = dial();
    ASSERT_NE(iface, nullptr);
    // Children 0 and 1 are HELP and HIDE, in the order the test above fixes.
    for (int i : {0, 1}) {
        QAccessibleActionInterface* actions = iface->child(i)->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        // An unknown action name has to ask nothing: the log below holds one entry for each
        // button, not two.
        actions->doAction(QStringLiteral("no such action"));
    }
    // HELP asks ShowHelp, not ToggleHelp; the log has different words for the two, so a mix-up
    // would show.
    EXPECT_EQ(requests_.log, (std::vector<std::string>{"show help", "hide"}));
    EXPECT_EQ(iface->child(2)->actionInterface(), nullptr); // the hint line is only read
}

TEST_F(DialAccessibleTest, AReaderHearsEachChangeOnceAndNoSecondOfTheCountdown)
{
    AccessibilityBridge& bridge = *window_.accessibility();
    std::vector<std::string> heard;
    // Sender and receiver are the same object, so the slot runs inside the emit and reads each
    // notice before the next follow() can replace it.
    QObject::connect(&bridge, &AccessibilityBridge::noticed, &bridge, [&] { heard.push_back(bridge.notice()); });
    DialState idle;
    idle.display_seconds = 300;
    bridge.follow(idle); // the focus says the first state
    // Eleven states from 300 down to 290. Only the first comes as an answer to the user, and it
    // alone is heard, as "Running, 5 minutes left".
    for (long long left = 300; left >= 290; --left)
        bridge.follow(running(left), left == 300 ? Answer::Countdown : Answer::None);
    DialState muted = running(290);
    muted.muted = true;
    // The seconds are still 290 and only the sound differs, so "Sound off" is expected by itself
    // even though the answer is Countdown.
    bridge.follow(muted, Answer::Countdown);
    DialState alarm;
    alarm.phase = Phase::Alarm;
    // Mute stays on, so the sound setting does not change together with the phase and "Time is up"
    // is the one notice wanted.
    alarm.muted = true;
    bridge.follow(alarm);
    EXPECT_EQ(heard, (std::vector<std::string>{"Running, 5 minutes left", "Sound off", "Time is up"}));
}

// A reader reads a notification's name some time after it showed: by then
// the next change may have come.
TEST_F(DialAccessibleTest, EachNotificationKeepsItsOwnTextAndTheLastGoes)
{
    AccessibilityBridge& bridge = *window_.accessibility();
    // renew_notice() belongs to DialAccessible and cannot be reached through the plain interface
    // pointer.
    auto* iface = dynamic_cast<DialAccessible*>(dial());
    ASSERT_NE(iface, nullptr);
    DialState idle;
    idle.display_seconds = 300;
    bridge.follow(idle);
    // Copied from `idle`, so only the seconds differ: 360 here and 420 below, the 7 minutes of the
    // expected text.
    DialState six = idle;
    six.display_seconds = 360;
    bridge.follow(six, Answer::Countdown);
    // The id is kept and not the pointer, because the next renew_notice() does away with this
    // object: looking up an id that is gone gives null, while a kept pointer would dangle.
    const QAccessible::Id first = QAccessible::uniqueId(iface->renew_notice());
    DialState seven = idle;
    seven.display_seconds = 420;
    bridge.follow(seven, Answer::Countdown);
    const QAccessible::Id second = QAccessible::uniqueId(iface->renew_notice());
    // The first went, so a late reader hears nothing rather than the second twice.
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr);
    QAccessibleInterface* notice = QAccessible::accessibleInterface(second);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(QAccessible::Name), "Set to 7 minutes");
    EXPECT_EQ(iface->text(QAccessible::Value), "Set to 7 minutes");
    EXPECT_EQ(iface->child(2)->child(0), notice);
    // The bridge moves on to 5 minutes without a renew_notice() here, so `notice` still exists and
    // has to say the text it was made with, not the bridge's newest.
    bridge.follow(idle, Answer::Countdown);
    EXPECT_EQ(notice->text(QAccessible::Name), "Set to 7 minutes");
}

} // namespace
} // namespace pimbrel
