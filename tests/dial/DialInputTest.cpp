// The dial's mouse and keys on their own: synthetic events in, requests out,
// recorded by a fake of the controller.
#include "support/fake_clock.h"
#include "core/Geometry.h"
#include "dial/DialInput.h"
#include "dial/DialRequests.h"
#include "dial/key_bindings.h"
#include "dial/passes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pimbrel {
namespace {

constexpr auto CTRL = Qt::ControlModifier;
constexpr auto SHIFT = Qt::ShiftModifier;
// Of the flags type itself, while the two above are single enumerators that become flags when
// joined with |.
constexpr Qt::KeyboardModifiers NONE = Qt::NoModifier;

// What the log says for a command the dial runs.
std::string name(Command command)
{
    // There is no default, so a compiler that warns about unhandled enumerators points here when a
    // Command is added. The commands listed last share the text after the switch, which no test
    // expects.
    switch (command) {
    case Command::StartPause:
        return "toggle";
    case Command::Reset:
        return "reset";
    case Command::Mute:
        return "mute";
    case Command::OnTop:
        return "topmost";
    case Command::OpacityDown:
        return "opacity -";
    case Command::OpacityUp:
        return "opacity +";
    case Command::ToggleHelp:
        return "toggle help";
    case Command::ShowHelp:
        return "show help";
    case Command::Hide:
        return "hide";
    case Command::Escape:
        return "escape";
    case Command::Press:
        return "press";
    case Command::CtrlPress:
        return "ctrl press";
    case Command::RightPress:
        return "right press";
    case Command::CtrlRightPress:
        return "ctrl right press";
    case Command::ShowHide:
    case Command::Quit:
    case Command::Show:
    case Command::Close:
    case Command::CloseHelp:
        break;
    }
    return "command the dial has no way to run";
}

// Writes down each request; moves the window as asked, like the controller.
class RecordingRequests final : public DialRequests
{
public:
    // Only binds the reference. In the fixture the window is constructed after this object, so
    // nothing here may use it yet.
    explicit RecordingRequests(QWidget& window) : window_(window) {}

    // A plain press is left to the dial, as the session leaves it while no alarm is up.
    bool execute(Command command) override
    {
        log.push_back(name(command));
        // False only for Command::Press while `passes_press` is set. That false leaves the press
        // to the dial, which may then start a drag; every other command counts as taken.
        return command != Command::Press || !passes_press;
    }
    void add_minutes(int step) override { log.push_back("add " + std::to_string(step)); }
    void set_minutes(int minutes) override { log.push_back("set " + std::to_string(minutes)); }
    void show_reminder(const std::string& text) override { log.push_back("remind " + text); }
    void move_window(int x, int y) override
    {
        // The window really has to move: drag_to() works out the next event's local position from
        // where the window is now.
        window_.move(x, y);
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void window_dropped() override { log.push_back("dropped"); }

    // Set to false, it plays a session that takes the plain press itself, as when an alarm is
    // ended.
    bool passes_press = true;
    std::vector<std::string> log;

private:
    QWidget& window_;
};

using Log = std::vector<std::string>;

class DialInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window_.move(PLACE);
        // The canvas starts at the window's origin, so a point has the same coordinates in both,
        // and adding window_.pos() gives its place on the screen.
        canvas_->setGeometry(0, 0, geometry_.size, geometry_.size);
    }

    // Everything asked since the last call.
    Log taken()
    {
        Log log;
        // The swap also empties the recorder's log, so each expectation covers only what was asked
        // since the one before.
        log.swap(requests_.log);
        return log;
    }

