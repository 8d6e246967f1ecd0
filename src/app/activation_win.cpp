#include "app/activation.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

// A registered window message, posted to every top-level window of the
// desktop: the copy that runs hears it on its dial, hidden or not. Qt
// Network is not at hand in every Windows build, and this needs no channel
// of its own.
namespace pimbrel::platform {

namespace {

UINT launch_message()
{
    static const UINT message = RegisterWindowMessageW(L"Pimbrel.BringForward");
    return message;
}

class MessageListener final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit MessageListener(std::function<void()> bring_forward)
        : bring_forward_(std::move(bring_forward))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MessageListener() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    MessageListener(const MessageListener&) = delete;
    MessageListener& operator=(const MessageListener&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message != launch_message() || launch_message() == 0)
            return false;
        // Every window of ours hears the broadcast: the copies that reach
        // the loop together make one answer.
        if (!pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(this, [this] {
                pending_ = false;
                bring_forward_();
            }, Qt::QueuedConnection);
        }
        *result = 0;
        return true;
    }

private:
    std::function<void()> bring_forward_;
    bool pending_ = false;
};

} // namespace

std::unique_ptr<QObject> listen_for_launches(const std::string&, std::function<void()> bring_forward)
{
    if (launch_message() == 0)
        return nullptr;
    return std::make_unique<MessageListener>(std::move(bring_forward));
}

bool ask_running_copy(const std::string&)
{
    if (launch_message() == 0)
        return false;
    // The launch is the foreground process; it lends that to the copy that
    // runs, which may then take the focus.
    AllowSetForegroundWindow(ASFW_ANY);
    return PostMessageW(HWND_BROADCAST, launch_message(), 0, 0) != 0;
}

} // namespace pimbrel::platform
