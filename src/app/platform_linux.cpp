#include "app/platform.h"

#include "app/diagnostics.h"

#include "core/app_info.h"
#include "core/screens.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegion>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace pimbrel::platform {

namespace {

constexpr const char* LOCK_FILE = "pimbrel.lock";

bool env_set(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

} // namespace

// Started from a terminal, the program writes to it; from a menu, the
// session's journal keeps what it writes.
bool log_to_file() { return false; }

// X11 has no foreground lock to lift.
void allow_foreground_activation(QApplication&) {}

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
    if (fd < 0) {
        const int error = errno;
        qCWarning(lcPlatform).noquote() << QStringLiteral("no single-instance lock: cannot open %1: %2")
                                               .arg(QString::fromStdString(path),
                                                    QString::fromLocal8Bit(strerror(error)));
        return true; // no lock to be had: the program still starts
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true; // the descriptor stays open, and the lock held, until the process ends
    const int error = errno;
    ::close(fd);
    // Only a live holder keeps us out; a file system without locks does not.
    if (error == EWOULDBLOCK) {
        qCInfo(lcPlatform) << "another copy holds" << path.c_str();
        return false;
    }
    qCWarning(lcPlatform).noquote() << QStringLiteral("no single-instance lock on %1: %2")
                                           .arg(QString::fromStdString(path), QString::fromLocal8Bit(strerror(error)));
    return true;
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

namespace {

xcb_connection_t* x11_connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

constexpr uint32_t MAX_STATES = 64;           // in 32-bit units
constexpr uint32_t NET_WM_STATE_ADD = 1;      // the EWMH request's action
constexpr uint32_t SOURCE_APPLICATION = 1;    // the request comes from the program itself
constexpr uint32_t ALL_DESKTOPS = 0xFFFFFFFF; // _NET_WM_DESKTOP's "every desktop"
constexpr uint32_t WM_STATE_WITHDRAWN = 0;
constexpr uint32_t MAX_RESOURCES = 1U << 20; // in 32-bit units: 4 MB, far beyond any desktop's

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t intern_atom(xcb_connection_t* conn, const std::string& name)
{
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(name.size()), name.c_str()),
                              nullptr),
        &std::free);
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The selection a compositing manager owns: _NET_WM_CM_S<screen>.
xcb_atom_t compositing_selection(xcb_connection_t* conn)
{
    const std::string display = env_set("DISPLAY") ? std::getenv("DISPLAY") : "";
    const auto dot = display.rfind('.');
    const auto colon = display.rfind(':');
    const std::string screen = dot != std::string::npos && dot > colon ? display.substr(dot + 1) : "0";
    return intern_atom(conn, "_NET_WM_CM_S" + screen);
}

// Hears of every change of owner of the compositing selection.
class CompositingWatch final : public QAbstractNativeEventFilter
{
public:
    CompositingWatch(uint8_t notify_type, xcb_atom_t selection, std::function<void(bool)> changed)
        : notify_type_(notify_type)
        , selection_(selection)
        , changed_(std::move(changed))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != notify_type_)
            return false;
        const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
        if (notify->selection == selection_)
            changed_(notify->owner != XCB_NONE);
        return false; // the toolkit follows it too
    }

private:
    uint8_t notify_type_;
    xcb_atom_t selection_;
    std::function<void(bool)> changed_;
};

} // namespace

bool compositing_active()
{
    xcb_connection_t* conn = x11_connection();
    if (conn == nullptr)
        return true; // Wayland and the rest composite, or have no such notion
    const xcb_atom_t selection = compositing_selection(conn);
    if (selection == XCB_ATOM_NONE)
        return false;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, selection), nullptr), &std::free);
    return owner && owner->owner != XCB_NONE;
}

