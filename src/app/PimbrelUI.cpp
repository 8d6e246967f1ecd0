#include "app/PimbrelUI.h"

#include "app/LoopPoster.h"
#include "app/platform.h"
#include "core/BackgroundWriter.h"
#include "core/Geometry.h"
#include "core/next_wake.h"
#include "core/setting_readers.h"
#include "dial/DialCanvas.h"
#include "dial/DialInput.h"
#include "dial/DialSpeech.h"
#include "dial/DialWindow.h"
#include "dial/draw_dial.h"
#include "dial/hint.h"
#include "help/HelpWindow.h"
#include "tray/TrayIcon.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>

namespace pimbrel {

namespace {

constexpr int BEAT_MS = 100; // the first tick, and a retry after a failed one

// Whole part of `seconds * rate` is even: the lit half of a blink.
bool even_phase(double seconds, double rate) { return std::fmod(std::floor(seconds * rate), 2.0) == 0.0; }

// How long quitting waits for the last save before leaving the old file.
constexpr std::chrono::seconds QUIT_SAVE_WAIT{2};

} // namespace

PimbrelUI::PimbrelUI(const std::string& config_path, const Clock& clock, std::shared_ptr<FileOps> files)
    : clock_(clock)
    , settings_(config_path, std::make_shared<BackgroundWriter>(std::move(files)))
    , core_(clock, minutes_setting(settings_.get("minutes")))
    , loop_target_(std::make_unique<QObject>())
    , poster_(LoopPoster::create(loop_target_.get()))
{
    muted_ = truth(settings_.get("muted"));
    topmost_ = truth(settings_.get("topmost"));
    opacity_ = clamp_opacity(settings_.get("opacity"));
    const auto lang = known_help_lang(settings_.get("help_lang"));
    help_lang_ = lang ? *lang : platform::default_help_lang();

    build_window();
    tray_ = std::make_unique<TrayIcon>();
    connect_tray();
    update_tray_checks();
    tray_->start();

    tick_timer_ = std::make_unique<QTimer>();
    tick_timer_->setSingleShot(true);
    tick_timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(tick_timer_.get(), &QTimer::timeout, loop_target_.get(), [this] { tick(); });
    draw();
    // The first tick fills in the tray, when a steady beat would have.
    next_tick_at_ = clock_.now() + BEAT_MS / 1000.0;
    tick_timer_->start(BEAT_MS);
}

PimbrelUI::~PimbrelUI()
{
    poster_->close();
    alarm_.stop();
    if (tray_)
        tray_->stop();
    // The window goes first: its last events may still reach the handlers,
    // which need the geometry and the rest.
    window_.reset();
}

void PimbrelUI::connect_tray()
{
    // Each choice runs from the event loop, after the menu has closed; the
    // posted work holds the controller, not the icon, which may be gone.
    const auto on = [this](auto signal, auto work) {
        QObject::connect(tray_.get(), signal, loop_target_.get(), [this, work] { post([this, work] { work(*this); }); });
    };
    on(&TrayIcon::toggleWindowRequested, [](PimbrelUI& ui) { ui.toggle_window(); });
    on(&TrayIcon::startPauseRequested, [](PimbrelUI& ui) { ui.action_toggle(); });
    on(&TrayIcon::resetRequested, [](PimbrelUI& ui) { ui.action_reset(); });
    on(&TrayIcon::muteRequested, [](PimbrelUI& ui) { ui.action_mute(); });
    on(&TrayIcon::topmostRequested, [](PimbrelUI& ui) { ui.action_topmost(); });
    on(&TrayIcon::helpRequested, [](PimbrelUI& ui) { ui.show_help(); });
    on(&TrayIcon::quitRequested, [](PimbrelUI& ui) { ui.quit_app(); });
    QObject::connect(tray_.get(), &TrayIcon::opacityChosen, loop_target_.get(),
                     [this](double opacity) { post([this, opacity] { set_opacity(opacity); }); });
}

void PimbrelUI::post(std::function<void()> fn) { poster_->post(std::move(fn)); }

// The tick comes when something shown next changes, not on a fixed beat:
// between changes the program sleeps.
void PimbrelUI::schedule_tick()
{
    if (quitting_ || !tick_timer_)
        return;
    const double now = clock_.now();
    next_tick_at_ = next_wake({now, core_.running(), core_.deadline(), core_.total, alarm_active_, flash_until_});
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
        if (core_.poll()) {
            alarm_active_ = true;
            if (!muted_)
                alarm_.start();
            show_window();
            apply_opacity();
        }
        if (alarm_active_)
            blink_ = even_phase(clock_.now(), ALARM_BLINK_RATE);
        render();
    } catch (...) {
        // A failing step must not stop the timer for good: try again on the
        // old steady beat, without asking the clock that may have failed.
        next_tick_at_ = 0.0;
        tick_timer_->start(BEAT_MS);
    }
}

void PimbrelUI::quit_app()
{
    if (quitting_)
        return;
    quitting_ = true;
    tick_timer_->stop();
    alarm_.stop();
    close_help();
    if (window_) {
        settings_.set("x", window_->x());
        settings_.set("y", window_->y());
        settings_.save();
        settings_.wait_saved(QUIT_SAVE_WAIT);
    }
    if (tray_)
        tray_->stop();
    poster_->close();
    window_.reset();
    QCoreApplication::quit();
}

void PimbrelUI::run()
{
    struct StopOnExit
    {
        PimbrelUI& ui;
        ~StopOnExit()
        {
            ui.poster_->close();
            ui.alarm_.stop();
            if (ui.tray_)
                ui.tray_->stop();
        }
    } stop_on_exit{*this};
    if (window_)
        QApplication::exec();
}

std::string PimbrelUI::flash_text() const { return clock_.now() < flash_until_ ? flash_ : std::string(); }

DialState PimbrelUI::dial_state() const
{
    DialState state;
    state.display_seconds = core_.display_seconds();
    state.fraction = core_.fraction();
    state.phase = alarm_active_              ? DialPhase::Alarm
                  : core_.running()          ? DialPhase::Running
                  : core_.state == "paused" ? DialPhase::Paused
                                             : DialPhase::Idle;
    state.blink = blink_;
    state.colon_lit = !core_.running() || even_phase(clock_.now(), COLON_BLINK_RATE);
    state.muted = muted_;
    state.hover = window_ ? window_->input()->hover() : Region::Outside;
    HintLine hint = hint_line(state.phase, flash_text(), core_.set_minutes);
    state.hint = std::move(hint.text);
    state.hint_color = hint.color;
    return state;
}

// Drawn from nothing every time; the canvas repaints only what changed. The
// tray follows at once, and the next tick is set for the next change.
void PimbrelUI::render()
{
    draw();
    update_tray();
    schedule_tick();
}

void PimbrelUI::draw()
{
    if (!window_)
        return;
    const DialState state = dial_state();
    window_->canvas()->show_state(state, *geometry_);
    window_->speech()->follow(state);
}

void PimbrelUI::update_tray()
{
    if (tray_)
        tray_->update(TrayStatus::of(core_.display_seconds(), core_.fraction(), core_.state, alarm_active_));
}

void PimbrelUI::update_tray_checks()
{
    if (tray_)
        tray_->set_checks({muted_, topmost_, opacity_});
}

} // namespace pimbrel