    QPoint centre() const { return QPointF(geometry_.cx, geometry_.cy).toPoint(); }
    static QPoint middle(const Rect& r) { return QPointF((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2).toPoint(); }

    // Events carry the time stamp `ms_`.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = NONE)
    {
        QMouseEvent event(type, at, window_.pos() + at, button, held, mods);
        // Stamped by hand, so the time between two presses is exactly what was added to `ms_`,
        // however fast the test runs.
        event.setTimestamp(ms_);
        QCoreApplication::sendEvent(canvas_, &event);
    }
    // A press well apart in time from any before it.
    void press(QPoint at, Qt::KeyboardModifiers mods = NONE, Qt::MouseButton button = Qt::LeftButton)
    {
        // Only presses move the time on. Releases and hovers carry the stamp of the press before
        // them, so `after` in press_after() counts from press to press.
        ms_ += APART_MS;
        mouse(QEvent::MouseButtonPress, at, button, button, mods);
    }
    // A left press `after` ms past the last one, as plain press or as the
    // toolkit's double-click event.
    void press_after(quint64 after, QPoint at, Qt::KeyboardModifiers mods = NONE,
                     QEvent::Type type = QEvent::MouseButtonPress)
    {
        ms_ += after;
        mouse(type, at, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // No button is held any more: Qt leaves the released one out of the held buttons.
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // Drags, left button held, to a point of the screen.
    void drag_to(QPoint screen)
    {
        // The local position is taken from the window's place at this moment, as for a real
        // pointer over a moving window. After a move to 300,204 a drag to `grab` + (1, 4) arrives
        // at the centre + (1, 0).
        QMouseEvent event(QEvent::MouseMove, screen - window_.pos(), screen, Qt::NoButton, Qt::LeftButton, NONE);
        QCoreApplication::sendEvent(canvas_, &event);
    }
    void hover(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void wheel(QPoint angle, Qt::KeyboardModifiers mods = NONE)
    {
        const QPointF at = centre();
        // Only the angle is filled in, the pixel delta stays empty. Qt counts angles in eighths of
        // a degree, and 120 is one notch of a common wheel.
        QWheelEvent event(at, at + window_.pos(), QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas_, &event);
    }
    void key(int code, const QString& text = {}, Qt::KeyboardModifiers mods = NONE)
    {
        QKeyEvent event(QEvent::KeyPress, code, mods, text);
        // Keys go to the window, while mouse and wheel events go to the canvas.
        QCoreApplication::sendEvent(&window_, &event);
    }

    static constexpr QPoint PLACE{300, 200};
    static constexpr quint64 APART_MS = 60'000;
    quint64 ms_ = 1'000'000;
    Geometry geometry_{1.0};
    FakeClock clock_{1000.0};
    RecordingRequests requests_{window_}; // outlives the window and the input it owns
    QWidget window_;
    // The window is its parent and deletes it, so the fixture holds a plain pointer.
    QWidget* canvas_ = new QWidget(&window_);
    DialInput* input_ = new DialInput(requests_, geometry_, clock_, canvas_, &window_);
    // Has to come after `input_`, which it connects to. Hover changes go into the same log as the
    // requests, so one comparison covers both.
    QMetaObject::Connection hovers_ =
        QObject::connect(input_, &DialInput::hoverChanged, [this] { requests_.log.push_back("hover"); });
};

TEST(DialRegions, ButtonsComeFirstAndEdgesCountIn)
{
    const Geometry g(1.0);
    const Rect h = help_rect(g);
    const Rect d = hide_rect(g);
    // The dial reaches to the outer end of the ticks: a point exactly at this radius is still on
    // it, one 0.01 further is outside.
    const double r = g.tick_outer;
    const struct
    {
        double x, y;
        Region region;
    } cases[] = {
        {h.x0, h.y0, Region::Help},
        {h.x1, h.y1, Region::Help},
        {d.x0, d.y1, Region::Hide},
        {d.x1, d.y0, Region::Hide},
        {g.cx, g.btn_cy, Region::Dial}, // the gap between the buttons
        {h.x0 - 0.01, h.y0, Region::Dial},
        {g.cx, g.cy, Region::Dial},
        {g.cx + r, g.cy, Region::Dial},
        {g.cx, g.cy - r, Region::Dial},
        {g.cx + r + 0.01, g.cy, Region::Outside},
        {0, 0, Region::Outside},
    };
    for (const auto& c : cases)
        EXPECT_EQ(region_at(g, c.x, c.y), c.region) << c.x << ", " << c.y;
}

TEST_F(DialInputTest, LeftPressByRegionAndModifier)
{
    press(middle(help_rect(geometry_)));
    press(middle(hide_rect(geometry_)));
    // In the corner of the square, outside the round dial, so it asks nothing: four presses, three
    // entries.
    press({2, 2});
    press(centre(), CTRL);
    EXPECT_EQ(taken(), (Log{"show help", "hide", "ctrl press"}));
    EXPECT_FALSE(input_->dragging());

    // A plain press the session leaves to the dial arms a drag; its release
    // reminds of Ctrl.
    press(centre());
    // Dragging is already true on the press, before any motion.
    EXPECT_TRUE(input_->dragging());
    EXPECT_EQ(taken(), Log{"press"});
    release(centre());
    EXPECT_FALSE(input_->dragging());
    EXPECT_EQ(taken(), Log{"remind Ctrl + Click"});

    // One the session takes (the alarm ends) arms no drag.
    requests_.passes_press = false;
    // execute() now answers true for the press, so no drag is armed and the release brings no
    // reminder either.
    press(centre());
    EXPECT_FALSE(input_->dragging());
    release(centre());
    EXPECT_EQ(taken(), Log{"press"});
}

TEST_F(DialInputTest, RightPressActsOnTheDialOnly)
{
    // The buttons and the corner ignore the right button even with Ctrl, which leaves two entries
    // for four presses.
    press(middle(help_rect(geometry_)), CTRL, Qt::RightButton);
    press({2, 2}, CTRL, Qt::RightButton);
    press(centre(), NONE, Qt::RightButton);
    press(centre(), CTRL, Qt::RightButton);
    EXPECT_EQ(taken(), (Log{"right press", "ctrl right press"}));
}

TEST_F(DialInputTest, DragMovesOnlyPastTheThresholdThenFollowsEveryMotion)
{
    const QPoint grab = PLACE + centre();
    press(centre());
    // Three pixels on each axis move nothing, although the straight distance is about 4.2, while 4
    // on one axis alone does below. The threshold is expected to hold for each axis by itself.
    drag_to(grab + QPoint(3, -3));
    EXPECT_EQ(taken(), Log{"press"});
    // Once past the threshold the window takes the whole way from the press, 200 + 4 = 204, with
    // nothing held back for the threshold.
    drag_to(grab + QPoint(0, 4));
    // One pixel is now enough. The place is still counted from the press: 300 + 1 and 200 + 4.
    drag_to(grab + QPoint(1, 4));
    // After a real move the release reports the drop instead of reminding of Ctrl.
    release(centre());
    EXPECT_EQ(taken(), (Log{"move 300,204", "move 301,204", "dropped"}));
    EXPECT_FALSE(input_->dragging());

    // A motion without a press moves nothing.
    drag_to(grab + QPoint(40, 40));
    EXPECT_EQ(taken(), Log{});
}

TEST_F(DialInputTest, DoubleClickActsOnceAndRightDoubleClickTwice)
{
    const QPoint at = centre();
    press(at, CTRL);
    release(at);
    // Qt sends this event in place of the second press, so a double click never shows up as two
    // plain presses.
    mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, CTRL);
    release(at);
    EXPECT_EQ(taken(), Log{"ctrl press"});

    press(at, CTRL, Qt::RightButton);
    // For the right button the double-click event counts as a press of its own, hence two entries.
    mouse(QEvent::MouseButtonDblClick, at, Qt::RightButton, Qt::RightButton, CTRL);
    EXPECT_EQ(taken(), (Log{"ctrl right press", "ctrl right press"}));
}

TEST_F(DialInputTest, EveryPressOfAQuickSeriesAfterTheFirstIsDropped)
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    // The longest gap that still belongs to the series. It is read from the style hints, so the
    // test follows the platform's setting.
    const quint64 quick = hints->mouseDoubleClickInterval() - 1;
    const int near = hints->mouseDoubleClickDistance();
    const QPoint at = centre();
    constexpr auto DOUBLE = QEvent::MouseButtonDblClick;

    // The toolkit reports a quadruple click as press, double click, press,
    // double click.
    press(at, CTRL);
    release(at);
    press_after(quick, at, CTRL, DOUBLE);
    release(at);
    // Off by the full double-click distance on both axes, which still counts as near; the next
    // test goes one pixel further.
    press_after(quick, at + QPoint(near, -near), CTRL);
    release(at);
    press_after(quick, at, CTRL, DOUBLE);
    release(at);
    EXPECT_EQ(taken(), Log{"ctrl press"});

    // A plain triple click reminds of Ctrl once; one on HELP opens it once.
    press(at);
    release(at);
    press_after(quick, at, NONE, DOUBLE);
    press_after(quick, at, NONE);
    // This release follows a dropped press and has to stay silent; the one reminder came from the
    // first release.
    release(at);
    const QPoint help = middle(help_rect(geometry_));
    press(help);
    press_after(quick, help, NONE, DOUBLE);
    press_after(quick, help, NONE);
    EXPECT_EQ(taken(), (Log{"press", "remind Ctrl + Click", "show help"}));
}

TEST_F(DialInputTest, AQuickSeriesEndsWithAPauseAFarPressOrAStray)
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    const quint64 interval = hints->mouseDoubleClickInterval();
    const int near = hints->mouseDoubleClickDistance();
    const QPoint at = centre();
    // One pixel past the distance that still counts as near.
    const QPoint far = at + QPoint(0, near + 1);
    const struct
    {
        const char* what;
        std::function<void()> between; // after the double click
        // A gap of exactly the double-click time already ends the series, one millisecond less
        // does not.
        quint64 after;                 // the third press, past the second
        QPoint third;
        Log want;
    } cases[] = {
        {"a pause of the double-click time", [] {}, interval, at, {"ctrl press", "ctrl press"}},
        {"a press beyond the double-click distance", [] {}, interval - 1, far, {"ctrl press", "ctrl press"}},
        {"the pointer straying",
         [&] {
             // The pointer leaves and comes back to the same spot with no time added, so only the
             // motion in between can end the series.
             hover(far);
             hover(at);
         },
         interval - 1,
         at,
         {"ctrl press", "ctrl press"}},
        {"a right press",
         [&] { mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton); },
         interval - 1,
         at,
         {"ctrl press", "right press", "ctrl press"}},
    };
    for (const auto& c : cases) {
        press(at, CTRL);
        release(at);
        // Quick and on the spot, so this one is dropped. The second "ctrl press" wanted in each
        // case has to come from the third press.
        press_after(interval - 1, at, CTRL, QEvent::MouseButtonDblClick);
        release(at);
        c.between();
        press_after(c.after, c.third, CTRL);
        release(c.third);
        EXPECT_EQ(taken(), c.want) << c.what;
    }
}

