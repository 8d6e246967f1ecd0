#pragma once

#include "core/ChoiceStore.h"
#include "core/Snapshot.h"
#include "core/TimerCore.h"
#include "core/commands.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pimbrel {

class BackgroundWriter;

// What the alarm's sound must do after a step.
enum class Sound { Keep, Start, Stop };

// What a user's step answered with its flash text, for a screen reader to
// say again when nothing it tells of changed (the opacity at its bound).
enum class Answer { None, Countdown, Opacity };

// What the session shows around itself: the dial window, and the help
// window beside it.
struct View
{
    bool dial = true;
    bool help = false;
};

// What only the windows know when a command comes.
struct Facts
{
    bool dial_in_view = true; // shown, not minimised, on the desktop in view
    bool tray = true;         // a tray can bring a hidden dial back
};

// What one step of the session changed, for the parts that show it.
struct Change
{
    Snapshot shot;      // the session at the reading the step was made at
    bool shows = false; // the dial and the tray are drawn again from `shot`
    Sound sound = Sound::Keep;
    bool opacity = false; // the window's opacity follows window_opacity()
    bool on_top = false;  // the window's stacking follows choices().topmost
    bool choices = false; // the user's choices changed: what shows them follows
    bool dial = false;    // the dial follows view().dial: shown, it comes forward with the focus
    bool help = false;    // the help window follows view().help: open, it comes forward
    bool quit = false;
    bool passed = false; // a press the session left to the dial: a drag
    Answer answer = Answer::None;
};

// The countdown session: the timer, the alarm, the flash text and the user's
// choices, and what each command does to them. Every step takes the clock's
// reading from the caller, so one step sees one moment; the timer's own
// queries read the clock the session is given, which is the caller's.
class Session
{
public:
    // `config_path` is the settings file; `clock`, which must outlive the
    // session, runs the countdown; without a writer, saves are on disk
    // before they return.
    Session(std::string config_path, const Clock& clock, std::shared_ptr<BackgroundWriter> writer = nullptr);

    // Carries out `command`, with what the windows are like now; its entry
    // in COMMANDS says whether the dial is drawn again afterwards.
    Change execute(Command command, double now, const Facts& facts = {});
    // Notices the end of the countdown and raises the alarm.
    Change poll(double now);
    Change add_minutes(int step, double now);
    Change set_minutes(int minutes, double now);
    Change set_opacity(double value, double now);
    Change show_reminder(const std::string& text, double now);
    const View& view() const { return view_; }
    // Keeps `lang` only if the help window has that language.
    void set_help_lang(const std::string& lang);
    void save_position(int x, int y) { choices_.save_position(x, y); }

    const TimerCore& timer() const { return timer_; }
    bool alarm_active() const { return alarm_active_; }
    const Choices& choices() const { return choices_.choices(); }
    // Waits, at most `limit`, until every save so far is on disk or has failed.
    bool wait_saved(std::chrono::milliseconds limit) const { return choices_.wait_saved(limit); }

    Snapshot snapshot(double now) const { return Snapshot::take(timer_, alarm_active_, now); }
    // The flash text while it lasts, else "".
    std::string flash_at(double now) const { return now < flash_until_ ? flash_ : std::string(); }
    // When anything shown next changes; NEVER while nothing can until the user acts.
    double next_wake(double now) const;
    // The alarm shows at full strength, whatever the choice.
    double window_opacity() const { return alarm_active_ ? OPACITY_MAX : choices().opacity; }

private:
    // Makes `edit` to the choices, saves `key` and marks `change`.
    void change_choice(Change& change, SettingKey key, const std::function<void(Choices&)>& edit);
    // The user's actions; each returns the flash text that tells what it did.
    // Starts or pauses the countdown, or ends an alarm that is up, silently.
    std::optional<std::string> action_toggle(Change& change, double now);
    std::string action_reset(Change& change);
    std::string action_mute(Change& change);
    std::string action_topmost(Change& change);
    // Runs `command` into `change`; the flash text it shows, if any.
    std::optional<std::string> perform(Command command, Change& change, double now, const Facts& facts);
    // What the windows' commands do to the view.
    void show_dial(Change& change, bool shown);
    void open_help(Change& change, bool open);
    // A press on the dial's face: during the alarm it only ends it.
    std::optional<std::string> press(Command command, Change& change, double now);
    void flash(const std::string& text, double now);
    // Stops an alarm that is up, sound and all.
    void stop_alarm(Change& change);
    // Sets the opacity within its bounds and returns the flash text that tells it.
    std::string change_opacity(double value, Change& change);
    // Saves the set minutes and flashes them.
    Change remember_minutes(Change change, double now);
    // `change`, shown at `now`.
    Change shown(Change change, double now) const;

    ChoiceStore choices_;
    TimerCore timer_;
    bool alarm_active_ = false;
    View view_;
    std::string flash_;
    double flash_until_ = 0.0;
};

} // namespace pimbrel
