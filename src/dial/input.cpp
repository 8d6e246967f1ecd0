/*
 * Turns mouse, wheel and key events on the dial into actions on the window, the countdown and the
 * settings. A press is first placed by _region(), then runs a button, silences an alarm, toggles
 * the countdown with Ctrl, or arms a drag that the move and release handlers carry on through
 * _drag_origin and _drag_moved. Arrow keys go through the wheel handler, and digits collect in
 * _typed until a pause ends the number. Handlers that change what is shown flash a hint where
 * needed and then call _render().
 */
#include "app/PimbrelUI.h"

#include "app/DialWindow.h"
#include "dial/DialCanvas.h"
#include "dial/InputFilter.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace pimbrel {

namespace {

constexpr double TYPING_WINDOW = 2.0; // seconds
constexpr size_t TYPED_LENGTH = 2;
constexpr int MINUTE_STEP = 1;
constexpr int SHIFT_MINUTE_STEP = 10;
// Only the sign matters: _on_wheel() picks the size of the step itself.
constexpr int ARROW_DELTA = 120;

int state_of(const QInputEvent& event) { return modifier_state(event.modifiers()); }

// The value of the one decimal digit a key typed, full-width forms and other
// scripts' digits included. A superscript two and the like are digits of
// another kind and cannot be read as minutes.
std::optional<int> typed_digit(const QString& text)
{
    // Counted in whole code points, so a digit stored as two UTF-16 units is still one character.
    // Keys that type nothing give an empty list and are refused.
    const QList<uint> chars = text.toUcs4();
    if (chars.size() != 1 || !QChar::isDigit(chars.front()))
        return std::nullopt;
    return QChar::digitValue(chars.front());
}

} // namespace

void PimbrelUI::_bind_events()
{
    if (root && canvas != nullptr)
        new InputFilter(*this, canvas, root.get()); // owned by root
}

bool PimbrelUI::_ctrl(int state) { return (state & CTRL_MASK) != 0; }

bool PimbrelUI::_shift(int state) { return (state & SHIFT_MASK) != 0; }

bool PimbrelUI::_in_rect(double x, double y, const Rect& rect)
{
    return rect.x0 <= x && x <= rect.x1 && rect.y0 <= y && y <= rect.y1;
}

std::string PimbrelUI::_region(double x, double y) const
{
    // Before there is a geometry, no press or hover can hit anything.
    if (!g)
        return "outside";
    // The buttons are tested before the disc, so a point that lies in both belongs to the button.
    if (_in_rect(x, y, _help_rect()))
        return "help";
    if (_in_rect(x, y, _hide_rect()))
        return "hide";
    if (std::hypot(x - g->cx, y - g->cy) <= g->tick_outer)
        return "dial";
    return "outside";
}

void PimbrelUI::_on_left_down(const QMouseEvent& event)
{
    // A press whose release never came (the window hid meanwhile) must not
    // leave a drag armed for the next one.
    _drag_origin.reset();
    if (!root)
        return;
    root->activateWindow();
    root->setFocus(Qt::MouseFocusReason);

    const std::string region = _region(event.position().x(), event.position().y());
    if (region == "help") {
        show_help();
        return;
    }
    if (region == "hide") {
        hide_window();
        return;
    }
    if (region != "dial")
        return;
    // A press during an alarm only ends it. It returns before a drag is armed, so the release that
    // follows does nothing.
    if (_alarm_active) {
        _stop_alarm();
        core.reset();
        _flash("STOP");
        _render();
        return;
    }
    if (_ctrl(state_of(event))) {
        action_toggle();
        return;
    }
    const QPoint screen = event.globalPosition().toPoint();
    // Where the window was grabbed, measured from its top left corner. Pressed at screen x 500
    // with the window at 480 this is 20; with the pointer at 530 the window goes to 510.
    _drag_origin = std::pair{screen.x() - root->x(), screen.y() - root->y()};
    _drag_moved = false;
}

void PimbrelUI::_on_left_drag(const QMouseEvent& event)
{
    if (!_drag_origin || !root)
        return;
    const QPoint screen = event.globalPosition().toPoint();
    const int nx = screen.x() - _drag_origin->first;
    const int ny = screen.y() - _drag_origin->second;
    if (!_drag_moved) {
        // The window has not moved yet, so these differences are the pointer's travel since the
        // press. Once the threshold is passed the window follows every move, however small, and
        // the release no longer counts as a click.
        if (std::abs(nx - root->x()) < DRAG_THRESHOLD && std::abs(ny - root->y()) < DRAG_THRESHOLD)
            return;
        _drag_moved = true;
    }
    root->move(nx, ny);
}

