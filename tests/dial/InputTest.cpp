// The mouse, the wheel and the keyboard on the dial, driven through the
// toolkit's own event delivery.
#include "support/ui_fixture.h"

#include "app/DialWindow.h"
#include "dial/DialCanvas.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <variant>
#include <vector>

namespace pimbrel::test {
namespace {

// Drives the whole application window and looks at what the user would notice: the flash text, the
// state of the countdown, the window's place and opacity, and the settings file. Most mouse input
// goes through QTest to the native window, while wheel, keys and leave events are sent straight to
// the widgets. Each start builds the app on fresh settings, so table-driven tests start again for
// every case. Many tests then start the countdown and let three seconds pass, so that the START
// flash is over and an empty flash really means that nothing was said.
constexpr auto CTRL = Qt::ControlModifier;
constexpr auto SHIFT = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers NONE = Qt::NoModifier;

// The members are public because the case tables hold functions that call them on an InputTest
// from outside.
class InputTest : public UiFixture
{
public:
    // Each start begins from a settings file of its own.
    void start(const std::string& settings_text = "{}")
    {
        // Lets the events queued while the window is built run out before a test sends its own.
        UiFixture::start(settings_text);
        process_events();
    }

    // Starts a one-minute countdown and runs it out: the alarm is up, the
    // START flash long gone.
    void start_alarm(const std::string& extra = "")
    {
        // The extra text goes inside the JSON object after the last entry, so it must bring its
        // own leading comma.
        start(R"({"minutes": 1, "muted": true)" + extra + "}");
        ui->action_toggle();
        // One second more than the minute that was set.
        tick(61);
        ASSERT_TRUE(ui->_alarm_active);
    }

