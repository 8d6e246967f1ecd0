#include "app/platform.h"

#include "core/app_info.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace pimbrel::platform {

namespace {

constexpr const char* LOCK_FILE = "pimbrel.lock";

bool env_set(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

} // namespace

void prepare_environment()
{
    if (!env_set("QT_ENABLE_HIGHDPI_SCALING"))
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    // A running dial repaints a few small areas a second. Through shared
    // memory each repaint also brings a completion event that wakes the
    // program again; over the connection itself it does not.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    // The dial is placed at absolute screen positions, which Wayland
    // clients cannot do; XWayland can.
    if (!env_set("QT_QPA_PLATFORM") && env_set("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}

void _enable_dpi_awareness() {}

bool _acquire_single_instance(const std::string& settings_dir)
{
    // The kernel drops an flock when its holder ends, however it ends, so no
    // crash, other host or new host name can leave a lock behind. Close on
    // exec: a browser started from the help window must not inherit it.
    const std::string path = (std::filesystem::path(settings_dir) / LOCK_FILE).string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true; // no lock to be had: the program still starts
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true; // the descriptor stays open, and the lock held, until the process ends
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    // Only a live holder keeps us out; a file system without locks does not.
    return !held;
}

void show_already_running()
{
    const QString text = QString::fromUtf8(APP_NAME) + QStringLiteral(" 이(가) 이미 실행 중입니다.\n")
        + QStringLiteral("작업표시줄 알림 영역(트레이)을 확인하세요.");
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(APP_NAME), text, QMessageBox::Ok);
    box.exec();
}

std::string default_help_lang()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v == nullptr || *v == '\0')
            continue;
        // "ko", "ko_KR.UTF-8", "ko@…", but not Konkani's "kok_IN".
        const std::string locale(v);
        const bool korean = locale.rfind("ko", 0) == 0
            && (locale.size() == 2 || std::string_view("_.@").find(locale[2]) != std::string_view::npos);
        return korean ? "ko" : "en";
    }
    return "en";
}

bool compositing_active()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* conn = x11 != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")
        ? x11->connection()
        : nullptr;
    if (conn == nullptr)
        return true; // Wayland and the rest composite, or have no such notion
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    const std::string display = env_set("DISPLAY") ? std::getenv("DISPLAY") : "";
    const auto dot = display.rfind('.');
    const auto colon = display.rfind(':');
    const std::string screen = dot != std::string::npos && dot > colon ? display.substr(dot + 1) : "0";
    const std::string name = "_NET_WM_CM_S" + screen;
    const auto atom_cookie = xcb_intern_atom(conn, 0, static_cast<uint16_t>(name.size()), name.c_str());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(conn, atom_cookie, nullptr), &std::free);
    if (!atom)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, atom->atom), nullptr), &std::free);
    return owner && owner->owner != XCB_NONE;
}

} // namespace pimbrel::platform