TEST_F(DialInputTest, WheelAddsUpFractionsIntoNotches)
{
    wheel({0, 40});
    wheel({0, 40});
    EXPECT_EQ(taken(), Log{});
    // 40 + 40 + 40 = 120 makes the first full notch.
    wheel({0, 40});
    EXPECT_EQ(taken(), Log{"add 1"});
    wheel({0, 100});
    wheel({0, -20}); // turning back does not pay off what is left over
    EXPECT_EQ(taken(), Log{});
    // The turn back dropped the 100 and kept -20, so -20 - 100 = -120 gives one step down. Had the
    // 100 stayed, the sum would be -20 and nothing would be asked.
    wheel({0, -100});
    EXPECT_EQ(taken(), Log{"add -1"});

    // Three notches in one event ask three times for 1, not once for 3.
    wheel({0, 360});
    wheel({0, -120}, SHIFT);
    wheel({120, 0}, SHIFT); // Shift+wheel turned into a horizontal scroll
    wheel({0, 120}, CTRL);
    // With both held Ctrl wins: the opacity changes and no ten minutes are taken off.
    wheel({0, -120}, CTRL | SHIFT);
    EXPECT_EQ(taken(), (Log{"add 1", "add 1", "add 1", "add -10", "add 10", "opacity +", "opacity -"}));
}