    // QTest's mouse functions are given the native window, so the points they take count from its
    // corner.
    QWindow* win() const { return ui->root->windowHandle(); }
    QPoint centre() const { return QPointF(ui->g->cx, ui->g->cy).toPoint(); }
    static QPoint middle(const Rect& r) { return QPointF((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2).toPoint(); }
    QPoint help() const { return middle(ui->_help_rect()); }
    QPoint hide() const { return middle(ui->_hide_rect()); }
    static QPoint outside() { return {2, 2}; }

    void press(QPoint at, Qt::KeyboardModifiers mods = NONE, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(win(), button, mods, at);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(win(), button, NONE, at);
    }
    void click(QPoint at, Qt::KeyboardModifiers mods = NONE, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(win(), button, mods, at);
    }
    // Moves the pointer, buttons held as they are, to a point of the screen.
    void move_on_screen(QPoint screen) { QTest::mouseMove(win(), screen - ui->root->pos()); }
    // Once a drag has moved the window, the same screen point has other window coordinates; a
    // release must be given the new ones.
    QPoint pointer_in_window(QPoint screen) const { return screen - ui->root->pos(); }

    void wheel(QPoint angle, Qt::KeyboardModifiers mods = NONE)
    {
        const QPointF at = centre();
        // The wheel event is built by hand, so its screen position must be worked out to match the
        // local one.
        QWheelEvent event(at, ui->canvas->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(ui->canvas, &event);
    }

    void key(int code, const QString& text = {}, Qt::KeyboardModifiers mods = NONE)
    {
        QKeyEvent event(QEvent::KeyPress, code, mods, text);
        QCoreApplication::sendEvent(ui->root.get(), &event);
    }

    // The flash text still showing, or "".
    std::string flash() const { return clock.now() < ui->_hint_until ? ui->_hint : ""; }

    // Gives null when nothing was saved and also when the key is absent, so a null check covers
    // both.
    Settings::Value file(const std::string& key) const
    {
        const std::string text = saved();
        if (text.empty())
            return nullptr;
        return Settings::Value::parse(text).value(key, Settings::Value());
    }
};

TEST_F(InputTest, RegionsGiveTheButtonsPrecedenceAndCountEdgesIn)
{
    start();
    const Rect h = ui->_help_rect();
    const Rect d = ui->_hide_rect();
    const double cx = ui->g->cx;
    const double cy = ui->g->cy;
    const double r = ui->g->tick_outer;
    // The same edges as in the test of the region function, asked through the app, which answers
    // with names.
    const struct
    {
        double x, y;
        const char* region;
    } cases[] = {
        {h.x0, h.y0, "help"},       {h.x1, h.y1, "help"},          {d.x0, d.y1, "hide"},
        {d.x1, d.y0, "hide"},       {cx, ui->g->btn_cy, "dial"}, // the gap between the buttons
        {h.x0 - 0.01, h.y0, "dial"}, {cx, cy, "dial"},              {cx + r, cy, "dial"},
        {cx, cy - r, "dial"},        {cx + r + 0.01, cy, "outside"}, {0, 0, "outside"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui->_region(c.x, c.y), c.region) << c.x << ", " << c.y;
}

TEST_F(InputTest, PlainClickOnTheDialOnlyRemindsOfCtrlOnRelease)
{
    start();
    // The press alone says nothing yet, because it may still become a drag.
    press(centre());
    EXPECT_EQ(flash(), "");
    release(centre());
    EXPECT_EQ(flash(), "Ctrl + Click");
    EXPECT_EQ(ui->core.state, "idle");
    EXPECT_TRUE(file("x").is_null());
}

TEST_F(InputTest, DragFollowsOnlyOncePastTheThresholdAndSavesThePlace)
{
    // Travel is judged per axis, in both directions: 3 and 3 stays a click, while -3 and 4 is a
    // drag because of the 4.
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
        const QPoint place = ui->root->pos();
        const QPoint grab = place + centre();
        press(centre());
        move_on_screen(grab + c.travel);
        EXPECT_EQ(flash(), "");
        if (c.moves) {
            // The window follows by the whole travel at once, with no jump back by the threshold.
            EXPECT_EQ(ui->root->pos(), place + c.travel);
            // Once it follows, the smallest motion moves it.
            move_on_screen(grab + c.travel + QPoint(1, 0));
            EXPECT_EQ(ui->root->pos(), place + c.travel + QPoint(1, 0));
            // The window now stands elsewhere, so the release point is worked out again from the
            // screen.
            release(pointer_in_window(grab + c.travel + QPoint(1, 0)));
            // The place is in the file after the release and matches where the window really is.
            EXPECT_EQ(file("x"), ui->root->x());
            EXPECT_EQ(file("y"), ui->root->y());
            EXPECT_EQ(flash(), "");
        } else {
            EXPECT_EQ(ui->root->pos(), place);
            release(pointer_in_window(grab + c.travel));
            // Too short a travel ends as a plain click, with its reminder and without saving a
            // place.
            EXPECT_EQ(flash(), "Ctrl + Click");
            EXPECT_TRUE(file("x").is_null());
        }
        // Forgotten after the release either way; a left-over origin would make later motion drag
        // the window.
        EXPECT_FALSE(ui->_drag_origin.has_value());
    }
}

TEST_F(InputTest, CtrlPressStartsAtOnceAndNeverDrags)
{
    start();
    const QPoint place = ui->root->pos();
    press(centre(), CTRL);
    EXPECT_EQ(ui->core.state, "running");
    EXPECT_EQ(flash(), "START");
    // Far beyond the threshold, so a Ctrl press that armed a drag would move the window here.
    move_on_screen(place + centre() + QPoint(30, 30));
    release(centre() + QPoint(30, 30));
    EXPECT_EQ(ui->root->pos(), place);
    // The release doesn't replace START by the Ctrl reminder.
    EXPECT_EQ(flash(), "START");
    EXPECT_TRUE(file("x").is_null());
}

TEST_F(InputTest, DoubleClickActsOnce)
{
    start();
    ui->action_toggle();
    clock.advance(3);
    // The countdown is running, so one toggle pauses it. If both presses counted, it would be
    // running again.
    QTest::mouseDClick(win(), Qt::LeftButton, CTRL, centre());
    EXPECT_EQ(ui->core.state, "paused");
    EXPECT_EQ(flash(), "PAUSE");

    clock.advance(3);
    QTest::mouseDClick(win(), Qt::LeftButton, NONE, centre());
    EXPECT_EQ(ui->core.state, "paused");
    // The plain double click changes nothing about the countdown and leaves no drag behind.
    EXPECT_EQ(flash(), "Ctrl + Click");
    EXPECT_FALSE(ui->_drag_origin.has_value());
}

TEST_F(InputTest, LeftPressOnTheButtonsAndOutside)
{
    start();
    const QPoint place = ui->root->pos();
    press(outside());
    // The motion with the button down shows that a press outside the circle can't grab the window.
    move_on_screen(place + outside() + QPoint(20, 20));
    release(outside() + QPoint(20, 20));
    EXPECT_EQ(ui->root->pos(), place);
    EXPECT_EQ(flash(), "");

    click(help());
    EXPECT_TRUE(ui->_help_open());
    // Opening the help leaves the dial itself on screen.
    EXPECT_TRUE(ui->root->isVisible());

    click(hide());
    EXPECT_TRUE(ui->_hidden);
    EXPECT_FALSE(ui->root->isVisible());
    // Neither button touches the countdown or flashes a text.
    EXPECT_EQ(ui->core.state, "idle");
    EXPECT_EQ(flash(), "");
}

TEST_F(InputTest, LeftPressTakesTheKeyboardFocusAndRightPressDoesNot)
{
    start();
    // The dial asks for the focus once, 120 ms after it is built; on a slow
    // run (sanitizers) that must not fall between the steps below.
    QTest::qWait(150);
    QWidget other;
    other.show();
    other.activateWindow();
    process_events();
    // The other window must hold the focus first, or the check after the right press would prove
    // nothing.
    ASSERT_EQ(QGuiApplication::focusWindow(), other.windowHandle());

    click(centre(), NONE, Qt::RightButton);
    process_events();
    EXPECT_EQ(QGuiApplication::focusWindow(), other.windowHandle());

    // Even a press outside the circle, which does nothing else, takes the focus.
    click(outside());
    process_events();
    EXPECT_EQ(QGuiApplication::focusWindow(), win());
}

TEST_F(InputTest, RightPressByRegion)
{
    const struct
    {
        const char* name;
        // Holds either a member function or a lambda; both are called with the running test, so
        // the point comes from the window just started.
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
        ui->action_toggle();
        // Puts the START flash behind, so an empty flash means that the press itself said nothing.
        clock.advance(3);
        click(c.at(*this), c.mods, Qt::RightButton);
        EXPECT_EQ(ui->core.state, c.state);
        EXPECT_EQ(flash(), c.flash);
        EXPECT_TRUE(ui->root->isVisible());
        EXPECT_FALSE(ui->_help_open());
    }
}

TEST_F(InputTest, EveryChangeOfTheCountdownEndsTheAlarm)
{
    // The minute column is where the dial stands afterwards, starting from 1: a notch up gives 2,
    // the down key 0, the digit 7 replaces the number and Backspace clears it. Space and both
    // right presses end the alarm silently, and Ctrl with the right button shows no RESET.
    const struct
    {
        const char* name;
        std::function<void(InputTest&)> act;
        const char* flash;
        int minutes;
    } cases[] = {
        {"left press", [](InputTest& t) { t.press(t.centre()); }, "STOP", 1},
        {"Ctrl left press", [](InputTest& t) { t.press(t.centre(), CTRL); }, "STOP", 1},
        {"right press", [](InputTest& t) { t.click(t.centre(), NONE, Qt::RightButton); }, "", 1},
        {"Ctrl right press", [](InputTest& t) { t.click(t.centre(), CTRL, Qt::RightButton); }, "", 1},
        {"Space", [](InputTest& t) { t.key(Qt::Key_Space, " "); }, "", 1},
        {"R", [](InputTest& t) { t.key(Qt::Key_R, "r"); }, "RESET", 1},
        {"wheel", [](InputTest& t) { t.wheel({0, 120}); }, "2 MIN", 2},
        {"arrow key", [](InputTest& t) { t.key(Qt::Key_Down); }, "0 MIN", 0},
        {"digit", [](InputTest& t) { t.key(Qt::Key_7, "7"); }, "7 MIN", 7},
        {"Backspace", [](InputTest& t) { t.key(Qt::Key_Backspace); }, "0 MIN", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Half opacity is set so that the return from the alarm can be seen; while the alarm is up
        // the window is fully opaque, as the next test shows.
        start_alarm(R"(, "opacity": 0.5)");
        const QPoint place = ui->root->pos();
        c.act(*this);
        EXPECT_FALSE(ui->_alarm_active);
        EXPECT_EQ(ui->core.state, "idle");
        // The time shown goes back to the full set minutes instead of staying at zero.
        EXPECT_EQ(ui->core.display_seconds(), c.minutes * 60);
        EXPECT_EQ(flash(), c.flash);
        EXPECT_NEAR(ui->root->windowOpacity(), 0.5, 0.01); // kept in 255ths
        // A press that stopped the alarm starts no drag.
        move_on_screen(place + centre() + QPoint(20, 20));
        // Some cases pressed without releasing. This release must bring neither a move nor a Ctrl
        // reminder over the flash already checked.
        release(centre() + QPoint(20, 20));
        EXPECT_EQ(ui->root->pos(), place);
        EXPECT_EQ(flash(), c.flash);
    }
}

TEST_F(InputTest, TheButtonsAndCtrlWheelLeaveTheAlarmUp)
{
    start_alarm(R"(, "opacity": 0.5)");
    click(help());
    EXPECT_TRUE(ui->_help_open());
    wheel({0, -120}, CTRL);
    EXPECT_EQ(flash(), "45% OPAQUE");
    EXPECT_EQ(file("opacity"), 0.45);
    // The new value of 0.45 is flashed and saved, but the window keeps full opacity as long as the
    // alarm is up.
    EXPECT_DOUBLE_EQ(ui->root->windowOpacity(), 1.0);
    click(hide());
    EXPECT_TRUE(ui->_hidden);
    // Hiding the dial doesn't end the alarm.
    EXPECT_TRUE(ui->_alarm_active);
    EXPECT_EQ(ui->core.state, "finished");
}

TEST_F(InputTest, WheelSetsTheMinutesWithinBounds)
{
    // The result stays between 0 and 99: 95 with Shift would be 105 and stops at 99, and 5 less
    // ten stops at 0. An event of 360 is three notches and takes 5 to 8.
    const struct
    {
        int minutes;
        QPoint angle;
        Qt::KeyboardModifiers mods;
        int want;
    } cases[] = {
        {5, {0, 120}, NONE, 6},   {5, {0, -120}, NONE, 4},   {5, {0, 120}, SHIFT, 15}, {5, {0, -120}, SHIFT, 0},
        {99, {0, 120}, NONE, 99}, {95, {0, 120}, SHIFT, 99}, {0, {0, -120}, NONE, 0},  {1, {0, 120}, NONE, 2},
        // Shift+wheel turned into a horizontal scroll by the system.
        {5, {120, 0}, SHIFT, 15}, {5, {0, 360}, NONE, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " " << c.angle.y() << " " << c.angle.x());
        start(R"({"minutes": )" + std::to_string(c.minutes) + "}");
        ui->action_toggle(); // a running countdown is discarded
        clock.advance(3);
        wheel(c.angle, c.mods);
        EXPECT_EQ(ui->core.state, "idle");
        EXPECT_EQ(ui->core.display_seconds(), c.want * 60);
        // The flash and the saved value are expected even where the bound left the number as it
        // was.
        EXPECT_EQ(flash(), std::to_string(c.want) + " MIN");
        EXPECT_EQ(file("minutes"), c.want);
    }
}

TEST_F(InputTest, WheelFractionsAddUpToWholeNotches)
{
    start();
    wheel({0, 40});
    wheel({0, 40});
    EXPECT_EQ(ui->core.set_minutes, 5);
    EXPECT_EQ(flash(), "");
    // Part of a notch writes nothing, so the file is still the one the test began with.
    EXPECT_EQ(saved(), "{}");
    wheel({0, 40});
    EXPECT_EQ(ui->core.set_minutes, 6);
    wheel({0, 100});
    EXPECT_EQ(ui->core.set_minutes, 6);
    wheel({0, -20}); // turning back does not pay off what is left over
    // Starting again from -20, this completes -120 and takes 6 back to 5. Had the 100 been kept,
    // the sum would be -20 and the minutes would stay at 6.
    wheel({0, -100});
    EXPECT_EQ(ui->core.set_minutes, 5);
}

TEST_F(InputTest, CtrlWheelStepsTheOpacity)
{
    start();
    wheel({0, -120}, CTRL);
    EXPECT_EQ(ui->opacity.load(), 0.95);
    EXPECT_EQ(flash(), "95% OPAQUE");
    EXPECT_EQ(file("opacity"), 0.95);
    // The file began empty, so saving the opacity wrote the minutes as well, at their unchanged
    // value.
    EXPECT_EQ(file("minutes"), 5);
    EXPECT_EQ(ui->core.set_minutes, 5);
}

// Each case begins with a running countdown. Keys that change the minutes leave it idle, while
// mute, top and opacity let it run on. The bracket that raises the opacity is already at its limit
// of 100% and still flashes and saves.
TEST_F(InputTest, KeysActByKeyCodeWhateverTheModifiers)
{
    const struct
    {
        int code;
        const char* text;
        Qt::KeyboardModifiers mods;
        const char* flash;
        const char* state;
        const char* setting; // settings key that must hold `value`, or null
        Settings::Value value;
    } cases[] = {
        {Qt::Key_Space, " ", NONE, "PAUSE", "paused", nullptr, nullptr},
        {Qt::Key_R, "R", SHIFT, "RESET", "idle", nullptr, nullptr},
        {Qt::Key_R, "\x12", CTRL, "RESET", "idle", nullptr, nullptr},
        {Qt::Key_M, "m", NONE, "MUTE", "running", "muted", true},
        {Qt::Key_M, "M", SHIFT, "MUTE", "running", "muted", true},
        {Qt::Key_T, "t", NONE, "TOP OFF", "running", "topmost", false},
        {Qt::Key_BracketLeft, "[", NONE, "95% OPAQUE", "running", "opacity", 0.95},
        {Qt::Key_BracketRight, "]", NONE, "100% OPAQUE", "running", "opacity", 1.0},
        {Qt::Key_Up, "", NONE, "6 MIN", "idle", "minutes", 6},
        {Qt::Key_Right, "", NONE, "6 MIN", "idle", "minutes", 6},
        {Qt::Key_Down, "", NONE, "4 MIN", "idle", "minutes", 4},
        {Qt::Key_Left, "", NONE, "4 MIN", "idle", "minutes", 4},
        {Qt::Key_Up, "", SHIFT, "15 MIN", "idle", "minutes", 15},
        {Qt::Key_Down, "", CTRL, "95% OPAQUE", "running", "opacity", 0.95},
        {Qt::Key_A, "a", NONE, "", "running", nullptr, nullptr},
        {0, "\u00b2", NONE, "", "running", nullptr, nullptr}, // superscript two: no minute count
        {Qt::Key_Exclam, "!", SHIFT, "", "running", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.code);
        start();
        ui->action_toggle();
        clock.advance(3);
        key(c.code, QString::fromUtf8(c.text), c.mods);
        EXPECT_EQ(flash(), c.flash);
        EXPECT_EQ(ui->core.state, c.state);
        // Without a settings key the case must not have saved at all, so the file is compared with
        // its starting text.
        if (c.setting != nullptr)
            EXPECT_EQ(file(c.setting), c.value);
        else
            EXPECT_EQ(saved(), "{}");
    }
}

TEST_F(InputTest, TypedDigitsSetTheMinutesWithinTheTypingWindow)
{
    using Step = std::variant<const char*, double>; // a key's text ("\b" for Backspace) or a pause
    // Backspace edits the digits typed last even after a long pause: 25, then 30 seconds, gives 2.
    // A digit after such a pause starts a new number, as with 5 and then 3.
    const struct
    {
        std::vector<Step> steps;
        std::vector<const char*> flashes;
        int minutes;
    } cases[] = {
        {{"0", "7"}, {"0 MIN", "7 MIN"}, 7},
        {{"1", "2", "3"}, {"1 MIN", "12 MIN", "23 MIN"}, 23},
        {{"5", 2.5, "3"}, {"5 MIN", "3 MIN"}, 3},
        {{"2", 2.0, "5"}, {"2 MIN", "25 MIN"}, 25}, // the window closes strictly after 2 s
        {{"\b"}, {"0 MIN"}, 0},
        {{"2", "5", 30.0, "\b"}, {"2 MIN", "25 MIN", "2 MIN"}, 2},
        {{"9", "\b", 1.5, "4"}, {"9 MIN", "0 MIN", "4 MIN"}, 4},
        {{"\uff12", "\uff15"}, {"2 MIN", "25 MIN"}, 25}, // full-width, from an input method
        {{"\u0664", "\u0662"}, {"4 MIN", "42 MIN"}, 42}, // Arabic-Indic
    };
    for (const auto& c : cases) {
        // The dial starts at 30, and none of the cases builds on it: the first digit replaces the
        // number, and a lone Backspace gives 0 and not 3.
        start(R"({"minutes": 30})");
        std::vector<std::string> flashes;
        for (const Step& step : c.steps) {
            if (const double* pause = std::get_if<double>(&step)) {
                clock.advance(*pause);
                continue;
            }
            const QString text = QString::fromUtf8(std::get<const char*>(step));
            // Digits are sent with key code 0, so they can be recognised by their text alone.
            key(text == "\b" ? Qt::Key_Backspace : 0, text);
            flashes.push_back(flash());
        }
        // The wanted texts are turned into strings first; left as char pointers they could not
        // form the same type of list.
        EXPECT_EQ(flashes, std::vector<std::string>(c.flashes.begin(), c.flashes.end()));
        EXPECT_EQ(ui->core.set_minutes, c.minutes);
        EXPECT_EQ(ui->core.state, "idle");
        EXPECT_EQ(file("minutes"), c.minutes);
    }
}

TEST_F(InputTest, HoverFollowsTheButtonsAndRedrawsOnlyOnChange)
{
    start();
    // _render starts by clearing the list, so a marker that survives shows
    // that nothing was drawn.
    const Item marker = Text{};
    // Puts a single marker in place of the drawn items, ready for the next check.
    const auto mark = [&] {
        ui->items = {marker};
    };
    const auto drawn = [&] { return ui->items != DisplayList{marker}; };
    const Rect r = ui->_help_rect();

    mark();
    QTest::mouseMove(win(), centre());
    // The middle of the dial is no button, so there is no hover and no drawing.
    EXPECT_FALSE(ui->_hover.has_value());
    EXPECT_FALSE(drawn());

    QTest::mouseMove(win(), QPoint(static_cast<int>(r.x0) + 1, static_cast<int>(r.y0) + 1));
    EXPECT_EQ(ui->_hover, "help");
    EXPECT_TRUE(drawn());
    mark();
    // Still on HELP, so the marker must survive.
    QTest::mouseMove(win(), help());
    EXPECT_FALSE(drawn());

    QTest::mouseMove(win(), hide());
    EXPECT_EQ(ui->_hover, "hide");
    EXPECT_TRUE(drawn());

    mark();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(ui->canvas, &leave);
    EXPECT_FALSE(ui->_hover.has_value());
    EXPECT_TRUE(drawn());
    mark();
    // A second leave changes nothing and must not draw again.
    QCoreApplication::sendEvent(ui->canvas, &leave);
    EXPECT_FALSE(drawn());
}

TEST_F(InputTest, HAndEscapeWorkTheHelpWindowThenEscapeHidesTheDial)
{
    start();
    key(Qt::Key_H, "h");
    EXPECT_TRUE(ui->_help_open());
    // The same key closes the window it opened, with Shift as well.
    key(Qt::Key_H, "H", SHIFT);
    EXPECT_FALSE(ui->_help_open());
    key(Qt::Key_H, "h");
    // While the help is open Escape closes only that; the dial goes with the next Escape.
    key(Qt::Key_Escape);
    EXPECT_FALSE(ui->_help_open());
    EXPECT_TRUE(ui->root->isVisible());
    key(Qt::Key_Escape);
    EXPECT_TRUE(ui->_hidden);
    EXPECT_FALSE(ui->root->isVisible());
}

} // namespace
} // namespace pimbrel::test
