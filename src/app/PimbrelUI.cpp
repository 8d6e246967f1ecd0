#include "app/PimbrelUI.h"

#include "app/DialWindow.h"
#include "app/platform.h"
#include "dial/DialCanvas.h"
#include "help/HelpWindow.h"
#include "tray/TrayIcon.h"

#include <QApplication>
#include <QTimer>

#include <cmath>

namespace pimbrel {

namespace {

constexpr int TICK_MS = 100;
constexpr double BLINK_RATE = 2.5; // phase flips every 0.4 s
// How long quitting waits for the last save before leaving the old file.
constexpr std::chrono::seconds QUIT_SAVE_WAIT{2};

} // namespace

PimbrelUI::PimbrelUI(const std::string& config_path, const Clock& clock_)
    : clock(clock_)
    , settings(config_path, std::make_shared<BackgroundWriter>())
    , core(clock_, minutes_setting(settings.get("minutes")))
    , _loop_target(std::make_unique<QObject>())
{
    muted = truth(settings.get("muted"));
    topmost = truth(settings.get("topmost"));
    opacity = _clamp_opacity(settings.get("opacity"));
    const auto lang = known_help_lang(settings.get("help_lang"));
    help_lang = lang ? *lang : platform::default_help_lang();

    _build_window();
    tray = std::make_unique<TrayIcon>(*this);
    tray->start();
    _render();

    _tick_timer = std::make_unique<QTimer>();
    _tick_timer->setSingleShot(true);
    _tick_timer->setInterval(TICK_MS);
    QObject::connect(_tick_timer.get(), &QTimer::timeout, _loop_target.get(), [this] { _tick(); });
    _schedule_tick();
}

PimbrelUI::~PimbrelUI()
{
    _loop_closed = true;
    alarm.stop();
    if (tray)
        tray->stop();
    // The window goes first: its last events may still reach the handlers,
    // which need the geometry and the rest.
    canvas = nullptr;
    root.reset();
}

void PimbrelUI::post(std::function<void()> fn)
{
    if (_loop_closed)
        return;
    QMetaObject::invokeMethod(
        _loop_target.get(),
        [this, fn = std::move(fn)] {
            if (!_loop_closed)
                fn();
        },
        Qt::QueuedConnection);
}

void PimbrelUI::_schedule_tick()
{
    if (!_quitting)
        _tick_timer->start();
}

void PimbrelUI::_tick()
{
    if (_quitting)
        return;
    // A failing step must not stop the timer for good.
    try {
        if (core.poll()) {
            _alarm_active = true;
            if (!muted)
                alarm.start();
            show_window();
            _apply_opacity();
        }
        if (_alarm_active)
            _blink = static_cast<long long>(std::floor(clock.now() * BLINK_RATE)) % 2 == 0;
        _render();
        _update_tray();
    } catch (...) {
    }
    _schedule_tick();
}

void PimbrelUI::quit_app()
{
    if (_quitting)
        return;
    _quitting = true;
    _tick_timer->stop();
    alarm.stop();
    _close_help();
    if (root) {
        settings.set("x", root->x());
        settings.set("y", root->y());
        settings.save();
        settings.wait_saved(QUIT_SAVE_WAIT);
    }
    if (tray)
        tray->stop();
    _loop_closed = true;
    canvas = nullptr;
    root.reset();
    QCoreApplication::quit();
}

void PimbrelUI::run()
{
    struct StopOnExit
    {
        PimbrelUI& ui;
        ~StopOnExit()
        {
            ui._loop_closed = true;
            ui.alarm.stop();
            if (ui.tray)
                ui.tray->stop();
        }
    } stop_on_exit{*this};
    if (root)
        QApplication::exec();
}

} // namespace pimbrel