std::unique_ptr<QAbstractNativeEventFilter> watch_compositing(std::function<void(bool)> changed)
{
    xcb_connection_t* conn = x11_connection();
    if (conn == nullptr)
        return nullptr;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(conn, &xcb_xfixes_id);
    const xcb_atom_t selection = compositing_selection(conn);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
    if (xfixes == nullptr || !xfixes->present || selection == XCB_ATOM_NONE || screen == nullptr)
        return nullptr;
    // The toolkit asks for these already; asking again keeps us independent of it.
    const XcbReply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(
            conn, xcb_xfixes_query_version(conn, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr),
        &std::free);
    if (!version)
        return nullptr;
    xcb_xfixes_select_selection_input(conn, screen->root, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(conn);
    return std::make_unique<CompositingWatch>(static_cast<uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY),
                                              selection, std::move(changed));
}

namespace {

xcb_window_t root_of(xcb_connection_t* conn)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
    return screen != nullptr ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

std::optional<uint32_t> cardinal_of(xcb_connection_t* conn, xcb_window_t id, xcb_atom_t property)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(conn, xcb_get_property(conn, 0, id, property, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_CARDINAL || reply->value_len != 1)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// Sends the window manager an EWMH request about the mapped window `id`.
void ask_window_manager(xcb_connection_t* conn, xcb_window_t id, xcb_atom_t type, std::array<uint32_t, 4> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = type;
    std::copy(data.begin(), data.end(), std::begin(event.data.data32));
    xcb_send_event(conn, 0, root_of(conn), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// Whether the window manager manages `id`: it then keeps a WM_STATE on it,
// even while the window is unmapped on another desktop.
bool managed(xcb_connection_t* conn, xcb_window_t id)
{
    const xcb_atom_t wm_state = intern_atom(conn, "WM_STATE");
    if (wm_state == XCB_ATOM_NONE)
        return false;
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(conn, xcb_get_property(conn, 0, id, wm_state, wm_state, 0, 1), nullptr), &std::free);
    return reply && reply->format == 32 && reply->value_len == 1
        && *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) != WM_STATE_WITHDRAWN;
}

// Asks that the native window `id` be shown on every virtual desktop: a
// withdrawn window says so itself, a managed one asks the window manager.
void ask_all_desktops(xcb_connection_t* conn, xcb_window_t id)
{
    const xcb_atom_t desktop = intern_atom(conn, "_NET_WM_DESKTOP");
    if (desktop == XCB_ATOM_NONE)
        return;
    const bool by_request = managed(conn, id);
    qCDebug(lcPlatform) << "the dial's X window" << Qt::hex << Qt::showbase << id << "asks for every desktop"
                        << (by_request ? "of the window manager" : "before it is managed");
    if (by_request)
        ask_window_manager(conn, id, desktop, {ALL_DESKTOPS, SOURCE_APPLICATION, 0, 0});
    else
        xcb_change_property(conn, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &ALL_DESKTOPS);
    xcb_flush(conn);
}

// Asks that the native window `id` be left out of the taskbar, the window
// switcher and the pager.
void ask_skip_states(xcb_connection_t* conn, xcb_window_t id)
{
    const xcb_atom_t state = intern_atom(conn, "_NET_WM_STATE");
    // KWin keeps its window switcher's list apart from the taskbar's.
    const std::array<xcb_atom_t, 3> skip{intern_atom(conn, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         intern_atom(conn, "_NET_WM_STATE_SKIP_PAGER"),
                                         intern_atom(conn, "_KDE_NET_WM_STATE_SKIP_SWITCHER")};
    if (state == XCB_ATOM_NONE || std::find(skip.begin(), skip.end(), XCB_ATOM_NONE) != skip.end()) {
        qCWarning(lcPlatform) << "the X server has no window-state atoms: the dial may show in the taskbar";
        return;
    }
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, id), nullptr), &std::free);
    if (!attributes) {
        qCWarning(lcPlatform) << "cannot read the dial's X window" << Qt::hex << Qt::showbase << id
                              << ": its taskbar state stays";
        return;
    }
    qCDebug(lcPlatform) << "the dial's X window" << Qt::hex << Qt::showbase << id << "asks to stay off the taskbar,"
                        << (attributes->map_state == XCB_MAP_STATE_UNMAPPED ? "before it is mapped" : "while mapped");
    if (attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
        // A withdrawn window's state is its own to set; Qt adds its states
        // to what it finds when it maps the window.
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(conn, xcb_get_property(conn, 0, id, state, XCB_ATOM_ATOM, 0, MAX_STATES), nullptr),
            &std::free);
        std::vector<xcb_atom_t> atoms;
        if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
            atoms.assign(held, held + reply->value_len);
        }
        for (const xcb_atom_t atom : skip)
            if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end())
                atoms.push_back(atom);
        xcb_change_property(conn, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
    } else {
        // A mapped window's state belongs to the window manager: ask it.
        // One request changes at most two states.
        for (size_t i = 0; i < skip.size(); i += 2)
            ask_window_manager(conn, id, state,
                               {NET_WM_STATE_ADD, skip[i],
                                i + 1 < skip.size() ? skip[i + 1] : xcb_atom_t{XCB_ATOM_NONE}, SOURCE_APPLICATION});
    }
    xcb_flush(conn);
}

