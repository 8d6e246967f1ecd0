#include "tray/TrayIcon.h"

#include "app/PimbrelUI.h"
#include "dial/face_constants.h"
#include "tray/tray_host.h"

#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace pimbrel {

namespace {

// The icon redraws when the fraction left crosses another tick of the dial.
int sixtieths(double fraction)
{
    if (!std::isfinite(fraction))
        return 0;
    return static_cast<int>(std::clamp(fraction, 0.0, 1.0) * TICK_COUNT);
}

// Sets the action's mark from `query` each time `menu` is about to show, so
// marks follow the controller's fields rather than the menu's own history.
void mark_on_show(QMenu* menu, QAction* action, std::function<bool()> query)
{
    QObject::connect(menu, &QMenu::aboutToShow, action,
                     [action, query = std::move(query)] { action->setChecked(query()); });
}

} // namespace

TrayIcon::TrayIcon(PimbrelUI& app) : _app(app) {}

TrayIcon::~TrayIcon() { stop(); }

void TrayIcon::start()
{
    if (_icon)
        return;
    try {
        _build_menu();
        _double_click_host = tray_host_reports_double_clicks();
        auto icon = std::make_unique<QSystemTrayIcon>(QIcon(QPixmap::fromImage(_render("--", 0.0))));
        icon->setObjectName(QString::fromUtf8(APP_NAME));
        icon->setToolTip(QString::fromUtf8(APP_NAME));
        icon->setContextMenu(_menu.get());
        QObject::connect(icon.get(), &QSystemTrayIcon::activated, icon.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) { _on_activated(reason); });
        // Without a tray right now Qt keeps watching and embeds the icon
        // once one appears.
        icon->show();
        _icon = std::move(icon);
    } catch (...) {
        _icon.reset();
    }
}

void TrayIcon::stop()
{
    if (!_icon)
        return;
    try {
        _icon->hide();
    } catch (...) {
    }
    _icon.reset();
    _menu.reset();
}

void TrayIcon::update(const std::string& text, double fraction, bool alarm, const std::string& tip)
{
    if (!_icon)
        return;
    Key key{text, sixtieths(fraction), alarm};
    try {
        const QString tooltip = QString::fromStdString(tip);
        if (_last_key == key) {
            // The same text again changes nothing the user sees.
            if (_icon->toolTip() != tooltip)
                _icon->setToolTip(tooltip);
            return;
        }
        _last_key = std::move(key);
        _icon->setIcon(QIcon(QPixmap::fromImage(_render(text, fraction))));
        _icon->setToolTip(tooltip);
    } catch (...) {
    }
}

bool TrayIcon::_toggles_window(QSystemTrayIcon::ActivationReason reason, bool host_reports_double_clicks)
{
    // Where double clicks are reported, the first click of one arrives as
    // Trigger: acting on both would toggle twice.
    return reason == (host_reports_double_clicks ? QSystemTrayIcon::DoubleClick : QSystemTrayIcon::Trigger);
}

void TrayIcon::_on_activated(QSystemTrayIcon::ActivationReason reason)
{
    if (_toggles_window(reason, _double_click_host))
        _on_toggle_window();
}

void TrayIcon::_build_menu()
{
    _menu = std::make_unique<QMenu>();
    QMenu* menu = _menu.get();
    const auto add = [this](QMenu* to, const QString& label, void (TrayIcon::*handler)()) {
        QAction* action = to->addAction(label);
        QObject::connect(action, &QAction::triggered, action, [this, handler] { (this->*handler)(); });
        return action;
    };

    menu->setDefaultAction(add(menu, QStringLiteral("보이기 / 숨기기"), &TrayIcon::_on_toggle_window));
    add(menu, QStringLiteral("시작 / 일시정지"), &TrayIcon::_on_toggle_run);
    add(menu, QStringLiteral("리셋"), &TrayIcon::_on_reset);
    menu->addSeparator();

    QAction* mute = add(menu, QStringLiteral("소리 끄기"), &TrayIcon::_on_mute);
    mute->setCheckable(true);
    mark_on_show(menu, mute, [this] { return _mute_checked(); });
    QAction* top = add(menu, QStringLiteral("항상 위"), &TrayIcon::_on_topmost);
    top->setCheckable(true);
    mark_on_show(menu, top, [this] { return _topmost_checked(); });

    QMenu* opacity = menu->addMenu(QStringLiteral("투명도"));
    // Exclusive for the radio look, optional because an opacity between
    // presets marks none.
    auto* group = new QActionGroup(opacity);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const int pct : OPACITY_PRESETS) {
        QAction* item = opacity->addAction(QString::number(pct) + QLatin1Char('%'));
        item->setCheckable(true);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, item, [handler = _make_opacity(pct)] { handler(); });
        const auto query = [this, pct] { return _opacity_checked(pct); };
        mark_on_show(menu, item, query);
        mark_on_show(opacity, item, query);
    }
    menu->addSeparator();

    add(menu, QStringLiteral("도움말"), &TrayIcon::_on_help);
    add(menu, QStringLiteral("종료"), &TrayIcon::_on_quit);
}

void TrayIcon::_post(std::function<void()> fn) { _app.post(std::move(fn)); }

// The posted work holds the controller, not this object: it may run after
// the icon has been stopped.
void TrayIcon::_on_toggle_window()
{
    _post([&app = _app] { app.toggle_window(); });
}

void TrayIcon::_on_toggle_run()
{
    _post([&app = _app] { app.action_toggle(); });
}

void TrayIcon::_on_reset()
{
    _post([&app = _app] { app.action_reset(); });
}

void TrayIcon::_on_mute()
{
    _post([&app = _app] { app.action_mute(); });
}

void TrayIcon::_on_topmost()
{
    _post([&app = _app] { app.action_topmost(); });
}

void TrayIcon::_on_help()
{
    _post([&app = _app] { app.show_help(); });
}

void TrayIcon::_on_quit()
{
    _post([&app = _app] { app.quit_app(); });
}

std::function<void()> TrayIcon::_make_opacity(int pct)
{
    return [this, pct] { _post([&app = _app, pct] { app.set_opacity(pct / 100.0); }); };
}

bool TrayIcon::_mute_checked() const { return _app.muted; }

bool TrayIcon::_topmost_checked() const { return _app.topmost; }

bool TrayIcon::_opacity_checked(int pct) const { return std::abs(_app.opacity - pct / 100.0) < 0.005; }

} // namespace pimbrel
