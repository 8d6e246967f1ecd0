#include "app/activation.h"

#include "app/diagnostics.h"

#include <QMetaObject>

#include <windows.h>

// The copy that runs keeps a hidden window of its own class; a later launch
// finds it by that class and posts it a message. The window never shows, so
// a hidden dial cannot hide it, and Qt's own windows and event filters play
// no part. Qt Network is not at hand in every Windows build.
namespace pimbrel::platform {

namespace {

constexpr wchar_t LISTENER_CLASS[] = L"Pimbrel.Launches";
constexpr UINT BRING_FORWARD = WM_APP + 1;

class LaunchListener final : public QObject
{
public:
    explicit LaunchListener(std::function<void()> bring_forward) : bring_forward_(std::move(bring_forward))
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = &LaunchListener::window_proc;
        window_class.hInstance = instance;
        window_class.lpszClassName = LISTENER_CLASS;
        RegisterClassW(&window_class);
        window_ =
            CreateWindowExW(0, LISTENER_CLASS, L"Pimbrel", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
        if (window_ != nullptr)
            SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~LaunchListener() override
    {
        if (window_ != nullptr)
            DestroyWindow(window_);
    }
    LaunchListener(const LaunchListener&) = delete;
    LaunchListener& operator=(const LaunchListener&) = delete;

    bool listening() const { return window_ != nullptr; }

private:
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        if (message != BRING_FORWARD)
            return DefWindowProcW(window, message, wparam, lparam);
        auto* self = reinterpret_cast<LaunchListener*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Answered from the event loop, not from inside the window procedure.
        if (self != nullptr)
            QMetaObject::invokeMethod(
                self, [self] { self->bring_forward_(); }, Qt::QueuedConnection);
        return 0;
    }

    std::function<void()> bring_forward_;
    HWND window_ = nullptr;
};

} // namespace

std::unique_ptr<QObject> listen_for_launches(const std::string&, std::function<void()> bring_forward)
{
    auto listener = std::make_unique<LaunchListener>(std::move(bring_forward));
    if (!listener->listening()) {
        qCWarning(lcPlatform) << "a second launch cannot reach this copy: no listener window, error" << GetLastError();
        return nullptr;
    }
    return listener;
}

bool ask_running_copy(const std::string&)
{
    const HWND listener = FindWindowW(LISTENER_CLASS, nullptr);
    if (listener == nullptr) {
        qCWarning(lcPlatform) << "the running copy does not listen for launches";
        return false;
    }
    // The launch is the foreground process; it lends that to the copy that
    // runs, which may then take the focus.
    DWORD running = 0;
    GetWindowThreadProcessId(listener, &running);
    AllowSetForegroundWindow(running);
    return PostMessageW(listener, BRING_FORWARD, 0, 0) != 0;
}

} // namespace pimbrel::platform
