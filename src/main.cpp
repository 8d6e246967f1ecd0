#include "app/PimbrelUI.h"
#include "app/activation.h"
#include "app/diagnostics.h"
#include "app/identity.h"
#include "app/platform.h"
#include "app/resources.h"
#include "core/Settings.h"

#include <QApplication>
#include <QThreadPool>

#include <filesystem>

int main(int argc, char* argv[])
{
    using namespace pimbrel;
    // Silent unless the user turns the diagnostic log on.
    start_diagnostics();
    platform::prepare_environment();
    platform::_enable_dpi_awareness();
    // The program takes no options, not even Qt's (-platform, -reverse...):
    // Qt sees its name only.
    char fallback_name[] = "pimbrel";
    int qt_argc = 1;
    char* qt_argv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallback_name, nullptr};
    QApplication app(qt_argc, qt_argv);
    // Qt's painter splits a large fill across its global pool, a thread for
    // each core, and each thread keeps a stack and an allocator arena of its
    // own. The dial fills large areas only when it is drawn in full, at the
    // start and at the alarm, where one helper is as good.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    platform::allow_foreground_activation(app);
    set_identity();
    // Hiding the dial or closing the help window must never end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string config_path = _config_path(base_dir());
    keep_diagnostics_beside(config_path);
    const std::string settings_dir = std::filesystem::path(config_path).parent_path().string();
    if (!platform::_acquire_single_instance(settings_dir)) {
        platform::show_already_running();
        // Once the message is answered, the dial the user looked for comes
        // forward and takes the focus the box held.
        platform::ask_running_copy(settings_dir);
        return 0;
    }
    PimbrelUI ui(config_path);
    const auto launches = platform::listen_for_launches(settings_dir, [&ui] { ui.execute(Command::Show); });
    ui.run();
    return 0;
}
