// The wheel and the keyboard on the dial, through the controller.
#include "input_fixture.h"

#include <functional>
#include <variant>
#include <vector>

namespace pimbrel::test {
namespace {

// An angle of 120 is one notch, worth one minute, or ten with Shift. The result is held within 0
// to 99: 95 + 10 stops at 99 and 5 - 10 at 0, while 360 is three notches, so 5 becomes 8.
TEST_F(InputTest, WheelSetsTheMinutesWithinBounds)
{
    const struct
    {
        int minutes;
        QPoint angle;
        Qt::KeyboardModifiers mods;
        int want;
    } cases[] = {
        {5, {0, 120}, NONE, 6},
        {5, {0, -120}, NONE, 4},
        {5, {0, 120}, SHIFT, 15},
        {5, {0, -120}, SHIFT, 0},
        {99, {0, 120}, NONE, 99},
        {95, {0, 120}, SHIFT, 99},
        {0, {0, -120}, NONE, 0},
        {1, {0, 120}, NONE, 2},
        // Shift+wheel turned into a horizontal scroll by the system.
        {5, {120, 0}, SHIFT, 15},
        {5, {0, 360}, NONE, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << " " << c.angle.y() << " " << c.angle.x());
        start(R"({"minutes": )" + std::to_string(c.minutes) + "}");
        ui_->action_toggle(); // a running countdown is discarded
        clock_.advance(3);
        wheel(c.angle, c.mods);
        // Holds also where the bound leaves the minutes alone: at 99 a further notch up still
        // discards the countdown, flashes and saves.
        EXPECT_EQ(ui_->timer().state(), TimerState::Idle);
        EXPECT_EQ(ui_->timer().display_seconds(), c.want * 60);
        EXPECT_EQ(flash(), std::to_string(c.want) + " MIN");
        EXPECT_EQ(file("minutes"), c.want);
    }
}

TEST_F(InputTest, WheelFractionsAddUpToWholeNotches)
{
    start();
    wheel({0, 40});
    wheel({0, 40});
    // 40 + 40 is short of 120, so nothing may change yet, neither the minutes nor the flash nor
    // the settings file.
    EXPECT_EQ(ui_->timer().set_minutes(), 5);
    EXPECT_EQ(flash(), "");
    EXPECT_EQ(saved(), "{}");
    wheel({0, 40});
    EXPECT_EQ(ui_->timer().set_minutes(), 6);
    // Leaves 100 of a notch pending. The reversal drops it, so -20 and -100 add up to a full notch
    // down; had it been kept, 100 - 20 - 100 = -20 would leave the minutes at 6.
    wheel({0, 100});
    EXPECT_EQ(ui_->timer().set_minutes(), 6);
    wheel({0, -20}); // turning back does not pay off what is left over
    wheel({0, -100});
    EXPECT_EQ(ui_->timer().set_minutes(), 5);
}

TEST_F(InputTest, CtrlWheelStepsTheOpacity)
{
    start();
    wheel({0, -120}, CTRL);
    EXPECT_EQ(ui_->opacity(), 0.95);
    EXPECT_EQ(flash(), "95% OPAQUE");
    EXPECT_EQ(file("opacity"), 0.95);
    // The file began as {}, so finding the minutes here shows that saving the opacity writes them
    // too.
    EXPECT_EQ(file("minutes"), 5);
    EXPECT_EQ(ui_->timer().set_minutes(), 5);
}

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
        ui_->action_toggle();
        // Three seconds let the START flash run out, so that a key that does nothing, such as A,
        // reads back as an empty flash.
        clock_.advance(3);
        key(c.code, QString::fromUtf8(c.text), c.mods);
        EXPECT_EQ(flash(), c.flash);
        EXPECT_EQ(state_name(ui_->timer().state()), c.state);
        // Rows without a setting demand an untouched file: pausing and resetting save nothing,
        // like the keys that do nothing.
        if (c.setting != nullptr)
            EXPECT_EQ(file(c.setting), c.value);
        else
            EXPECT_EQ(saved(), "{}");
    }
}

