/*
 * A frameless tool window that passes close requests to a callback and can switch always-on-top
 * while shown.
 */
#include "app/DialWindow.h"

#include <QCloseEvent>
#include <QWindow>

namespace pimbrel {

DialWindow::DialWindow(std::function<void()> on_close_request)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool)
    , _on_close_request(std::move(on_close_request))
{
}

void DialWindow::set_on_top(bool on_top)
{
    const Qt::WindowFlags flags = on_top ? windowFlags() | Qt::WindowStaysOnTopHint
                                         : windowFlags() & ~Qt::WindowStaysOnTopHint;
    // With no native window yet, there is nothing to hide or re-create.
    if (windowHandle() == nullptr) {
        setWindowFlags(flags);
        return;
    }
    // QWidget::setWindowFlags would hide and re-create a shown window.
    overrideWindowFlags(flags);
    // overrideWindowFlags changes only the widget's record; this call reaches the native window.
    windowHandle()->setFlags(flags);
}

void DialWindow::closeEvent(QCloseEvent* event)
{
    // An accepted event would let Qt hide the window itself.
    event->ignore();
    if (_on_close_request)
        _on_close_request();
}

} // namespace pimbrel
