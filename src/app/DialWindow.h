#pragma once

#include <QWidget>

#include <functional>

namespace pimbrel {

// The borderless top-level window that carries the dial. Its close request
// only hides it: the tray menu is the one way to end the program.
class DialWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DialWindow(std::function<void()> on_close_request);

    // Changes always-on-top in place, without re-creating the native window.
    void set_on_top(bool on_top);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> _on_close_request;
};

} // namespace pimbrel
