#pragma once

#include "alarm/AlarmPlayer.h"
#include "app/Geometry.h"
#include "app/Settings.h"
#include "core/Clock.h"
#include "core/TimerCore.h"
#include "core/setting_readers.h"
#include "dial/DisplayList.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QKeyEvent;
class QMouseEvent;
class QObject;
class QTimer;
class QWidget;

namespace pimbrel {

class DialCanvas;
class DialWindow;
class HelpWindow;
class TrayIcon;

inline constexpr const char* APP_NAME = "Pimbrel";
inline constexpr const char* APP_VERSION = "1.0.3";

inline constexpr double OPACITY_STEP = 0.05;

// The controller: owns every part of the program for the whole run, drives
// the countdown with a 100 ms tick and hands other threads' work to the loop.
// Its member functions live beside the subsystem they serve: the drawing in
// src/dial, the actions in src/app/actions.cpp, the tray status in src/tray.
class PimbrelUI
{
public:
    static constexpr int CTRL_MASK = 4;
    static constexpr int SHIFT_MASK = 1;
    static constexpr int DRAG_THRESHOLD = 4;

    // `config_path` is the settings file; `clock` drives every time reading.
    explicit PimbrelUI(const std::string& config_path, const Clock& clock = Clock::system());
    ~PimbrelUI();
    PimbrelUI(const PimbrelUI&) = delete;
    PimbrelUI& operator=(const PimbrelUI&) = delete;

    // --- lifecycle (src/app/PimbrelUI.cpp)
    void run();
    void post(std::function<void()> fn);
    void _schedule_tick();
    void _tick();
    void quit_app();

    // --- window (src/app/window.cpp)
    void _build_window();
    double _dpi_scale() const;
    bool _on_screen(double x, double y, int size) const;
    void hide_window();
    void show_window();
    void toggle_window();

    // --- actions (src/app/actions.cpp)
    void action_toggle();
    void action_reset();
    void action_mute();
    static double _clamp_opacity(const Settings::Value& value);
    void _apply_opacity();
    void set_opacity(double value);
    void adjust_opacity(double delta);
    void set_help_lang(const std::string& lang);
    void action_topmost();
    void _remember_minutes();
    void _flash(const std::string& text);
    void _stop_alarm();

    // --- dial drawing (src/dial)
    void _render();
    void _draw_dial();
    void _draw_digits();
    void _draw_seven_seg(double x, double y, char ch, const std::string& color);
    static std::vector<Point> _h_seg(double x, double y, double length, double t);
    static std::vector<Point> _v_seg(double x, double y, double length, double t);
    static std::vector<double> _slant(const std::vector<Point>& points, double top, double height);
    void _draw_colon(double x, double top, const std::string& color);
    void _draw_labels();
    void _draw_speaker(double cx, double cy);
    Font _btn_font() const;
    Rect _help_rect() const;
    Rect _hide_rect() const;
    void _draw_buttons();
    void _draw_button(const std::string& name, const Rect& rect, const std::string& label);
    void _draw_hint();
    size_t _rounded_rect(double x0, double y0, double x1, double y1, double r, const std::string& fill,
                         const std::string& outline);

    // --- input (src/dial/input.cpp)
    // What the wheel handler reads of a wheel notch; the arrow keys make one too.
    struct _FakeWheel
    {
        int delta = 0; // only its sign counts: above 0 is a notch away from the user
        int state = 0; // modifier bits: SHIFT_MASK, CTRL_MASK
    };
    void _bind_events();
    static bool _ctrl(int state);
    static bool _shift(int state);
    static bool _in_rect(double x, double y, const Rect& rect);
    // "help", "hide", "dial" or "outside" for a point in canvas pixels.
    std::string _region(double x, double y) const;
    void _on_left_down(const QMouseEvent& event);
    void _on_left_drag(const QMouseEvent& event);
    void _on_left_up(const QMouseEvent& event);
    void _on_right_down(const QMouseEvent& event);
    void _on_motion(const QMouseEvent& event);
    void _on_leave();
    void _on_wheel(const _FakeWheel& event);
    void _on_key(const QKeyEvent& event);
    void _apply_typed();
    void _escape();

    // --- tray status (src/tray)
    void _update_tray();

    // --- help window (src/help)
    bool _help_open() const;
    void show_help();
    void _close_help();

    // --- state (read by tests and the other subsystems)
    const Clock& clock;
    Settings settings;
    TimerCore core;
    AlarmPlayer alarm;
    // Read from other threads by the tray menu's marks.
    std::atomic<bool> muted{false};
    std::atomic<bool> topmost{true};
    std::atomic<double> opacity{OPACITY_MAX};
    std::string help_lang;

    bool _alarm_active = false;
    bool _blink = false;
    std::string _hint;
    double _hint_until = 0.0;
    std::optional<std::string> _hover;
    QPointer<HelpWindow> _help_win;
    std::string _typed;
    double _typed_until = 0.0;
    std::optional<std::pair<int, int>> _drag_origin;
    bool _drag_moved = false;
    bool _hidden = false;
    bool _quitting = false;

    std::unique_ptr<DialWindow> root;
    std::unique_ptr<Geometry> g;
    DialCanvas* canvas = nullptr; // owned by root
    std::unique_ptr<TrayIcon> tray;

    // The dial as last drawn by _render.
    DisplayList items;

private:
    std::unique_ptr<QObject> _loop_target; // lives on the event-loop thread; receives post()
    std::unique_ptr<QTimer> _tick_timer;
    std::atomic<bool> _loop_closed{false};
};

} // namespace pimbrel
