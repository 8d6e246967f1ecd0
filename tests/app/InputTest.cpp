// Presses, drags and hover on the dial, through the controller.
#include "input_fixture.h"

#include <QStyleHints>
#include <QTest>

#include <functional>
#include <variant>
#include <vector>

namespace pimbrel::test {
namespace {

// Feeds presses, moves, releases, wheel turns and keys to a running program and checks what comes
// out of the controller: timer state, flash text, window place, alarm, focus and saved settings. A
// test begins with start() or start_alarm(), and the table-driven tests call it again for each
// row, because the expected values count from a newly started program. Presses and releases take
// points in the window, while move_on_screen() takes screen points, since a drag shifts the window
// under the pointer. A null file("x") means that no place was saved.
TEST_F(InputTest, PlainClickOnTheDialOnlyRemindsOfCtrlOnRelease)
{
    start();
    press(centre());
    // The press alone may still turn into a drag, so the reminder has to wait for the release.
    EXPECT_EQ(flash(), "");
    release(centre());
    EXPECT_EQ(flash(), "Ctrl + Click");
    EXPECT_EQ(ui_->timer().state(), TimerState::Idle);
    EXPECT_TRUE(file("x").is_null());
}

TEST_F(InputTest, DragFollowsOnlyOncePastTheThresholdAndSavesThePlace)
{
    // Travel counts per axis: 3 on both axes stays a click, though its straight-line length of
    // about 4.2 and its sum of 6 both exceed the 4 of {4, 0}, which moves. The larger of the two
    // distances therefore decides, in either direction.
    const struct
    {
        QPoint travel;
        bool moves;
    } cases[] = {
        {{3, 3}, false}, {{-3, -3}, false}, {{4, 0}, true}, {{0, -4}, true}, {{-3, 4}, true}, {{40, 25}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.travel.x() << ", " << c.travel.y());
        start();
        const QPoint place = ui_->window()->pos();
        // Where the pointer is on the screen at the press. Later positions are built from this
        // fixed point, not from the window, which may have moved.
        const QPoint grab = place + centre();
        press(centre());
        move_on_screen(grab + c.travel);
        EXPECT_EQ(flash(), "");
        if (c.moves) {
            // The window makes up the whole travel, threshold included: {4, 0} moves it by 4, not
            // by the part beyond the threshold.
            EXPECT_EQ(ui_->window()->pos(), place + c.travel);
            // Once it follows, the smallest motion moves it.
            move_on_screen(grab + c.travel + QPoint(1, 0));
            EXPECT_EQ(ui_->window()->pos(), place + c.travel + QPoint(1, 0));
            // The window has followed the pointer, so the release point must be worked out again
            // from the screen position.
            release(pointer_in_window(grab + c.travel + QPoint(1, 0)));
            EXPECT_EQ(file("x"), ui_->window()->x());
            EXPECT_EQ(file("y"), ui_->window()->y());
            EXPECT_EQ(flash(), "");
        } else {
            EXPECT_EQ(ui_->window()->pos(), place);
            // Below the threshold the gesture remains a click: the release brings the reminder and
            // saves no place.
            release(pointer_in_window(grab + c.travel));
            EXPECT_EQ(flash(), "Ctrl + Click");
            EXPECT_TRUE(file("x").is_null());
        }
        EXPECT_FALSE(ui_->window()->input()->dragging());
    }
}

TEST_F(InputTest, CtrlPressStartsAtOnceAndNeverDrags)
{
    start();
    const QPoint place = ui_->window()->pos();
    // With Ctrl the press itself acts, so the countdown runs before the button is up.
    press(centre(), CTRL);
    EXPECT_EQ(ui_->timer().state(), TimerState::Running);
    EXPECT_EQ(flash(), "START");
    // 30 pixels would be far past the threshold of a plain press; here the window must stay.
    move_on_screen(place + centre() + QPoint(30, 30));
    release(centre() + QPoint(30, 30));
    EXPECT_EQ(ui_->window()->pos(), place);
    EXPECT_EQ(flash(), "START");
    EXPECT_TRUE(file("x").is_null());
}

TEST_F(InputTest, DoubleClickActsOnce)
{
    start();
    ui_->action_toggle();
    clock_.advance(3);
    // A double click brings two presses. If both toggled, the running countdown would pause and
    // resume; Paused shows that one was ignored.
    QTest::mouseDClick(win(), Qt::LeftButton, CTRL, centre());
    EXPECT_EQ(ui_->timer().state(), TimerState::Paused);
    EXPECT_EQ(flash(), "PAUSE");

    clock_.advance(3);
    // The 3000 ms delay keeps this double click apart from the one before. Without Ctrl it leaves
    // the countdown paused and brings the reminder.
    QTest::mouseDClick(win(), Qt::LeftButton, NONE, centre(), 3000);
    EXPECT_EQ(ui_->timer().state(), TimerState::Paused);
    EXPECT_EQ(flash(), "Ctrl + Click");
    EXPECT_FALSE(ui_->window()->input()->dragging());
}

TEST_F(InputTest, CtrlTripleClickTogglesOnce)
{
    start();
    ui_->action_toggle();
    clock_.advance(3);
    // Through the toolkit, which marks only the second press as a double
    // click; QTest cannot click three times quickly, so the presses and
    // releases are fed to it with their own time stamps.
    const int quick = QGuiApplication::styleHints()->mouseDoubleClickInterval() / 4;
    int stamp = 100'000'000;
    const QPointF at = centre();
    const QPointF screen = win()->mapToGlobal(at);
    for (int i = 0; i < 3; ++i) {
        qt_handleMouseEvent(win(), at, screen, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, CTRL, stamp);
        qt_handleMouseEvent(win(), at, screen, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, CTRL, stamp);
        QCoreApplication::processEvents();
        stamp += quick;
    }
    // The third press arrives as an ordinary one. If it toggled after the first had paused, the
    // countdown would be running again.
    EXPECT_EQ(ui_->timer().state(), TimerState::Paused);
    EXPECT_EQ(flash(), "PAUSE");
}

TEST_F(InputTest, LeftPressOnTheButtonsAndOutside)
{
    start();
    const QPoint place = ui_->window()->pos();
    press(outside());
    // Far enough to drag from the dial, but a press that began outside it moves nothing.
    move_on_screen(place + outside() + QPoint(20, 20));
    release(outside() + QPoint(20, 20));
    EXPECT_EQ(ui_->window()->pos(), place);
    EXPECT_EQ(flash(), "");

    click(help());
    EXPECT_TRUE(ui_->help_open());
    EXPECT_TRUE(ui_->window()->isVisible());

    click(hide());
    EXPECT_TRUE(ui_->hidden());
    EXPECT_FALSE(ui_->window()->isVisible());
    EXPECT_EQ(ui_->timer().state(), TimerState::Idle);
    EXPECT_EQ(flash(), "");
}

TEST_F(InputTest, LeftPressTakesTheKeyboardFocusAndRightPressDoesNot)
{
    start();
    // The dial's own request for focus at the start has to be over first, or it could take the
    // focus back from the other window later in the test.
    wait_for_dial_focus_request();
    QWidget other;
    other.show();
    other.activateWindow();
    process_events();
    // Unless the other window really holds the focus, the check after the right press would prove
    // nothing.
    ASSERT_EQ(QGuiApplication::focusWindow(), other.windowHandle());

    click(centre(), NONE, Qt::RightButton);
    process_events();
    EXPECT_EQ(QGuiApplication::focusWindow(), other.windowHandle());

    // A left press takes the focus even here, where it neither drags nor flashes.
    click(outside());
    process_events();
    EXPECT_EQ(QGuiApplication::focusWindow(), win());
}

TEST_F(InputTest, RightPressByRegion)
{
    const struct
    {
        const char* name;
        // Holds member functions as well as the lambda around outside(), which needs no fixture
        // object.
        std::function<QPoint(const InputTest&)> at;
        Qt::KeyboardModifiers mods;
        const char* state;
        const char* flash;
    } cases[] = {
        {"help", &InputTest::help, CTRL, "running", ""},
        {"hide", &InputTest::hide, NONE, "running", ""},
        {"outside", [](const InputTest&) { return outside(); }, CTRL, "running", ""},
        {"dial", &InputTest::centre, NONE, "running", "Ctrl + R-Click"},
        {"dial with Ctrl", &InputTest::centre, CTRL, "idle", "RESET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // The countdown must be running, so that a reset, which ends in idle, can be told from a
        // press that did nothing.
        ui_->action_toggle();
        clock_.advance(3);
        click(c.at(*this), c.mods, Qt::RightButton);
        EXPECT_EQ(state_name(ui_->timer().state()), c.state);
        EXPECT_EQ(flash(), c.flash);
        // A right press on the hide or help button, with Ctrl or without, must not work the
        // button.
        EXPECT_TRUE(ui_->window()->isVisible());
        EXPECT_FALSE(ui_->help_open());
    }
}

TEST_F(InputTest, EveryChangeOfTheCountdownEndsTheAlarm)
{
    const struct
    {
        const char* name;
        std::function<void(InputTest&)> act;
        const char* flash;
        // The minutes set afterwards, counted from the 1 that rang: a wheel notch up gives 2, the
        // Down key 0, and the digit 7 replaces the value, so the display reads 7 * 60 = 420
        // seconds.
        int minutes;
    } cases[] = {
        {"left press", [](InputTest& t) { t.press(t.centre()); }, "STOP", 1},
        {"Ctrl left press", [](InputTest& t) { t.press(t.centre(), CTRL); }, "STOP", 1},
        {"right press", [](InputTest& t) { t.click(t.centre(), NONE, Qt::RightButton); }, "", 1},
        {"Ctrl right press", [](InputTest& t) { t.click(t.centre(), CTRL, Qt::RightButton); }, "", 1},
        {"Space", [](InputTest& t) { t.key(Qt::Key_Space, " "); }, "", 1},
        {"R", [](InputTest& t) { t.key(Qt::Key_R, "r"); }, "RESET", 1},
        {"wheel",
         [](InputTest& t) {
             t.wheel({0, 120});
         },
         "2 MIN", 2},
        {"arrow key", [](InputTest& t) { t.key(Qt::Key_Down); }, "0 MIN", 0},
        {"digit", [](InputTest& t) { t.key(Qt::Key_7, "7"); }, "7 MIN", 7},
        {"Backspace", [](InputTest& t) { t.key(Qt::Key_Backspace); }, "0 MIN", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The half opacity shows that the alarm's end restores the window, which is fully opaque
        // while the alarm is up.
        start_alarm(R"(, "opacity": 0.5)");
        const QPoint place = ui_->window()->pos();
        c.act(*this);
        EXPECT_FALSE(ui_->alarm_active());
        EXPECT_EQ(ui_->timer().state(), TimerState::Idle);
        EXPECT_EQ(ui_->timer().display_seconds(), c.minutes * 60);
        EXPECT_EQ(flash(), c.flash);
        EXPECT_NEAR(ui_->window()->windowOpacity(), 0.5, 0.01); // kept in 255ths
        // A press that stopped the alarm starts no drag.
        move_on_screen(place + centre() + QPoint(20, 20));
        release(centre() + QPoint(20, 20));
        EXPECT_EQ(ui_->window()->pos(), place);
        EXPECT_EQ(flash(), c.flash);
    }
}

TEST_F(InputTest, TheButtonsAndCtrlWheelLeaveTheAlarmUp)
{
    start_alarm(R"(, "opacity": 0.5)");
    click(help());
    EXPECT_TRUE(ui_->help_open());
    // One notch down takes 5 points off: 0.5 becomes 0.45 in the file, while the window stays at
    // 1.0 for the alarm.
    wheel({0, -120}, CTRL);
    EXPECT_EQ(flash(), "45% OPAQUE");
    EXPECT_EQ(file("opacity"), 0.45);
    EXPECT_DOUBLE_EQ(ui_->window()->windowOpacity(), 1.0);
    click(hide());
    EXPECT_TRUE(ui_->hidden());
    // Hiding the window does not count as answering the alarm.
    EXPECT_TRUE(ui_->alarm_active());
    EXPECT_EQ(ui_->timer().state(), TimerState::Finished);
}

} // namespace
} // namespace pimbrel::test
