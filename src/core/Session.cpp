/*
 * Turns commands, polls and direct settings into changes of the timer, alarm, view and choices,
 * and reports a step as a Change for the windows to follow. execute() goes through perform() to an
 * action, whose returned text becomes the flash; the other steps flash for themselves. Steps that
 * return a Change end in shown(), which takes the snapshot once the state has settled. Only poll()
 * raises the alarm, so it has to be called for the end of a countdown to be noticed.
 */
#include "core/Session.h"

#include "core/next_wake.h"
#include "core/setting_readers.h"

#include <cmath>
#include <string>
#include <utility>

namespace pimbrel {

namespace {

constexpr double FLASH_SECONDS = 1.4;

} // namespace

Session::Session(std::string config_path, const Clock& clock, std::shared_ptr<BackgroundWriter> writer)
    : choices_(std::move(config_path), std::move(writer))
    , timer_(clock)
{
    // The choices are already loaded here, since choices_ is declared before timer_ and so is
    // built first.
    timer_.apply_minutes(choices().minutes);
}

Change Session::execute(Command command, double now, const Facts& facts)
{
    Change change;
    const std::optional<std::string> text = perform(command, change, now, facts);
    if (text) {
        flash(*text, now);
        const bool opacity = command == Command::OpacityDown || command == Command::OpacityUp;
        change.answer = opacity ? Answer::Opacity : Answer::Countdown;
    }
    // Set after perform(), so the command's table entry alone decides on the redraw, whatever the
    // action did.
    change.shows = command_entry(command).shows;
    return shown(change, now);
}

std::optional<std::string> Session::perform(Command command, Change& change, double now, const Facts& facts)
{
    switch (command) {
    case Command::ShowHide:
        // A dial out of view counts as hidden, so one toggle brings it.
        show_dial(change, !(view_.dial && facts.dial_in_view));
        break;
    case Command::StartPause:
        return action_toggle(change, now);
    case Command::Reset:
        return action_reset(change);
    case Command::Mute:
        return action_mute(change);
    case Command::OnTop:
        return action_topmost(change);
    case Command::OpacityDown:
    case Command::OpacityUp: {
        // The sum may pass a bound; change_opacity() clamps it, so a step up from 1.0 asks for
        // 1.05 and stays at 1.0.
        const double step = command == Command::OpacityUp ? OPACITY_STEP : -OPACITY_STEP;
        return change_opacity(choices().opacity + step, change);
    }
    case Command::ShowHelp:
        open_help(change, true);
        break;
    case Command::ToggleHelp:
        open_help(change, !view_.help);
        break;
    case Command::Quit:
        change.quit = true;
        break;
    case Command::Show:
        show_dial(change, true);
        break;
    case Command::Hide:
        show_dial(change, false);
        break;
    case Command::Escape:
        // One Escape closes one thing: the help window first, and the dial only on the next.
        if (view_.help)
            open_help(change, false);
        else
            show_dial(change, false);
        break;
    case Command::Close:
        // With a tray the dial only hides: the tray brings it back and
        // quits. Without one, the close request is the way out.
        if (facts.tray)
            show_dial(change, false);
        else
            change.quit = true;
        break;
    case Command::CloseHelp:
        open_help(change, false);
        break;
    case Command::Press:
    case Command::CtrlPress:
    case Command::RightPress:
    case Command::CtrlRightPress:
        return press(command, change, now);
    }
    // Reached by the commands that only move windows or quit; they flash nothing.
    return std::nullopt;
}

void Session::show_dial(Change& change, bool shown)
{
    // The mark is set even if the view was already so, because showing a dial that is shown must
    // still bring it forward.
    view_.dial = shown;
    change.dial = true;
}

void Session::open_help(Change& change, bool open)
{
    view_.help = open;
    change.help = true;
}

std::optional<std::string> Session::press(Command command, Change& change, double now)
{
    const bool left = command == Command::Press || command == Command::CtrlPress;
    // Tested before the command is looked at, so during an alarm even Ctrl presses only end it and
    // never start a new countdown. A left press also flashes STOP.
    if (alarm_active_) {
        stop_alarm(change);
        timer_.reset();
        if (!left)
            return std::nullopt;
        flash("STOP", now);
        change.answer = Answer::Countdown;
        return std::nullopt;
    }
    switch (command) {
    case Command::CtrlPress:
        return action_toggle(change, now);
    case Command::CtrlRightPress:
        return action_reset(change);
    case Command::RightPress:
        // A reminder, not an answer for a screen reader to repeat.
        flash("Ctrl + R-Click", now);
        return std::nullopt;
    // Only a plain Press gets here, as perform() sends just the four press commands.
    default:
        change.passed = true;
        return std::nullopt;
    }
}

std::optional<std::string> Session::action_toggle(Change& change, double now)
{
    // No text is returned, so execute() neither flashes nor sets an answer.
    if (alarm_active_) {
        stop_alarm(change);
        timer_.reset();
        return std::nullopt;
    }
    if (!timer_.toggle_at(now))
        return "SET TIME";
    // Read after the toggle, so the word names the state just entered.
    return timer_.running() ? "START" : "PAUSE";
}

std::string Session::action_reset(Change& change)
{
    // Does nothing when no alarm is up, so an ordinary reset leaves change.sound at Keep.
    stop_alarm(change);
    timer_.reset();
    return "RESET";
}

std::string Session::action_mute(Change& change)
{
    change_choice(change, SettingKey::Muted, [](Choices& c) { c.muted = !c.muted; });
    // The alarm goes quiet but stays up.
    if (choices().muted)
        change.sound = Sound::Stop;
    // Unmuting leaves change.sound at Keep: an alarm already up stays quiet, since only poll()
    // starts the sound.
    return choices().muted ? "MUTE" : "SOUND";
}

std::string Session::action_topmost(Change& change)
{
    change_choice(change, SettingKey::Topmost, [](Choices& c) { c.topmost = !c.topmost; });
    change.on_top = true;
    return choices().topmost ? "TOP ON" : "TOP OFF";
}

Change Session::poll(double now)
{
    Change change;
    change.shows = true;
    if (timer_.poll_at(now)) {
        alarm_active_ = true;
        // Muting holds back the sound alone; the alarm is still raised and a hidden dial still
        // shown.
        if (!choices().muted)
            change.sound = Sound::Start;
        show_dial(change, true);
        // window_opacity() has just gone to full strength because the alarm is up, so the window
        // must follow.
        change.opacity = true;
    }
    return shown(change, now);
}

Change Session::add_minutes(int step, double now)
{
    Change change;
    stop_alarm(change);
    timer_.adjust_minutes(step);
    return remember_minutes(change, now);
}

Change Session::set_minutes(int minutes, double now)
{
    Change change;
    stop_alarm(change);
    timer_.apply_minutes(minutes);
    return remember_minutes(change, now);
}

Change Session::remember_minutes(Change change, double now)
{
    // The minutes are read back from the timer, not taken from the caller, so the file and the
    // flash hold what the timer settled on.
    change_choice(change, SettingKey::Minutes, [this](Choices& c) { c.minutes = timer_.set_minutes(); });
    flash(std::to_string(timer_.set_minutes()) + " MIN", now);
    change.answer = Answer::Countdown;
    change.shows = true;
    return shown(change, now);
}

Change Session::set_opacity(double value, double now)
{
    Change change;
    // change_opacity() runs before flash() as its argument, so the text already tells the new
    // value.
    flash(change_opacity(value, change), now);
    change.answer = Answer::Opacity;
    change.shows = true;
    return shown(change, now);
}

std::string Session::change_opacity(double value, Change& change)
{
    change_choice(change, SettingKey::Opacity, [value](Choices& c) { c.opacity = clamp_opacity(value); });
    change.opacity = true;
    // Reads the stored choice, so the clamped value is told. Rounding matters: 0.57 * 100 falls
    // just under 57 in doubles, and a bare cast would say 56.
    return std::to_string(static_cast<int>(std::lround(choices().opacity * 100))) + "% OPAQUE";
}

Change Session::show_reminder(const std::string& text, double now)
{
    // The answer stays None, so a screen reader is not asked to repeat a reminder.
    flash(text, now);
    Change change;
    change.shows = true;
    return shown(change, now);
}

void Session::set_help_lang(const std::string& lang)
{
    // An unknown language is dropped without a word. This goes straight to choices_, as there is
    // no Change here to mark.
    if (is_help_lang(lang))
        choices_.change(SettingKey::HelpLang, [&lang](Choices& c) { c.help_lang = lang; });
}

double Session::next_wake(double now) const
{
    // The qualifier is needed: inside the class the bare name finds this member, not the free
    // function.
    return pimbrel::next_wake({now, timer_.running(), timer_.deadline(), timer_.total(), alarm_active_, flash_until_});
}

void Session::change_choice(Change& change, SettingKey key, const std::function<void(Choices&)>& edit)
{
    choices_.change(key, edit);
    change.choices = true;
}

void Session::flash(const std::string& text, double now)
{
    flash_ = text;
    // A new flash replaces the old one and starts its time afresh. Set at 10.0 it lasts until
    // 11.4, where flash_at() already gives "".
    flash_until_ = now + FLASH_SECONDS;
}

void Session::stop_alarm(Change& change)
{
    if (!alarm_active_)
        return;
    alarm_active_ = false;
    change.sound = Sound::Stop;
    // window_opacity() falls back to the user's choice once the alarm is down. The timer is left
    // alone here; callers reset or set it themselves.
    change.opacity = true;
}

Change Session::shown(Change change, double now) const
{
    // Must come last in a step: a change made to the timer or alarm afterwards would be missing
    // from the shot.
    change.shot = snapshot(now);
    return change;
}

} // namespace pimbrel
