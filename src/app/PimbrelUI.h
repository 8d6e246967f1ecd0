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

namespace test {
class TestUi;
} // namespace test

class DialWindow;
class HelpWindow;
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
// the countdown with a tick that comes whenever something shown changes, and
// carries out what the dial, the tray and the help window ask for.
class PimbrelUI final : public DialRequests
{
public:
    // `config_path` is the settings file; `clock` times the countdown, the
    // flash text and the clicks on the dial and the tray, but not the
    // alarm's sound (`background`) nor Qt's timers; `files` carries every save.
    explicit PimbrelUI(const std::string& config_path, const Clock& clock = Clock::system(),
                       std::shared_ptr<FileOps> files = FileOps::system(), Background background = {});
    // Shuts down, if nothing has yet.
    ~PimbrelUI() override;
    PimbrelUI(const PimbrelUI&) = delete;
    PimbrelUI& operator=(const PimbrelUI&) = delete;

    // Runs the event loop until the user quits.
    void run();

    // --- what the user asks, from the dial, the tray, the system or a
    // second launch (actions.cpp, window.cpp)
    bool execute(Command command) override;
    void move_window(int x, int y) override;
    void window_dropped() override;
    void add_minutes(int step) override;
    void set_minutes(int minutes) override;
    void show_reminder(const std::string& text) override;

private:
    // Tests drive and read the controller through it (tests/support).
    friend class test::TestUi;

    // --- lifecycle (PimbrelUI.cpp)
    // Runs `fn` on the event loop once the event under way is over, unless
    // the controller has quit or gone by then. Called on the event-loop
    // thread only: no other thread hands the controller work.
    void post(std::function<void()> fn);
    // Notices the countdown's end and shows the session as it is now.
    void tick();
    // Saves the dial's place, shuts down and ends the event loop; once only.
    void quit_app();

    // --- the dial window (window.cpp)
    // Shows the dial and gives it the focus, or hides it, as the session has it.
    void follow_dial();
    // What only the windows know, for the session's next step.
    Facts facts() const;
    // Lays the dial, and the help window while it is open, out at the DPI
    // `scale` as a start at that scale would, the dial's centre kept; a
    // scale it already has changes nothing.
    void rescale(double scale);

    // --- what the user asks of the session (actions.cpp)
    void set_opacity(double value);
    void set_help_lang(const std::string& lang);

    // --- the help window (help.cpp)
    // Opens help, or brings it forward, or closes it, as the session has it.
    void follow_help();
    void open_help();
    void close_help();
    bool help_open() const;
    // The chosen language, else the user's interface language.
    std::string help_lang() const;

    bool muted() const { return session_.choices().muted; }
    bool topmost() const { return session_.choices().topmost; }
    double opacity() const { return session_.choices().opacity; }
    // The countdown as shown now.
    Snapshot snapshot() const { return session_.snapshot(clock_.now()); }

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
    // The dial and the tray as `shot` has them, and the next tick set;
    // `answer` is what the step answered the user, for a screen reader.
    void render(const Snapshot& shot, Answer answer = Answer::None);
    void render() { render(snapshot()); }
    void draw(const Snapshot& shot, Answer answer = Answer::None);
    void apply_opacity();
    void update_tray_checks();

    // --- the alarm's sound (sound.cpp)
    // Starts or stops the alarm's sound.
    void sound(Sound request);
    // Has the alarm's sound connected a few seconds before a deadline and
    // let go of it a while after; between, it costs nothing.
    void keep_sound_ready(const Snapshot& shot);

    const Clock& clock_;
    Session session_;
    AlarmPlayer alarm_;

    bool quitting_ = false;

    std::unique_ptr<Geometry> geometry_;
    std::unique_ptr<DialWindow> window_;
    std::unique_ptr<QAbstractNativeEventFilter> compositing_watch_;   // reshapes the window
    std::unique_ptr<QAbstractNativeEventFilter> dpi_watch_;           // rescales the window
    std::unique_ptr<QAbstractNativeEventFilter> resources_dpi_watch_; // tells the screens of Xft.dpi
    std::unique_ptr<QAbstractNativeEventFilter> help_dpi_watch_;      // keeps the help window's size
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

    // Receives post()'s work; the work still queued goes with it.
    std::unique_ptr<QObject> loop_target_;
    std::unique_ptr<QTimer> tick_timer_;
    std::unique_ptr<QTimer> sound_release_timer_; // lets the prepared sound go
    // When the next tick is due on the clock; NEVER while nothing can change
    // until the user acts.
    double next_tick_at_ = 0.0;
};

} // namespace pimbrel