TEST_F(DialInputTest, KeysByKeyCodeWhateverTheModifiers)
{
    const struct
    {
        // The code decides, not the text: Ctrl+R arrives with a control character as its text and
        // still resets. A code of 0 leaves only the text to go by.
        int code;
        const char* text;
        Qt::KeyboardModifiers mods;
        const char* request; // "" for none
    } cases[] = {
        {Qt::Key_Space, " ", NONE, "toggle"},
        {Qt::Key_R, "R", SHIFT, "reset"},
        {Qt::Key_R, "\x12", CTRL, "reset"},
        {Qt::Key_M, "m", NONE, "mute"},
        {Qt::Key_T, "t", NONE, "topmost"},
        {Qt::Key_H, "H", SHIFT, "toggle help"},
        {Qt::Key_Escape, "", NONE, "escape"},
        {Qt::Key_BracketLeft, "[", NONE, "opacity -"},
        {Qt::Key_BracketRight, "]", NONE, "opacity +"},
        {Qt::Key_Up, "", NONE, "add 1"},
        {Qt::Key_Right, "", NONE, "add 1"},
        {Qt::Key_Down, "", NONE, "add -1"},
        {Qt::Key_Left, "", NONE, "add -1"},
        {Qt::Key_Up, "", SHIFT, "add 10"},
        {Qt::Key_Down, "", CTRL, "opacity -"},
        {Qt::Key_A, "a", NONE, ""},
        {0, "\u00b2", NONE, ""}, // superscript two: no minute count
        {Qt::Key_Exclam, "!", SHIFT, ""},
    };
    for (const auto& c : cases) {
        key(c.code, QString::fromUtf8(c.text), c.mods);
        // An empty `request` has to match an empty log, so an unbound key is checked to ask
        // nothing at all.
        EXPECT_EQ(taken(), *c.request != '\0' ? Log{c.request} : Log{}) << c.code << " " << c.text;
    }
}