// Digits join into a number of which the last two are kept: 1, 2, 3 reads 1, 12, 23. After a pause
// of more than 2 s the next digit starts a new number, yet Backspace still edits the old one: 2,
// 5, a pause of 30 s and Backspace leave 2.
TEST_F(InputTest, TypedDigitsSetTheMinutesWithinTheTypingWindow)
{
    using Step = std::variant<const char*, double>; // a key's text ("\b" for Backspace) or a pause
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
        // With 30 set but nothing typed, Backspace gives 0 and not 3: it works on the typed
        // digits, not on the minutes shown.
        start(R"({"minutes": 30})");
        std::vector<std::string> flashes;
        for (const Step& step : c.steps) {
            if (const double* pause = std::get_if<double>(&step)) {
                // Only the clock moves and no tick is called, so the typing window has to be
                // judged when the next key arrives.
                clock_.advance(*pause);
                continue;
            }
            const QString text = QString::fromUtf8(std::get<const char*>(step));
            // Digits come with key code 0, so they must be recognised by their text; this is what
            // lets full-width and Arabic-Indic digits count.
            key(text == "\b" ? Qt::Key_Backspace : 0, text);
            flashes.push_back(flash());
        }
        EXPECT_EQ(flashes, std::vector<std::string>(c.flashes.begin(), c.flashes.end()));
        EXPECT_EQ(ui_->timer().set_minutes(), c.minutes);
        EXPECT_EQ(ui_->timer().state(), TimerState::Idle);
        EXPECT_EQ(file("minutes"), c.minutes);
    }
}

TEST_F(InputTest, HoverLightsTheButtonUnderThePointer)
{
    start();
    // The colours of the HELP and HIDE labels on the canvas.
    const auto labels = [&] {
        std::string colors;
        for (const Item& item : ui_->window()->canvas()->painted())
            if (const Text* text = std::get_if<Text>(&item);
                text != nullptr && (text->text == "HELP" || text->text == "HIDE"))
                colors += text->text + "=" + text->fill.name() + " ";
        return colors;
    };
    const Rect r = help_rect(ui_->geometry());

    // The centre lies on neither button, and hover() then reports Outside, as it does after the
    // pointer has left.
    QTest::mouseMove(win(), centre());
    EXPECT_EQ(ui_->window()->input()->hover(), Region::Outside);
    EXPECT_EQ(labels(), "HELP=#9a9a9a HIDE=#9a9a9a ");

    // Just inside the corner of the rectangle, to show that the button reacts there and not only
    // at its middle. The cast cuts the fraction, and adding 1 brings the point back inside.
    QTest::mouseMove(win(), QPoint(static_cast<int>(r.x0) + 1, static_cast<int>(r.y0) + 1));
    EXPECT_EQ(ui_->window()->input()->hover(), Region::Help);
    EXPECT_EQ(labels(), "HELP=#ffffff HIDE=#9a9a9a ");

    QTest::mouseMove(win(), hide());
    EXPECT_EQ(ui_->window()->input()->hover(), Region::Hide);
    EXPECT_EQ(labels(), "HELP=#9a9a9a HIDE=#ffffff ");

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(ui_->window()->canvas(), &leave);
    EXPECT_EQ(ui_->window()->input()->hover(), Region::Outside);
    EXPECT_EQ(labels(), "HELP=#9a9a9a HIDE=#9a9a9a ");
}

TEST_F(InputTest, HAndEscapeWorkTheHelpWindowThenEscapeHidesTheDial)
{
    start();
    key(Qt::Key_H, "h");
    EXPECT_TRUE(ui_->help_open());
    key(Qt::Key_H, "H", SHIFT);
    EXPECT_FALSE(ui_->help_open());
    key(Qt::Key_H, "h");
    // key() sends to the dial window even while the help is open, so Escape arriving there must
    // close the help first and hide the dial only when no help is open.
    key(Qt::Key_Escape);
    EXPECT_FALSE(ui_->help_open());
    EXPECT_TRUE(ui_->window()->isVisible());
    key(Qt::Key_Escape);
    EXPECT_TRUE(ui_->hidden());
    EXPECT_FALSE(ui_->window()->isVisible());
}

} // namespace
} // namespace pimbrel::test