// Whether the window manager is KWin under Wayland: KWin then picks the
// window under the pointer by its Wayland surface, to which XWayland before
// 24.1 gives no input region, while XWayland hands the click on by the X
// input shape. The window manager's name is on its check window.
bool kwin_under_wayland(xcb_connection_t* conn)
{
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (!env_set("WAYLAND_DISPLAY") && (session == nullptr || std::string_view(session) != "wayland"))
        return false;
    const XcbReply<xcb_get_property_reply_t> check(
        xcb_get_property_reply(conn,
                               xcb_get_property(conn, 0, root_of(conn), intern_atom(conn, "_NET_SUPPORTING_WM_CHECK"),
                                                XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!check || check->format != 32 || check->value_len != 1)
        return false;
    const xcb_window_t wm = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
    const XcbReply<xcb_get_property_reply_t> wm_name(
        xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, wm, intern_atom(conn, "_NET_WM_NAME"), XCB_GET_PROPERTY_TYPE_ANY, 0, 16),
            nullptr),
        &std::free);
    return wm_name && wm_name->format == 8
        && std::string_view(static_cast<const char*>(xcb_get_property_value(wm_name.get())),
                            static_cast<size_t>(xcb_get_property_value_length(wm_name.get())))
        == "KWin";
}

// Says in WM_HINTS that the window `id` takes the focus only when it is
// offered (WM_TAKE_FOCUS, which Qt always lists), not from the window
// manager directly. The other hints stay as Qt set them.
void take_focus_when_offered(xcb_connection_t* conn, xcb_window_t id)
{
    constexpr uint32_t INPUT_HINT = 1;
    std::array<uint32_t, 9> hints{};
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(conn, xcb_get_property(conn, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9),
                               nullptr),
        &std::free);
    if (reply && reply->format == 32)
        std::memcpy(hints.data(), xcb_get_property_value(reply.get()),
                    std::min<size_t>(sizeof hints, static_cast<size_t>(xcb_get_property_value_length(reply.get()))));
    if ((hints[0] & INPUT_HINT) != 0 && hints[1] == 0)
        return;
    hints[0] |= INPUT_HINT;
    hints[1] = 0;
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        static_cast<uint32_t>(hints.size()), hints.data());
    xcb_flush(conn);
}

void set_input_shape(xcb_connection_t* conn, xcb_window_t id, const QRegion& region)
{
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(conn, &xcb_shape_id);
    if (shape == nullptr || !shape->present)
        return;
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& r : region)
        rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                         static_cast<uint16_t>(r.height())});
    xcb_shape_rectangles(conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                         static_cast<uint32_t>(rects.size()), rects.data());
    xcb_flush(conn);
}