void PimbrelUI::_on_left_up(const QMouseEvent&)
{
    if (!_drag_origin)
        return;
    _drag_origin.reset();
    if (_drag_moved) {
        // The position is saved once, at the end of the drag, rather than at every move.
        if (root) {
            settings.set("x", root->x());
            settings.set("y", root->y());
            settings.save();
        }
        return;
    }
    // A plain click changes nothing; it shows the gesture that does.
    _flash("Ctrl + Click");
    _render();
}

void PimbrelUI::_on_right_down(const QMouseEvent& event)
{
    if (_region(event.position().x(), event.position().y()) != "dial")
        return;
    // Tested before Ctrl, so that during an alarm a right press ends it with or without the key.
    if (_alarm_active) {
        _stop_alarm();
        core.reset();
        _render();
        return;
    }
    if (_ctrl(state_of(event))) {
        action_reset();
        return;
    }
    _flash("Ctrl + R-Click");
    _render();
}

void PimbrelUI::_on_motion(const QMouseEvent& event)
{
    const std::string region = _region(event.position().x(), event.position().y());
    std::optional<std::string> hover;
    if (region == "help" || region == "hide")
        hover = region;
    // Motion events come in quick succession, so the dial is rendered only when the hovered button
    // changes.
    if (hover == _hover)
        return;
    _hover = hover;
    _render();
}

void PimbrelUI::_on_leave()
{
    if (!_hover)
        return;
    _hover.reset();
    _render();
}

void PimbrelUI::_on_wheel(const _FakeWheel& event)
{
    // With Ctrl the wheel sets opacity and leaves the alarm and the minutes alone.
    if (_ctrl(event.state)) {
        adjust_opacity(event.delta > 0 ? OPACITY_STEP : -OPACITY_STEP);
        return;
    }
    const int step = _shift(event.state) ? SHIFT_MINUTE_STEP : MINUTE_STEP;
    _stop_alarm();
    core.adjust_minutes(event.delta > 0 ? step : -step);
    _remember_minutes();
    // Read back after the change, so the text shows the value the core holds.
    _flash(std::to_string(core.set_minutes) + " MIN");
    _render();
}

void PimbrelUI::_on_key(const QKeyEvent& event)
{
    // By key code, so that Caps Lock, Shift and Ctrl change nothing.
    switch (event.key()) {
    case Qt::Key_Space:
        action_toggle();
        return;
    case Qt::Key_R:
        action_reset();
        return;
    case Qt::Key_H:
        if (_help_open())
            _close_help();
        else
            show_help();
        return;
    case Qt::Key_M:
        action_mute();
        return;
    case Qt::Key_T:
        action_topmost();
        return;
    case Qt::Key_BracketLeft:
        adjust_opacity(-OPACITY_STEP);
        return;
    case Qt::Key_BracketRight:
        adjust_opacity(OPACITY_STEP);
        return;
    case Qt::Key_Up:
    case Qt::Key_Right:
        // Keeps the modifiers: Shift with an arrow steps by 10 minutes, and Ctrl changes the
        // opacity.
        _on_wheel(_FakeWheel{ARROW_DELTA, state_of(event)});
        return;
    case Qt::Key_Down:
    case Qt::Key_Left:
        _on_wheel(_FakeWheel{-ARROW_DELTA, state_of(event)});
        return;
    case Qt::Key_Backspace:
        if (!_typed.empty())
            _typed.pop_back();
        _typed_until = clock.now() + TYPING_WINDOW;
        _apply_typed();
        return;
    default:
        break;
    }
    const std::optional<int> digit = typed_digit(event.text());
    if (!digit)
        return;
    const double now = clock.now();
    if (now > _typed_until)
        _typed.clear();
    // Stored as an ASCII digit whatever script was typed, so that std::stoi can read it.
    _typed.push_back(static_cast<char>('0' + *digit));
    // Keeps the last two digits: 2, 5 and 3 typed in quick succession give 2, 25 and then 53
    // minutes.
    if (_typed.size() > TYPED_LENGTH)
        _typed.erase(0, _typed.size() - TYPED_LENGTH);
    _typed_until = now + TYPING_WINDOW;
    _apply_typed();
}

void PimbrelUI::_apply_typed()
{
    _stop_alarm();
    // Backspace can empty the string, which std::stoi would reject with an exception, so that
    // counts as 0.
    const int minutes = _typed.empty() ? 0 : std::stoi(_typed);
    core.apply_minutes(minutes);
    _remember_minutes();
    _flash(std::to_string(minutes) + " MIN");
    _render();
}

// Closes the help if it is open, and hides the window only when there is no help to close.
void PimbrelUI::_escape()
{
    if (_help_open())
        _close_help();
    else
        hide_window();
}

} // namespace pimbrel
