#include "dial/DialWindow.h"

#include "core/Geometry.h"
#include "dial/AccessibilityBridge.h"
#include "dial/DialState.h"
#include "dial/DialCanvas.h"
#include "dial/DialInput.h"
#include "dial/units.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace pimbrel {

DialWindow::DialWindow(const Geometry& geometry, DialRequests& requests, const Clock& clock, bool on_top)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | (on_top ? Qt::WindowStaysOnTopHint : Qt::Widget))
    , focus_timer_(this)
    , geometry_(geometry)
{
    focus_timer_.setObjectName(QStringLiteral("focusLater"));
    focus_timer_.setSingleShot(true);
    connect(&focus_timer_, &QTimer::timeout, this, [this] {
        raise();
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    });
    // Only the round dial shows: per-pixel transparency where the platform
    // composites, plus a round mask where it does not, which the controller
    // cuts from dial_region().
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(geometry.size, geometry.size);
    canvas_ = new DialCanvas(this);
    canvas_->setGeometry(0, 0, geometry.size, geometry.size);
    // The canvas is the dial a screen reader names, so it is the one that
    // holds the focus; the window's keys reach the window all the same.
    canvas_->setFocusPolicy(Qt::StrongFocus);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(canvas_);
    input_ = new DialInput(requests, geometry, clock, canvas_, this);
    connect(input_, &DialInput::hoverChanged, this, [this] {
        state_.hover = input_->hover();
        canvas_->show_state(state_, geometry_);
    });
    accessibility_ = new AccessibilityBridge(this, canvas_, geometry, requests);
}

double DialWindow::screen_scale(const QScreen* screen)
{
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? scale_for_dpi(screen->logicalDotsPerInch()) : MIN_SCALE;
}

void DialWindow::relayout()
{
    setFixedSize(geometry_.size, geometry_.size);
    canvas_->relayout(geometry_.size);
    accessibility_->relocated();
}

void DialWindow::set_on_top(bool on_top)
{
    const Qt::WindowFlags flags =
        on_top ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint;
    if (windowHandle() == nullptr) {
        setWindowFlags(flags);
        return;
    }
    if (flags == windowFlags())
        return;
    // QWidget::setWindowFlags would hide and re-create a shown window.
    overrideWindowFlags(flags);
    windowHandle()->setFlags(flags);
    on_top_changed_ = true;
}

void DialWindow::setVisible(bool visible)
{
    // After an on-top change, Qt's X11 window replaces its native window at
    // the next show without telling the widget, which then still names the
    // destroyed one, and whatever was set on the old window is lost. Made
    // anew here, the window is the widget's own again, and the widget's
    // show event comes before the new window is mapped.
    if (visible && !isVisible() && on_top_changed_ && QGuiApplication::platformName() == QLatin1String("xcb"))
        destroy();
    if (visible && !isVisible())
        on_top_changed_ = false;
    QWidget::setVisible(visible);
}

QRegion DialWindow::dial_region() const
{
    // Half-transparent edge pixels would show black without a compositor:
    // keep exactly the pixels whose centres lie on the dial.
    const Geometry& g = geometry_;
    const double edge = std::max(1.0, g.px(1.5)) / 2;
    QBitmap mask(g.size, g.size);
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawEllipse(QPointF(g.cx, g.cy), g.tick_outer + edge, g.tick_outer + edge);
    painter.end();
    return QRegion(mask);
}

void DialWindow::focus_later(int ms) { focus_timer_.start(ms); }

void DialWindow::show_state(const DialState& state, Answer answer)
{
    state_ = state;
    state_.hover = input_->hover();
    canvas_->show_state(state_, geometry_);
    accessibility_->follow(state_, answer);
}

void DialWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit closeRequested();
}

} // namespace pimbrel
