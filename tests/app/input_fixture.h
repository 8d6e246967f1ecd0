#pragma once

// The controller with its dial window on the offscreen platform, driven by
// the toolkit's own mouse, wheel and key events.
#include "support/ui_fixture.h"

#include "dial/DialCanvas.h"
#include "dial/DialInput.h"
#include "dial/DialWindow.h"
#include "dial/passes.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <variant>
#include <vector>

namespace pimbrel::test {

constexpr auto CTRL = Qt::ControlModifier;
constexpr auto SHIFT = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers NONE = Qt::NoModifier;

class InputTest : public UiFixture
{
public:
    // Each start begins from a settings file of its own.
    void start(const std::string& settings_text = "{}")
    {
        UiFixture::start(settings_text);
        process_events();
    }

    // Starts a one-minute countdown and runs it out: the alarm is up, the
    // START flash long gone.
    void start_alarm(const std::string& extra = "")
    {
        start(R"({"minutes": 1, "muted": true)" + extra + "}");
        ui_->action_toggle();
        tick(61);
        ASSERT_TRUE(ui_->alarm_active());
    }

    QWindow* win() const { return ui_->window()->windowHandle(); }
    QPoint centre() const { return QPointF(ui_->geometry().cx, ui_->geometry().cy).toPoint(); }
    static QPoint middle(const Rect& r) { return QPointF((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2).toPoint(); }
    QPoint help() const { return middle(help_rect(ui_->geometry())); }
    QPoint hide() const { return middle(hide_rect(ui_->geometry())); }
    static QPoint outside() { return {2, 2}; }

    void press(QPoint at, Qt::KeyboardModifiers mods = NONE, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(win(), button, mods, at);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseRelease(win(), button, NONE, at); }
    void click(QPoint at, Qt::KeyboardModifiers mods = NONE, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(win(), button, mods, at);
    }
    // Moves the pointer, buttons held as they are, to a point of the screen.
    void move_on_screen(QPoint screen) { QTest::mouseMove(win(), screen - ui_->window()->pos()); }
    QPoint pointer_in_window(QPoint screen) const { return screen - ui_->window()->pos(); }

    void wheel(QPoint angle, Qt::KeyboardModifiers mods = NONE)
    {
        const QPointF at = centre();
        QWheelEvent event(at, ui_->window()->canvas()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(ui_->window()->canvas(), &event);
    }

    void key(int code, const QString& text = {}, Qt::KeyboardModifiers mods = NONE)
    {
        QKeyEvent event(QEvent::KeyPress, code, mods, text);
        QCoreApplication::sendEvent(ui_->window(), &event);
    }

    // The flash text still showing, or "".
    std::string flash() const { return ui_->flash_text(); }

    Settings::Value file(const std::string& key) const
    {
        const std::string text = saved();
        if (text.empty())
            return nullptr;
        return Settings::Value::parse(text).value(key, Settings::Value());
    }
};

} // namespace pimbrel::test
