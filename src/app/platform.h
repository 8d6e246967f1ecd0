#pragma once

#include <functional>
#include <memory>
#include <string>

class QAbstractNativeEventFilter;
class QApplication;
class QRect;
class QRegion;
class QSize;
class QWidget;

// The thin layer over the operating system for the GUI side;
// platform_win.cpp holds the Windows calls, platform_linux.cpp their
// Linux counterparts.
namespace pimbrel::platform {

// Settles the process environment before the QApplication exists: the
// program measures in physical pixels and scales itself.
void prepare_environment();

// Lets the dial take the foreground from the background when the alarm
// raises it (Windows keeps background processes from doing so).
void allow_foreground_activation(QApplication& app);

// Whether the diagnostic log also goes to a file: a program of the Windows
// subsystem has no terminal, and the debugger is not at every user's hand.
bool log_to_file();

// Declares the process aware of each monitor's own DPI, so that the system
// never stretches the program's pixels; must run before any window exists.
void _enable_dpi_awareness();

// True when no other copy runs. `settings_dir` keys the guard where the
// system has no session-wide named object. The guard is held until exit.
bool _acquire_single_instance(const std::string& settings_dir);

// The one message the program ever shows: another copy already runs.
void show_already_running();

// "ko" or "en", from the user's interface language.
std::string default_help_lang();

// Whether per-pixel translucency shows on screen now.
bool compositing_active();

// Calls `changed` with the new state each time a compositing manager starts
// or stops, for as long as the returned watch lives; none where that cannot
// happen.
std::unique_ptr<QAbstractNativeEventFilter> watch_compositing(std::function<void(bool active)> changed);

// Asks the window manager to leave `window` out of the taskbar, the window
// switcher and the pager from now on: at each show, before the window is
// mapped, on whatever native window it then has.
void keep_off_taskbar(QWidget& window);

// Asks the window manager to show `window` on every virtual desktop, as
// Windows shows a tool window: from its next show on, and now if shown.
// Asking again brings it back to the desktop in view when the user has
// since pinned it to another.
void keep_on_all_desktops(QWidget& window);

// Whether `window` belongs to the virtual desktop in view; true where there
// are no virtual desktops, or they are not the program's to know.
bool on_current_desktop(const QWidget& window);

// Clicks on `window` outside `region` go to whatever lies below, on its
// native window and on any that replaces it; what the window shows is left
// alone.
void set_input_region(QWidget& window, const QRegion& region);

// How a window follows when the system moves it to another DPI: a monitor
// of another scale, or its monitor's new scale. `size_at` gives the client
// size it takes at a DPI, asked first; `change_to` then lays it out at that
// DPI and returns where its client area goes, or an empty rectangle to
// leave the place to the system.
struct DpiFollower
{
    std::function<QSize(int dpi)> size_at;
    std::function<QRect(int dpi)> change_to;
};

// Lets `window` follow DPI changes with `follower`, for as long as the
// returned filter lives; none where the system does not send them to a
// window (X11 changes one DPI for the whole desktop, seen on its screens).
std::unique_ptr<QAbstractNativeEventFilter> follow_dpi(QWidget& window, const DpiFollower& follower);

// Has the screens' DPI follow the desktop's wherever Qt does not follow it
// itself (on X11, Xft.dpi in the X resources), for as long as the returned
// filter lives; none where Qt needs no help.
std::unique_ptr<QAbstractNativeEventFilter> follow_resources_dpi();

} // namespace pimbrel::platform
