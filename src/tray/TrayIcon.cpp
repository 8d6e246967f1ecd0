#include "tray/TrayIcon.h"

#include "core/Geometry.h"
#include "core/app_info.h"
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
// marks follow the program's state rather than the menu's own history.
void mark_on_show(QMenu* menu, QAction* action, std::function<bool()> query)
{
    QObject::connect(menu, &QMenu::aboutToShow, action,
                     [action, query = std::move(query)] { action->setChecked(query()); });
}

} // namespace

TrayIcon::TrayIcon() = default;

TrayIcon::~TrayIcon() { stop(); }

void TrayIcon::start()
{
    if (icon_)
        return;
    try {
        build_menu();
        double_click_host_ = tray_host_reports_double_clicks();
        auto icon = std::make_unique<QSystemTrayIcon>(QIcon(QPixmap::fromImage(render_image("--", 0.0))));
        icon->setObjectName(QString::fromUtf8(APP_NAME));
        icon->setToolTip(QString::fromUtf8(APP_NAME));
        icon->setContextMenu(menu_.get());
        QObject::connect(icon.get(), &QSystemTrayIcon::activated, icon.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) { on_activated(reason); });
        // Without a tray right now Qt keeps watching and embeds the icon
        // once one appears.
        icon->show();
        icon_ = std::move(icon);
    } catch (...) {
        icon_.reset();
    }
}

void TrayIcon::stop()
{
    if (!icon_)
        return;
    try {
        icon_->hide();
    } catch (...) {
    }
    icon_.reset();
    menu_.reset();
}

void TrayIcon::update(const TrayStatus& status)
{
    if (!icon_)
        return;
    Key key{status.text, sixtieths(status.fraction), status.alarm};
    try {
        const QString tooltip = QString::fromStdString(status.tooltip);
        if (last_key_ == key) {
            // The same text again changes nothing the user sees.
            if (icon_->toolTip() != tooltip)
                icon_->setToolTip(tooltip);
            return;
        }
        last_key_ = std::move(key);
        icon_->setIcon(QIcon(QPixmap::fromImage(render_image(status.text, status.fraction))));
        icon_->setToolTip(tooltip);
    } catch (...) {
    }
}

bool TrayIcon::toggles_window(QSystemTrayIcon::ActivationReason reason, bool host_reports_double_clicks)
{
    // Where double clicks are reported, the first click of one arrives as
    // Trigger: acting on both would toggle twice.
    return reason == (host_reports_double_clicks ? QSystemTrayIcon::DoubleClick : QSystemTrayIcon::Trigger);
}

void TrayIcon::on_activated(QSystemTrayIcon::ActivationReason reason)
{
    if (toggles_window(reason, double_click_host_))
        emit toggleWindowRequested();
}

void TrayIcon::build_menu()
{
    menu_ = std::make_unique<QMenu>();
    QMenu* menu = menu_.get();
    const auto add = [this](QMenu* to, const QString& label, void (TrayIcon::*signal)()) {
        QAction* action = to->addAction(label);
        QObject::connect(action, &QAction::triggered, this, signal);
        return action;
    };

    menu->setDefaultAction(add(menu, QStringLiteral("보이기 / 숨기기"), &TrayIcon::toggleWindowRequested));
    add(menu, QStringLiteral("시작 / 일시정지"), &TrayIcon::startPauseRequested);
    add(menu, QStringLiteral("리셋"), &TrayIcon::resetRequested);
    menu->addSeparator();

    QAction* mute = add(menu, QStringLiteral("소리 끄기"), &TrayIcon::muteRequested);
    mute->setCheckable(true);
    mark_on_show(menu, mute, [this] { return checks_.muted; });
    QAction* top = add(menu, QStringLiteral("항상 위"), &TrayIcon::topmostRequested);
    top->setCheckable(true);
    mark_on_show(menu, top, [this] { return checks_.topmost; });

    QMenu* opacity = menu->addMenu(QStringLiteral("투명도"));
    // Exclusive for the radio look, optional because an opacity between
    // presets marks none.
    auto* group = new QActionGroup(opacity);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const int pct : OPACITY_PRESETS) {
        QAction* item = opacity->addAction(QString::number(pct) + QLatin1Char('%'));
        item->setCheckable(true);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, this, [this, pct] { emit opacityChosen(pct / 100.0); });
        const auto query = [this, pct] { return std::abs(checks_.opacity - pct / 100.0) < 0.005; };
        mark_on_show(menu, item, query);
        mark_on_show(opacity, item, query);
    }
    menu->addSeparator();

    add(menu, QStringLiteral("도움말"), &TrayIcon::helpRequested);
    add(menu, QStringLiteral("종료"), &TrayIcon::quitRequested);
}

} // namespace pimbrel
