#pragma once

#include "alarm/AlarmPlayer.h"
#include "alarm/Beeper.h"
#include "alarm/WaitClock.h"
#include "core/Clock.h"
#include "core/FileOps.h"
#include "core/Session.h"
#include "core/Snapshot.h"
#include "core/commands.h"
#include "core/screens.h"
#include "core/ThreadOwner.h"
#include "dial/DialRequests.h"
#include "dial/DialState.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QObject;
class QTimer;

namespace pimbrel {

class DialWindow;
class HelpWindow;
class LoopPoster;
class TrayIcon;
struct Geometry;

// What runs beside the event loop: the alarm's sound and the threads of the
// alarm and the saves. Tests hand in fakes.
struct Background
{
    BeeperFactory make_beeper = make_platform_beeper;
    std::shared_ptr<WaitClock> alarm_clock = WaitClock::system();
    ThreadOwner& threads = ThreadOwner::process();
};

// The controller: owns every part of the program for the whole run, drives
// the countdown with a tick that comes whenever something shown changes, carries out what the dial, the tray and
// the help window ask for, and hands other threads' work to the loop.
class PimbrelUI final : public DialRequests
{
public:
    // `config_path` is the settings file; `clock` drives every time reading;
    // `files` carries every save.
    explicit PimbrelUI(const std::string& config_path, const Clock& clock = Clock::system(),
                       std::shared_ptr<FileOps> files = FileOps::system(), Background background = {});
    // Shuts down, if nothing has yet.
    ~PimbrelUI() override;
    PimbrelUI(const PimbrelUI&) = delete;
    PimbrelUI& operator=(const PimbrelUI&) = delete;

    // --- lifecycle (PimbrelUI.cpp)
    void run();
    // Runs `fn` on the event loop; safe from any thread.
    void post(std::function<void()> fn);
    // A thread that may still post while the controller is destroyed, or
    // after, posts through this; work posted then is dropped.
    std::shared_ptr<LoopPoster> poster() const { return poster_; }
    // Notices the countdown's end and shows the session as it is now.
    void tick();
    // When the next tick is due on the clock; NEVER while nothing can change
    // until the user acts.
    double next_tick_at() const { return next_tick_at_; }
    // Saves the dial's place, shuts down and ends the event loop; once only.
    void quit_app();
    // Waits, at most `limit`, for the settings saved so far to reach the disk.
    bool wait_saved(std::chrono::milliseconds limit) const { return session_.wait_saved(limit); }

    // --- the dial window (window.cpp)
    void hide_window() override;
    void show_window();
    void toggle_window();
    void move_window(int x, int y) override;
    void window_dropped() override;
    // Lays the dial, and the help window while it is open, out at the DPI
    // `scale` as a start at that scale would, the dial's centre kept; a
    // scale it already has changes nothing.
    void rescale(double scale);

    // --- what the user asks of the session (actions.cpp)
    void execute(Command command) override;
    void action_toggle() { execute(Command::StartPause); }
    void action_reset() { execute(Command::Reset); }
    void action_mute() { execute(Command::Mute); }
    void action_topmost() { execute(Command::OnTop); }
    void set_opacity(double value);
    void set_help_lang(const std::string& lang);
    void add_minutes(int step) override;
    void set_minutes(int minutes) override;
    bool alarm_active() const override { return session_.alarm_active(); }
    void end_alarm(bool announce) override;
    void show_reminder(const std::string& text) override;
    void hover_changed() override;

    // --- the help window (help.cpp)
    void show_help() override;
    void close_help();
    void toggle_help();
    void escape() override;
    bool help_open() const;

    // --- what the program shows, for the views and for tests
    const TimerCore& timer() const { return session_.timer(); }
    bool muted() const { return session_.choices().muted; }
    bool topmost() const { return session_.choices().topmost; }
    double opacity() const { return session_.choices().opacity; }
    // The chosen language, else the user's interface language.
    std::string help_lang() const;
    bool hidden() const { return hidden_; }
    bool quitting() const { return quitting_; }
    // The countdown as shown now.
    Snapshot snapshot() const { return session_.snapshot(clock_.now()); }
    // The flash text while it lasts, else "".
    std::string flash_text() const { return session_.flash_at(clock_.now()); }
    DialState dial_state() const { return dial_state(snapshot()); }
    // Absent once the program quits.
    DialWindow* window() const { return window_.get(); }
    TrayIcon* tray() const { return tray_.get(); }
    HelpWindow* help_window() const;
    const Geometry& geometry() const { return *geometry_; }

private:
    // The one way out, whichever comes first: quitting, the end of the loop
    // or the controller's end. Waits for the last save, at most a bound,
    // and never for the alarm's sound.
    void shut_down();
    DialState dial_state(const Snapshot& shot) const;
    // Carries out on the sound and the windows what a step of the session
    // changed, and shows it.
    void apply(const Change& change);
    // Saves where the dial is.
    void remember_place();
    void schedule_tick(double now);
    void connect_tray();
    void build_window();
    // Cuts the corners from the window's input, and from its look when
    // nothing composites.
    void shape_window(bool composited);
    bool on_screen(double x, double y, int size) const;
    // The scale a dial saved at (x, y) opens at, where that place is still
    // usable at it.
    std::optional<double> scale_at_place(double x, double y) const;
    // Follows the scale of the dial's monitor.
    void watch_scale();
    // Lets the help window keep its size when the system moves it to
    // another DPI: it follows the dial's scale, not its own monitor's.
    void keep_help_size();
    void move_to_default_place();
    // Moves the dial back to its default place when no screen holds it any more.
    void watch_screens();
    void keep_on_screen();
    // The system asked to close the dial (Alt+F4, the taskbar's Close).
    void close_requested();
    // The dial and the tray as `shot` has them, and the next tick set.
    void render(const Snapshot& shot);
    void render() { render(snapshot()); }
    void draw(const Snapshot& shot);
    void apply_opacity();
    void update_tray_checks();

    const Clock& clock_;
    Session session_;
    AlarmPlayer alarm_;

    bool hidden_ = false;
    bool quitting_ = false;

    std::unique_ptr<Geometry> geometry_;
    std::unique_ptr<DialWindow> window_;
    std::unique_ptr<QAbstractNativeEventFilter> compositing_watch_; // reshapes the window
    std::unique_ptr<QAbstractNativeEventFilter> dpi_watch_;         // rescales the window
    std::unique_ptr<QAbstractNativeEventFilter> help_dpi_watch_;    // keeps the help window's size
    // Where the last rescale put the dial and the centre it kept there.
    struct Rescaled
    {
        ScreenPoint at;
        double cx = 0;
        double cy = 0;
    };
    std::optional<Rescaled> rescaled_;
    std::unique_ptr<TrayIcon> tray_;
    QPointer<HelpWindow> help_;

    std::unique_ptr<QObject> loop_target_; // lives on the event-loop thread; receives post()
    std::shared_ptr<LoopPoster> poster_;   // closed before loop_target_ goes
    std::unique_ptr<QTimer> tick_timer_;
    double next_tick_at_ = 0.0;
};

} // namespace pimbrel
