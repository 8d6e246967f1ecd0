#include "app/PimbrelUI.h"

#include "app/diagnostics.h"

#include "app/platform.h"
#include "core/Geometry.h"
#include "core/app_info.h"
#include "core/screens.h"
#include "dial/DialWindow.h"
#include "dial/units.h"
#include "help/HelpWindow.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QSystemTrayIcon>

#include <cmath>
#include <vector>

namespace pimbrel {

namespace {

// The dial takes the keyboard focus a while after it shows: FIRST_FOCUS_MS
// after it is built, SHOW_FOCUS_MS after it is shown again. The two came
// with the first commit, and no commit since records a measurement or a
// reason for them (git log -S FIRST_FOCUS_MS). Qt itself needs no wait: on
// X11 it holds an activation back until the window is mapped. They stay as
// they are, since a change would move the moment the dial takes the focus
// from the window that had it.
constexpr int FIRST_FOCUS_MS = 120;
constexpr int SHOW_FOCUS_MS = 60;

ScreenRect rect_of(const QScreen* screen)
{
    if (screen == nullptr)
        return {};
    const QRect r = screen->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

// The screen less the taskbars and panels the desktop reserves on it.
ScreenRect available_rect_of(const QScreen* screen)
{
    if (screen == nullptr)
        return {};
    const QRect r = screen->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

std::vector<ScreenRect> desktop_screens()
{
    std::vector<ScreenRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects.push_back(rect_of(screen));
    return rects;
}

} // namespace

void PimbrelUI::build_window()
{
    // The dial opens at the scale of the monitor it opens on: that of its
    // saved place, else the primary one's, which holds the default place.
    const auto saved = session_.choices().position();
    const std::optional<double> saved_scale = saved ? scale_at_place(saved->first, saved->second) : std::nullopt;
    geometry_ = std::make_unique<Geometry>(saved_scale.value_or(DialWindow::screen_scale()));
    window_ = std::make_unique<DialWindow>(*geometry_, *this, clock_, topmost());
    window_->setWindowTitle(QString::fromUtf8(APP_NAME));
    apply_opacity();
    // Quitting frees the window, so the request waits until its event is over.
    QObject::connect(window_.get(), &DialWindow::closeRequested, window_.get(),
                     [this] { post([this] { execute(Command::Close); }); });

    if (saved_scale)
        window_->move(static_cast<int>(saved->first), static_cast<int>(saved->second));
    else
        move_to_default_place();
    qCInfo(lcScreen) << "the dial opens at" << window_->pos() << "at scale" << geometry_->dpi_scale << "of"
                     << QGuiApplication::screens().size() << "screens";
    watch_screens();
    watch_scale();
    shape_window(platform::compositing_active());
    compositing_watch_ = platform::watch_compositing([this](bool active) { shape_window(active); });
    platform::keep_off_taskbar(*window_);
    platform::keep_on_all_desktops(*window_);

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

bool PimbrelUI::on_screen(double x, double y, int size) const { return on_any_screen(x, y, size, desktop_screens()); }

std::optional<double> PimbrelUI::scale_at_place(double x, double y) const
{
    // The monitor is the one under the centre of the smallest dial there.
    const int smallest = Geometry(MIN_SCALE).size;
    const QPoint centre(static_cast<int>(x) + smallest / 2, static_cast<int>(y) + smallest / 2);
    const double scale = DialWindow::screen_scale(QGuiApplication::screenAt(centre));
    if (!on_screen(x, y, Geometry(scale).size))
        return std::nullopt;
    return scale;
}

void PimbrelUI::watch_scale()
{
    // X11 gives every screen the new DPI at once, Windows only the monitor
    // whose scale changed: the dial follows the one it is on.
    const auto follow = [this](QScreen* screen) {
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, window_.get(),
                         [this] { rescale(DialWindow::screen_scale(window_->screen())); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, window_.get(), follow);
    resources_dpi_watch_ = platform::follow_resources_dpi();
    dpi_watch_ = platform::follow_dpi(*window_,
                                      {[](int dpi) {
                                           const int side = Geometry(scale_for_dpi(dpi)).size;
                                           return QSize(side, side);
                                       },
                                       [this](int dpi) {
                                           rescale(scale_for_dpi(dpi));
                                           return window_ ? window_->geometry() : QRect();
                                       }});
}

void PimbrelUI::rescale(double scale)
{
    if (!window_ || scale == geometry_->dpi_scale)
        return;
    const QRect before = window_->geometry();
    // Rescaled and not moved since, the dial keeps the centre it had then,
    // not one rounded again at each change.
    const bool unmoved = rescaled_ && rescaled_->at == ScreenPoint{before.x(), before.y()};
    const double cx = unmoved ? rescaled_->cx : before.x() + before.width() / 2.0;
    const double cy = unmoved ? rescaled_->cy : before.y() + before.height() / 2.0;

    qCInfo(lcScreen) << "the dial goes from scale" << geometry_->dpi_scale << "to" << scale << "on"
                     << window_->screen()->name();
    *geometry_ = Geometry(scale);
    window_->relayout();
    shape_window(platform::compositing_active());
    const auto screen =
        screen_at({static_cast<int>(std::floor(cx)), static_cast<int>(std::floor(cy))}, desktop_screens());
    const ScreenPoint at =
        centred_place(cx, cy, geometry_->size, {before.x(), before.y(), before.width(), before.height()}, screen);
    window_->move(at.x, at.y);
    rescaled_ = Rescaled{at, cx, cy};
    keep_on_screen();
    draw(snapshot());
    if (help_)
        help_->rescale(scale, *window_);
}

void PimbrelUI::move_to_default_place()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const ScreenPoint place =
        default_dial_place(rect_of(primary), available_rect_of(primary), geometry_->size, geometry_->dpi_scale);
    window_->move(place.x, place.y);
}

void PimbrelUI::watch_screens()
{
    // A monitor unplugged or resized can leave the dial where nobody can
    // reach it; it then goes back to its default place. The check runs from
    // the loop, once the toolkit has settled the new screens.
    const auto recheck = [this] {
        qCDebug(lcScreen) << "the screens changed:" << QGuiApplication::screens().size() << "now";
        post([this] { keep_on_screen(); });
    };
    const auto follow = [this, recheck](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, window_.get(), recheck);
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, window_.get(), follow);
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, window_.get(), recheck);
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, window_.get(), recheck);
}

void PimbrelUI::keep_on_screen()
{
    if (!window_ || on_screen(window_->x(), window_->y(), geometry_->size))
        return;
    qCInfo(lcScreen) << "no screen holds the dial at" << window_->pos() << ": it goes back to its default place";
    move_to_default_place();
}

Facts PimbrelUI::facts() const
{
    // A dial minimised, or out of view on another desktop, is not in view,
    // so the tray's first toggle brings it back.
    const bool in_view =
        window_ && window_->isVisible() && !window_->isMinimized() && platform::on_current_desktop(*window_);
    return {in_view, QSystemTrayIcon::isSystemTrayAvailable()};
}

void PimbrelUI::follow_dial()
{
    if (!window_)
        return;
    if (!session_.view().dial) {
        window_->hide();
        return;
    }
    // A dial the window manager minimised is still shown as far as Qt
    // knows; show() alone would leave it minimised.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    // One the user pinned to another desktop comes to the one in view.
    if (window_->isVisible() && !platform::on_current_desktop(*window_))
        platform::keep_on_all_desktops(*window_);
    window_->show();
    window_->set_on_top(topmost());
    window_->focus_later(SHOW_FOCUS_MS);
}

void PimbrelUI::move_window(int x, int y)
{
    if (window_)
        window_->move(x, y);
}

void PimbrelUI::window_dropped() { remember_place(); }

void PimbrelUI::remember_place()
{
    if (window_)
        session_.save_position(window_->x(), window_->y());
}

} // namespace pimbrel