// What the program asked of a window's native window, asked again of each
// native window the widget gets: the input region as soon as it is made,
// the skip states before each show, since a window manager may drop them
// while the window is withdrawn, and under KWin on Wayland the focus taken
// only when the pointer is not on a see-through corner. It lives as a
// child of the widget.
class NativeWindowKeeper final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit NativeWindowKeeper(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    static NativeWindowKeeper& of(QWidget& window)
    {
        for (QObject* child : window.children())
            if (auto* keeper = dynamic_cast<NativeWindowKeeper*>(child))
                return *keeper;
        return *new NativeWindowKeeper(window); // owned by the window, as its child
    }

    void keep_off_taskbar()
    {
        skip_taskbar_ = true;
        if (window_.isVisible())
            apply_skip();
    }

    void keep_on_all_desktops()
    {
        all_desktops_ = true;
        if (window_.isVisible())
            apply_all_desktops();
    }

    void set_input_region(const QRegion& region)
    {
        input_region_ = region;
        apply_input_region();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_) {
            if (event->type() == QEvent::WinIdChange)
                apply_input_region();
            else if (event->type() == QEvent::Show) {
                // The native window is made, not yet mapped.
                apply_skip();
                apply_all_desktops();
                // KWin places a new window on the current desktop whatever
                // it says, so it is asked again once it manages the window.
                ask_when_managed_ = all_desktops_;
                // Qt writes WM_HINTS again at each show: the focus hint is
                // changed once the window manager manages the window.
                hint_when_managed_ = input_region_.has_value();
            }
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & ~0x80;
        if (kind == XCB_CLIENT_MESSAGE && focus_when_offered_)
            offered_focus(*reinterpret_cast<const xcb_client_message_event_t*>(event));
        else if (kind == XCB_PROPERTY_NOTIFY && (ask_when_managed_ || hint_when_managed_))
            property_changed(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
        return false;
    }

private:
    void property_changed(const xcb_property_notify_event_t& notify)
    {
        xcb_connection_t* conn = x11_connection();
        const auto id = static_cast<xcb_window_t>(window_.internalWinId());
        if (conn == nullptr || notify.window != id || notify.atom != intern_atom(conn, "WM_STATE")
            || !managed(conn, id))
            return;
        if (hint_when_managed_) {
            hint_when_managed_ = false;
            if (kwin_under_wayland(conn)) {
                focus_when_offered_ = true;
                take_focus_when_offered(conn, id);
            }
        }
        if (ask_when_managed_) {
            ask_when_managed_ = false;
            apply_all_desktops();
        }
    }

    // Offered the focus, the window takes it unless the pointer is on a
    // see-through part: a click there went to the window below, yet KWin
    // under Wayland offers the focus for it.
    void offered_focus(const xcb_client_message_event_t& message) const
    {
        xcb_connection_t* conn = x11_connection();
        const auto id = static_cast<xcb_window_t>(window_.internalWinId());
        if (conn == nullptr || !input_region_ || message.window != id || message.format != 32
            || message.type != intern_atom(conn, "WM_PROTOCOLS")
            || message.data.data32[0] != intern_atom(conn, "WM_TAKE_FOCUS"))
            return;
        const XcbReply<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(conn, xcb_query_pointer(conn, id), nullptr), &std::free);
        const QPoint at = pointer ? QPoint(pointer->win_x, pointer->win_y) : QPoint(-1, -1);
        if (QRect(QPoint(0, 0), window_.size()).contains(at) && !input_region_->contains(at)) {
            qCDebug(lcPlatform) << "the dial leaves the focus offered for a click on its corner at" << at;
            return;
        }
        xcb_set_input_focus(conn, XCB_INPUT_FOCUS_PARENT, id, message.data.data32[1]);
        xcb_flush(conn);
    }

    void apply_skip() const
    {
        xcb_connection_t* conn = x11_connection();
        const auto id = static_cast<xcb_window_t>(window_.internalWinId());
        if (skip_taskbar_ && conn != nullptr && id != XCB_WINDOW_NONE)
            ask_skip_states(conn, id);
    }

    void apply_all_desktops() const
    {
        xcb_connection_t* conn = x11_connection();
        const auto id = static_cast<xcb_window_t>(window_.internalWinId());
        if (all_desktops_ && conn != nullptr && id != XCB_WINDOW_NONE)
            ask_all_desktops(conn, id);
    }

    void apply_input_region() const
    {
        xcb_connection_t* conn = x11_connection();
        const auto id = static_cast<xcb_window_t>(window_.internalWinId());
        if (input_region_ && conn != nullptr && id != XCB_WINDOW_NONE)
            set_input_shape(conn, id, *input_region_);
    }

    QWidget& window_;
    bool skip_taskbar_ = false;
    bool all_desktops_ = false;
    bool ask_when_managed_ = false;   // shown, and the window manager not yet asked
    bool hint_when_managed_ = false;  // shown, and the focus hint not yet changed
    bool focus_when_offered_ = false; // WM_HINTS say so: the window takes the focus itself
    std::optional<QRegion> input_region_;
};

} // namespace

