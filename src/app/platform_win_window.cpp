// The Qt side of the Windows layer, kept apart so the Windows calls build
// and test without Qt.
#include "app/platform.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QtGui/private/qguiapplication_p.h>

namespace pimbrel::platform {

void allow_foreground_activation(QApplication& app)
{
    using QNativeInterface::Private::QWindowsApplication;
    if (auto* windows = app.nativeInterface<QWindowsApplication>())
        windows->setWindowActivationBehavior(QWindowsApplication::AlwaysActivateWindow);
}

// By value, as declared: the X11 version keeps the callback.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::unique_ptr<QAbstractNativeEventFilter> watch_compositing(std::function<void(bool)>) { return nullptr; }

// A Qt::Tool window gets no taskbar button on Windows, whatever its other flags.
void keep_off_taskbar(QWidget&) {}

// Windows shows a tool window on every virtual desktop by itself, so the
// dial is always on the one in view.
void keep_on_all_desktops(QWidget&) {}
bool on_current_desktop(const QWidget&) { return true; }

// Qt hears of every DPI change itself on Windows.
std::unique_ptr<QAbstractNativeEventFilter> follow_resources_dpi() { return nullptr; }

// A layered window already lets clicks on its fully transparent pixels through.
void set_input_region(QWidget&, const QRegion&) {}

} // namespace pimbrel::platform
