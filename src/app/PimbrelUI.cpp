#include "app/PimbrelUI.h"

#include "app/platform.h"
#include "core/BackgroundWriter.h"
#include "core/Geometry.h"
#include "dial/AccessibilityBridge.h"
#include "dial/DialCanvas.h"
#include "dial/DialInput.h"
#include "dial/DialWindow.h"
#include "dial/draw_dial.h"
#include "dial/hint.h"
#include "help/HelpWindow.h"
#include "tray/TrayIcon.h"

#include <QApplication>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

namespace pimbrel {

namespace {

constexpr int BEAT_MS = 100; // the delay of the first tick, and of a retry after a failed one

// How long quitting waits for the last save before leaving the old file.
constexpr std::chrono::seconds QUIT_SAVE_WAIT{2};

} // namespace

PimbrelUI::PimbrelUI(const std::string& config_path, const Clock& clock, std::shared_ptr<FileOps> files,
                     Background background)
    : clock_(clock)
    , session_(config_path, clock_, std::make_shared<BackgroundWriter>(std::move(files), background.threads))
    , alarm_(std::move(background.make_beeper), std::move(background.alarm_clock), background.threads)
    , loop_target_(std::make_unique<QObject>())
{
    build_window();
    tray_ = std::make_unique<TrayIcon>(clock_);
    connect_tray();
    update_tray_checks();
    tray_->start();

    tick_timer_ = std::make_unique<QTimer>();
    tick_timer_->setSingleShot(true);
    tick_timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(tick_timer_.get(), &QTimer::timeout, loop_target_.get(), [this] { tick(); });
    sound_release_timer_ = std::make_unique<QTimer>();
    sound_release_timer_->setSingleShot(true);
    QObject::connect(sound_release_timer_.get(), &QTimer::timeout, loop_target_.get(), [this] { alarm_.release(); });
    draw(snapshot());
    // The first tick, a beat after the start, fills in the tray; from then
    // on a tick comes when something shown changes (schedule_tick).
    next_tick_at_ = clock_.now() + BEAT_MS / 1000.0;
    tick_timer_->start(BEAT_MS);
}

PimbrelUI::~PimbrelUI() { shut_down(); }

void PimbrelUI::connect_tray()
{
    // Each choice runs from the event loop, after the menu has closed; the
    // posted work holds the controller, not the icon, which may be gone.
    QObject::connect(tray_.get(), &TrayIcon::commandChosen, loop_target_.get(),
                     [this](Command command) { post([this, command] { execute(command); }); });
    QObject::connect(tray_.get(), &TrayIcon::opacityChosen, loop_target_.get(),
                     [this](double opacity) { post([this, opacity] { set_opacity(opacity); }); });
}

void PimbrelUI::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(
        loop_target_.get(),
        [this, fn = std::move(fn)] {
            if (!quitting_)
                fn();
        },
        Qt::QueuedConnection);
}

// The tick comes when something shown next changes, not on a fixed beat:
// between changes the program sleeps.
void PimbrelUI::schedule_tick(double now)
{
    if (quitting_ || !tick_timer_)
        return;
    next_tick_at_ = session_.next_wake(now);
    if (!std::isfinite(next_tick_at_)) {
        tick_timer_->stop();
        return;
    }
    // Whole milliseconds, rounded up: a tick never comes before its moment.
    constexpr double SLACK = 1e-6;
    const double ms = std::ceil((next_tick_at_ - now) * 1000.0 - SLACK);
    tick_timer_->start(static_cast<int>(std::clamp(ms, 1.0, double{INT_MAX})));
}

void PimbrelUI::tick()
{
    if (quitting_)
        return;
    try {
        apply(session_.poll(clock_.now()));
    } catch (...) {
        // A failing step must not stop the timer for good: the tick comes
        // again a beat later, set without asking the clock that may have failed.
        next_tick_at_ = 0.0;
        tick_timer_->start(BEAT_MS);
    }
}

void PimbrelUI::quit_app()
{
    if (quitting_)
        return;
    // Only the user's quit keeps the place: the file changes only when they act.
    remember_place();
    shut_down();
    QCoreApplication::quit();
}

void PimbrelUI::shut_down()
{
    if (quitting_)
        return;
    quitting_ = true;
    if (tick_timer_)
        tick_timer_->stop();
    if (sound_release_timer_)
        sound_release_timer_->stop();
    alarm_.stop();
    close_help();
    if (tray_)
        tray_->stop();
    // The window goes before the rest: its last events may still reach the
    // handlers, which need the geometry and the rest.
    window_.reset();
    session_.wait_saved(QUIT_SAVE_WAIT);
}

void PimbrelUI::run()
{
    // However the loop ends, a failure included.
    struct ShutDownOnExit
    {
        PimbrelUI& ui;
        ~ShutDownOnExit() { ui.shut_down(); }
    } shut_down_on_exit{*this};
    if (window_)
        QApplication::exec();
}

DialState PimbrelUI::dial_state(const Snapshot& shot) const
{
    DialState state;
    state.display_seconds = shot.seconds;
    state.lit_ticks = shot.lit_ticks;
    state.phase = shot.phase;
    state.blink = shot.blink;
    state.colon_lit = shot.colon_lit;
    state.muted = muted();
    state.on_top = topmost();
    state.opacity_percent = static_cast<int>(std::lround(opacity() * 100));
    HintLine hint = hint_line(shot.phase, session_.flash_at(shot.now), shot.set_minutes);
    state.hint = std::move(hint.text);
    state.hint_color = hint.color;
    return state;
}

// Drawn from nothing every time; the canvas repaints only what changed. The
// dial, the tray and the next tick all go by the one reading of the clock.
void PimbrelUI::render(const Snapshot& shot, Answer answer)
{
    draw(shot, answer);
    if (tray_)
        tray_->update(TrayStatus::of(shot));
    keep_sound_ready(shot);
    schedule_tick(shot.now);
}

void PimbrelUI::draw(const Snapshot& shot, Answer answer)
{
    if (!window_)
        return;
    window_->show_state(dial_state(shot), answer);
}

void PimbrelUI::update_tray_checks()
{
    if (tray_)
        tray_->set_checks({muted(), topmost(), opacity()});
}

} // namespace pimbrel
