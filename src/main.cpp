#include "app/PimbrelUI.h"
#include "app/identity.h"
#include "core/Settings.h"
#include "app/platform.h"
#include "app/resources.h"

#include <QApplication>
#ifdef Q_OS_WIN
#include <QtGui/private/qguiapplication_p.h>
#endif

#include <filesystem>

int main(int argc, char* argv[])
{
    using namespace pimbrel;
    // Failures stay silent: the toolkit's warnings go nowhere.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    platform::prepare_environment();
    platform::_enable_dpi_awareness();
    QApplication app(argc, argv);
#ifdef Q_OS_WIN
    // Windows keeps a background process from taking the foreground; the alarm
    // must bring the dial forward all the same.
    using QNativeInterface::Private::QWindowsApplication;
    if (auto* windows = app.nativeInterface<QWindowsApplication>())
        windows->setWindowActivationBehavior(QWindowsApplication::AlwaysActivateWindow);
#endif
    set_identity();
    // Hiding the dial or closing the help window must never end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string config_path = _config_path(base_dir());
    if (!platform::_acquire_single_instance(std::filesystem::path(config_path).parent_path().string())) {
        platform::show_already_running();
        return 0;
    }
    PimbrelUI ui(config_path);
    ui.run();
    return 0;
}
