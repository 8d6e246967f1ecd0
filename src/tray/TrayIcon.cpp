/*
 * Puts the countdown in the notification area and turns clicks there into signals, without acting
 * on them itself. The program's state comes in by two ways: update() brings the text, arc and
 * tooltip, and set_checks() the values behind the menu's marks. User choices leave as
 * commandChosen and opacityChosen. marks_ pairs each checkable action with a query over checks_,
 * so show_marks() can restore the true state whatever a click did to an action. update() does
 * nothing until start() has made an icon, while set_checks() may come earlier.
 */
#include "tray/TrayIcon.h"

#include "core/Geometry.h"
#include "core/app_info.h"
#include "core/diagnostics.h"
#include "tray/tray_host.h"
#include "tray/tray_menu.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace pimbrel {

namespace {

// Presets lie 0.1 apart, so a tolerance of half a per cent matches one at most: an opacity of
// 0.896 marks 90%, 0.85 marks none.
constexpr double PRESET_MATCH = 0.005;

} // namespace

TrayIcon::TrayIcon(const Clock& clock) : clock_(clock) {}

TrayIcon::~TrayIcon() { stop(); }

void TrayIcon::start()
{
    if (icon_)
        return;
    try {
        build_menu();
        const bool double_clicks = tray_host_reports_double_clicks();
        activation_ = TrayActivation(double_clicks);
        host_watch_ = watch_tray_host();
        qCInfo(lcTray).noquote() << (double_clicks ? "the icon goes to the system tray;"
                                                   : "the icon goes to a StatusNotifierItem host;")
                                 << (QSystemTrayIcon::isSystemTrayAvailable()
                                         ? "a tray is there"
                                         : "no tray yet: the icon appears when one does");
        auto icon = std::make_unique<QSystemTrayIcon>(render_icon("--", 0.0));
        icon->setObjectName(QString::fromUtf8(APP_NAME));
        icon->setToolTip(QString::fromUtf8(APP_NAME));
        icon->setContextMenu(menu_.get());
        QObject::connect(icon.get(), &QSystemTrayIcon::activated, icon.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) { on_activated(reason); });
        // Without a tray right now Qt keeps watching and embeds the icon
        // once one appears.
        icon->show();
        // Stored only after show() has returned, so a failure on the way leaves icon_ empty:
        // update() then does nothing, and start() can be called again.
        icon_ = std::move(icon);
    } catch (...) {
        qCWarning(lcTray) << "no tray icon:" << QString::fromStdString(current_exception_text());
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
        qCWarning(lcTray) << "the icon did not hide:" << QString::fromStdString(current_exception_text());
    }
    // The icon goes before the menu, because setContextMenu() took a plain pointer and no
    // ownership. marks_ is emptied before the menu too, since it points at the menu's actions.
    icon_.reset();
    host_watch_.reset();
    marks_.clear();
    menu_.reset();
}

void TrayIcon::set_checks(const TrayChecks& checks)
{
    // Stored even without a menu: marks_ is then empty, and build_menu() reads these values when
    // it adds the items.
    checks_ = checks;
    show_marks();
}

void TrayIcon::update(const TrayStatus& status)
{
    if (!icon_)
        return;
    Key key{status.text, status.whole_sixtieths, status.alarm};
    try {
        const QString tooltip = QString::fromStdString(status.tooltip);
        // The tooltip can change while the picture stays. If 125 s falls to 124 s within the same
        // whole_sixtieths, the text is still "3" but the tooltip goes from 02:05 to 02:04.
        if (last_key_ == key) {
            // The same text again changes nothing the user sees.
            if (icon_->toolTip() != tooltip)
                icon_->setToolTip(tooltip);
            return;
        }
        last_key_ = std::move(key);
        icon_->setIcon(render_icon(status.text, status.fraction));
        icon_->setToolTip(tooltip);
    } catch (...) {
        qCWarning(lcTray) << "the icon was not updated:" << QString::fromStdString(current_exception_text());
    }
}

void TrayIcon::on_activated(QSystemTrayIcon::ActivationReason reason)
{
    // Read each time: the user may change it while the program runs.
    const double double_click_s = QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0;
    if (activation_.toggles(reason, clock_.now(), double_click_s))
        emit commandChosen(Command::ShowHide);
}

void TrayIcon::build_menu()
{
    menu_ = std::make_unique<QMenu>();
    // Replacing the menu deleted the old actions, so the pointers to them must go before anything
    // calls show_marks().
    marks_.clear();
    for (const MenuEntry& entry : TRAY_MENU) {
        if (entry.separator_before)
            menu_->addSeparator();
        if (entry.kind == MenuItem::Presets)
            add_presets(entry);
        else
            add_item(entry);
    }
    // A host that asks before showing gets the marks again, in case an
    // action flipped its own.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, this, [this] { show_marks(); });
}

void TrayIcon::add_item(const MenuEntry& entry)
{
    QAction* action =
        menu_->addAction(QString::fromUtf8(entry.label.data(), static_cast<qsizetype>(entry.label.size())));
    // Safe to dereference: the static_assert beside TRAY_MENU makes sure every entry but the
    // presets has a command.
    const Command id = *entry.command;
    QObject::connect(action, &QAction::triggered, this, [this, id] {
        // A click flips a checkable item's own mark; the mark stays the
        // program's until the command has run and the checks change.
        show_marks();
        emit commandChosen(id);
    });
    if (entry.kind == MenuItem::Default)
        menu_->setDefaultAction(action);
    if (entry.mark == nullptr)
        return;
    action->setCheckable(true);
    // The member pointer is applied to checks_ at each call, so the query sees values set later.
    keep_marked(action, [this, mark = entry.mark] { return checks_.*mark; });
}

void TrayIcon::add_presets(const MenuEntry& entry)
{
    // The submenu belongs to menu_ and the group to the submenu, so resetting menu_ frees both.
    QMenu* presets = menu_->addMenu(QString::fromUtf8(entry.label.data(), static_cast<qsizetype>(entry.label.size())));
    // Exclusive for the radio look, optional because an opacity between
    // presets marks none.
    auto* group = new QActionGroup(presets);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const int pct : OPACITY_PRESETS) {
        QAction* item = presets->addAction(QString::number(pct) + QLatin1Char('%'));
        item->setCheckable(true);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, this, [this, pct] {
            show_marks();
            emit opacityChosen(pct / 100.0);
        });
        keep_marked(item, [this, pct] { return std::abs(checks_.opacity - pct / 100.0) < PRESET_MATCH; });
    }
    QObject::connect(presets, &QMenu::aboutToShow, this, [this] { show_marks(); });
}

void TrayIcon::keep_marked(QAction* action, std::function<bool()> query)
{
    action->setChecked(query());
    marks_.emplace_back(action, std::move(query));
}

void TrayIcon::show_marks()
{
    // setChecked() emits toggled but not triggered, so restoring marks inside a triggered handler
    // sends no second command.
    for (const auto& [action, query] : marks_)
        action->setChecked(query());
}

} // namespace pimbrel
