#include "app/PimbrelUI.h"

#include "app/platform.h"
#include "core/Geometry.h"
#include "core/app_info.h"
#include "core/setting_readers.h"
#include "dial/DialWindow.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include <tuple>

namespace pimbrel {

namespace {

constexpr int FIRST_FOCUS_MS = 120;
constexpr int SHOW_FOCUS_MS = 60;

QSize screen_size()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize();
}

} // namespace

void PimbrelUI::build_window()
{
    const double scale = DialWindow::screen_scale();
    geometry_ = std::make_unique<Geometry>(scale);
    window_ = std::make_unique<DialWindow>(*geometry_, *this, clock_, topmost_);
    window_->setWindowTitle(QString::fromUtf8(APP_NAME));
    apply_opacity();
    QObject::connect(window_.get(), &DialWindow::closeRequested, window_.get(), [this] { hide_window(); });

    const int size = geometry_->size;
    const auto saved = saved_position(settings_);
    double x = 0;
    double y = 0;
    if (saved && on_screen(saved->first, saved->second, size)) {
        std::tie(x, y) = *saved;
    } else {
        const QSize screen = screen_size();
        x = screen.width() - size - static_cast<int>(40 * scale);
        y = screen.height() - size - static_cast<int>(120 * scale);
    }
    window_->move(static_cast<int>(x), static_cast<int>(y));
    shape_window(platform::compositing_active());
    compositing_watch_ = platform::watch_compositing([this](bool active) { shape_window(active); });

    window_->show();
    window_->focus_later(FIRST_FOCUS_MS);
}

void PimbrelUI::shape_window(bool composited)
{
    if (!window_)
        return;
    // Clicks on the see-through corners reach the window below, composited
    // or not; only without a compositor must the corners be cut from view.
    const QRegion dial = window_->dial_region();
    if (composited)
        window_->clearMask();
    else
        window_->setMask(dial);
    platform::set_input_region(*window_, dial);
}

bool PimbrelUI::on_screen(double x, double y, int size) const
{
    const QSize screen = screen_size();
    const double sw = screen.width();
    const double sh = screen.height();
    return -size + 60 < x && x < sw - 60 && -20 < y && y < sh - 60;
}

void PimbrelUI::hide_window()
{
    hidden_ = true;
    if (window_)
        window_->hide();
}

void PimbrelUI::show_window()
{
    hidden_ = false;
    if (!window_)
        return;
    window_->show();
    window_->set_on_top(topmost_);
    window_->focus_later(SHOW_FOCUS_MS);
}

void PimbrelUI::toggle_window()
{
    if (!hidden_)
        hide_window();
    else
        show_window();
}

void PimbrelUI::move_window(int x, int y)
{
    if (window_)
        window_->move(x, y);
}

void PimbrelUI::window_dropped()
{
    if (!window_)
        return;
    settings_.set(SettingKey::X, window_->x());
    settings_.set(SettingKey::Y, window_->y());
    settings_.save();
}

} // namespace pimbrel