TEST(KeyBindings, EachKeyRunsOneCommand)
{
    std::set<int> keys;
    for (const KeyBinding& binding : KEY_BINDINGS)
        EXPECT_TRUE(keys.insert(binding.key).second) << "bound twice: " << binding.key;
}

TEST_F(DialInputTest, TypedDigitsMakeMinutesWithinTheTypingWindow)
{
    // Only the last two digits count: 1, then 12, then 23 and not 123.
    for (const char* digit : {"1", "2", "3"})
        key(0, QString::fromUtf8(digit));
    // The typing window runs on the clock, not on event stamps. At exactly 2 s it is still open,
    // so the 5 joins the 3 to make 35; after 2.01 s the 4 starts afresh.
    clock_.advance(2.0); // the window closes strictly after 2 s
    key(0, "5");
    clock_.advance(2.01);
    key(0, "\uff14"); // full-width, from an input method
    key(0, "\u0662"); // Arabic-Indic
    // Takes the last digit off: 42, 4, 0. With nothing left it still asks for 0.
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(taken(), (Log{"set 1", "set 12", "set 23", "set 35", "set 4", "set 42", "set 4", "set 0", "set 0"}));

    // Backspace opens the window too.
    clock_.advance(30);
    key(Qt::Key_Backspace);
    clock_.advance(1.5);
    key(0, "7");
    EXPECT_EQ(taken(), (Log{"set 0", "set 7"}));
}

TEST_F(DialInputTest, HoverIsReportedOnlyWhenItChanges)
{
    const Rect r = help_rect(geometry_);
    // The dial's face counts as Outside for hovering, which is also where the input starts, so
    // this motion reports nothing.
    hover(centre());
    EXPECT_EQ(input_->hover(), Region::Outside);
    // The cast cuts off the fraction and the 1 steps back inside, so the point is just within the
    // top left corner of HELP.
    hover(QPoint(static_cast<int>(r.x0) + 1, static_cast<int>(r.y0) + 1));
    EXPECT_EQ(input_->hover(), Region::Help);
    hover(middle(r));
    // Straight from one button to the other is a single change: two reports for the four motions
    // so far.
    hover(middle(hide_rect(geometry_)));
    EXPECT_EQ(input_->hover(), Region::Hide);
    EXPECT_EQ(taken(), (Log{"hover", "hover"}));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(canvas_, &leave);
    // The second leave finds the hover already at Outside and adds no report.
    QCoreApplication::sendEvent(canvas_, &leave);
    EXPECT_EQ(input_->hover(), Region::Outside);
    EXPECT_EQ(taken(), Log{"hover"});
}

} // namespace
} // namespace pimbrel
