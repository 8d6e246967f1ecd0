// Following a window to another DPI on Windows: the system asks for the
// size at the new DPI, then tells of the change, and the window lays itself
// out before Qt moves it.
#include "app/platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <windows.h>

#include <utility>

namespace pimbrel::platform {

namespace {

// The window rectangle around `client` at `dpi`: Windows scales a frame
// with the DPI, and a frameless window has none.
RECT window_rect(HWND hwnd, const QRect& client, UINT dpi)
{
    RECT rect{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    AdjustWindowRectExForDpi(&rect, style, FALSE, ex_style, dpi);
    return rect;
}

class DpiFilter final : public QAbstractNativeEventFilter
{
public:
    DpiFilter(QWidget& window, DpiFollower follower) : window_(&window), follower_(std::move(follower)) {}

    bool nativeEventFilter(const QByteArray&, void* message, qintptr* result) override
    {
        const auto* msg = static_cast<const MSG*>(message);
        if (window_.isNull() || msg->hwnd == nullptr || reinterpret_cast<WId>(msg->hwnd) != window_->internalWinId())
            return false;
        if (msg->message == WM_GETDPISCALEDSIZE)
            return answer_size(*msg, result);
        if (msg->message == WM_DPICHANGED && follower_.change_to) {
            const UINT dpi = HIWORD(msg->wParam);
            const QRect client = follower_.change_to(static_cast<int>(dpi));
            // Qt applies the suggested rectangle: it becomes the window's own.
            if (!client.isEmpty())
                *reinterpret_cast<RECT*>(msg->lParam) = window_rect(msg->hwnd, client, dpi);
        }
        // Qt keeps its record of the window's screen and DPI in the change.
        return false;
    }

private:
    // Qt would scale the present size by the ratio of the two DPIs, which
    // misses the size the window really takes there by a pixel or more.
    bool answer_size(const MSG& msg, qintptr* result) const
    {
        const auto dpi = static_cast<UINT>(msg.wParam);
        const QSize client = follower_.size_at(static_cast<int>(dpi));
        if (client.isEmpty())
            return false;
        const RECT rect = window_rect(msg.hwnd, QRect(QPoint(), client), dpi);
        auto* size = reinterpret_cast<SIZE*>(msg.lParam);
        size->cx = rect.right - rect.left;
        size->cy = rect.bottom - rect.top;
        *result = TRUE;
        return true;
    }

    QPointer<QWidget> window_;
    DpiFollower follower_;
};

} // namespace

std::unique_ptr<QAbstractNativeEventFilter> follow_dpi(QWidget& window, const DpiFollower& follower)
{
    auto filter = std::make_unique<DpiFilter>(window, follower);
    QCoreApplication::instance()->installNativeEventFilter(filter.get());
    return filter;
}

} // namespace pimbrel::platform