void keep_off_taskbar(QWidget& window)
{
    if (x11_connection() != nullptr)
        NativeWindowKeeper::of(window).keep_off_taskbar();
}

void keep_on_all_desktops(QWidget& window)
{
    if (x11_connection() != nullptr)
        NativeWindowKeeper::of(window).keep_on_all_desktops();
}

bool on_current_desktop(const QWidget& window)
{
    xcb_connection_t* conn = x11_connection();
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    if (conn == nullptr || id == XCB_WINDOW_NONE)
        return true;
    const auto desktop = cardinal_of(conn, id, intern_atom(conn, "_NET_WM_DESKTOP"));
    const auto current = cardinal_of(conn, root_of(conn), intern_atom(conn, "_NET_CURRENT_DESKTOP"));
    // A window manager without desktops sets neither.
    return !desktop || !current || *desktop == ALL_DESKTOPS || *desktop == *current;
}

namespace {

// The Xft.dpi of the X resources on the root window, if they give one.
std::optional<int> resources_dpi(xcb_connection_t* conn, xcb_window_t root)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, MAX_RESOURCES),
            nullptr),
        &std::free);
    if (!reply || reply->format != 8)
        return std::nullopt;
    return xft_dpi_of({static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<size_t>(xcb_get_property_value_length(reply.get()))});
}

// Tells Qt's screens of each new Xft.dpi in the X resources, which Plasma
// changes with its scale and publishes in no XSETTINGS: Qt reads it only at
// start. Qt then handles it as an XSETTINGS change, fonts and styles
// included.
class ResourcesDpiWatch final : public QAbstractNativeEventFilter
{
public:
    ResourcesDpiWatch(xcb_connection_t* conn, xcb_window_t root)
        : conn_(conn)
        , root_(root)
        , dpi_(resources_dpi(conn, root))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window != root_ || notify->atom != XCB_ATOM_RESOURCE_MANAGER)
            return false;
        // Only a new value counts: xrdb rewrites every resource at each merge.
        const std::optional<int> dpi = resources_dpi(conn_, root_);
        if (dpi && dpi != dpi_) {
            qCInfo(lcScreen) << "the X resources' Xft.dpi is now" << *dpi;
            for (QScreen* screen : QGuiApplication::screens())
                QWindowSystemInterface::handleScreenLogicalDotsPerInchChange(screen, *dpi, *dpi);
        }
        dpi_ = dpi;
        return false;
    }

private:
    xcb_connection_t* conn_;
    xcb_window_t root_;
    std::optional<int> dpi_;
};

} // namespace

// X11 has one DPI for the whole desktop; its screens tell of a change.
std::unique_ptr<QAbstractNativeEventFilter> follow_dpi(QWidget&, const DpiFollower&) { return nullptr; }

std::unique_ptr<QAbstractNativeEventFilter> follow_resources_dpi()
{
    xcb_connection_t* conn = x11_connection();
    if (conn == nullptr)
        return nullptr;
    const xcb_window_t root = root_of(conn);
    if (root == XCB_WINDOW_NONE)
        return nullptr;
    // Changes of the root's properties reach us with those Qt asked for:
    // the mask is each client's own, so ours adds to what Qt chose.
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, root), nullptr), &std::free);
    if (!attributes)
        return nullptr;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(conn);
    return std::make_unique<ResourcesDpiWatch>(conn, root);
}

void set_input_region(QWidget& window, const QRegion& region)
{
    if (x11_connection() == nullptr)
        return;
    window.winId(); // the region belongs on a native window, made now if need be
    NativeWindowKeeper::of(window).set_input_region(region);
}

} // namespace pimbrel::platform
