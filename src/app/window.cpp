#include "app/PimbrelUI.h"

#include "app/DialWindow.h"
#include "app/platform.h"
#include "dial/DialCanvas.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace pimbrel {

namespace {

constexpr double BASE_DPI = 96.0;
constexpr double MIN_SCALE = 1.0;
constexpr double MAX_SCALE = 2.5;
constexpr int FIRST_FOCUS_MS = 120;
constexpr int SHOW_FOCUS_MS = 60;

QSize screen_size()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize();
}

void focus_later(QWidget* window, int ms)
{
    QTimer::singleShot(ms, window, [window] {
        window->raise();
        window->activateWindow();
        window->setFocus(Qt::OtherFocusReason);
    });
}

// Without a compositor, half-transparent edge pixels would show black: keep
// exactly the pixels whose centres lie on the dial, its outline included.
QBitmap dial_mask(const Geometry& g)
{
    const double edge = std::max(1.0, g.px(1.5)) / 2;
    QBitmap mask(g.size, g.size);
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawEllipse(QPointF(g.cx, g.cy), g.tick_outer + edge, g.tick_outer + edge);
    return mask;
}

} // namespace

void PimbrelUI::_build_window()
{
    root = std::make_unique<DialWindow>([this] { hide_window(); });
    root->setWindowTitle(QString::fromUtf8(APP_NAME));
    root->set_on_top(topmost);
    // Only the round dial shows: per-pixel transparency where the platform
    // composites, plus a round mask where it does not.
    root->setAttribute(Qt::WA_TranslucentBackground);
    _apply_opacity();

    const double scale = _dpi_scale();
    g = std::make_unique<Geometry>(scale);
    const int size = g->size;

    const auto saved = saved_position(settings.get("x"), settings.get("y"));
    double x = 0;
    double y = 0;
    if (saved && _on_screen(saved->first, saved->second, size)) {
        std::tie(x, y) = *saved;
    } else {
        const QSize screen = screen_size();
        x = screen.width() - size - static_cast<int>(40 * scale);
        y = screen.height() - size - static_cast<int>(120 * scale);
    }
    root->setFixedSize(size, size);
    root->move(static_cast<int>(x), static_cast<int>(y));
    if (!platform::compositing_active())
        root->setMask(dial_mask(*g));

    canvas = new DialCanvas(root.get());
    canvas->setGeometry(0, 0, size, size);
    canvas->setFocusPolicy(Qt::NoFocus);
    root->setFocusPolicy(Qt::StrongFocus);

    _bind_events();
    root->show();
    focus_later(root.get(), FIRST_FOCUS_MS);
}

double PimbrelUI::_dpi_scale() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return MIN_SCALE;
    const double dpi = screen->logicalDotsPerInch();
    if (!std::isfinite(dpi) || dpi <= 0)
        return MIN_SCALE;
    return std::clamp(dpi / BASE_DPI, MIN_SCALE, MAX_SCALE);
}

bool PimbrelUI::_on_screen(double x, double y, int size) const
{
    const QSize screen = screen_size();
    const double sw = screen.width();
    const double sh = screen.height();
    return -size + 60 < x && x < sw - 60 && -20 < y && y < sh - 60;
}

void PimbrelUI::hide_window()
{
    _hidden = true;
    if (root)
        root->hide();
}

void PimbrelUI::show_window()
{
    _hidden = false;
    if (!root)
        return;
    root->show();
    root->set_on_top(topmost);
    focus_later(root.get(), SHOW_FOCUS_MS);
}

void PimbrelUI::toggle_window()
{
    if (!_hidden)
        hide_window();
    else
        show_window();
}

} // namespace pimbrel
