#pragma once

#include "core/Clock.h"
#include "core/commands.h"
#include "tray/TrayActivation.h"
#include "tray/TrayChecks.h"
#include "tray/TrayStatus.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QSystemTrayIcon>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QMenu;

namespace pimbrel {

struct MenuEntry;

// The notification-area icon: a small dial with the time left, a tooltip
// and a menu of the program's commands, whose choices it reports as signals.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    // What the icon shows; the image is only redrawn when this changes.
    struct Key
    {
        std::string text;
        int whole_sixtieths = 0;
        bool alarm = false;
        bool operator==(const Key&) const = default;
    };

    // `clock` times the clicks on the icon and must outlive it.
    explicit TrayIcon(const Clock& clock = Clock::system());
    ~TrayIcon() override;
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Creates, fills and shows the icon. Where no tray exists yet, the icon
    // still waits for one: it shows up when a tray appears.
    void start();
    // Removes the icon for good; a second call does nothing.
    void stop();
    void update(const TrayStatus& status);
    // The marks the menu shows from now on, whether or not its host asks
    // before showing it.
    void set_checks(const TrayChecks& checks);

    // The sizes trays draw the icon at: GNOME's panel 16 px, Windows 16 to
    // 32 px by its scale, XEmbed trays often 22 px; up to 64 for the rest.
    static constexpr std::array<int, 8> ICON_SIZES{16, 20, 22, 24, 32, 40, 48, 64};

    // The picture at `size` px: disc, red arc for `fraction` from 12
    // o'clock clockwise, inner disc, white text.
    QImage render_image(const std::string& text, double fraction, int size = 64);
    // The picture at each of ICON_SIZES.
    QIcon render_icon(const std::string& text, double fraction);
    // The first of the preferred font files found in the system's font
    // folders, else the nearest match of Arial bold, else the default font.
    static QFont load_font(int size);
    static QFont load_font(int size, const QStringList& font_dirs);

    // The icon and its menu exist only between start() and stop().
    QSystemTrayIcon* icon() const { return icon_.get(); }
    QMenu* menu() const { return menu_.get(); }
    const std::optional<Key>& last_key() const { return last_key_; }

signals:
    void commandChosen(pimbrel::Command command);
    // The user chose a preset of the opacity submenu.
    void opacityChosen(double opacity);

private:
    void build_menu();
    void add_item(const MenuEntry& entry);
    void add_presets(const MenuEntry& entry);
    // The action shows the mark `query` gives, now and whenever the checks change.
    void keep_marked(QAction* action, std::function<bool()> query);
    void show_marks();
    void on_activated(QSystemTrayIcon::ActivationReason reason);

    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<QObject> host_watch_; // logs the tray host coming and going
    std::optional<Key> last_key_;
    std::optional<QFont> font_;
    TrayChecks checks_;
    std::vector<std::pair<QAction*, std::function<bool()>>> marks_;
    const Clock& clock_;
    TrayActivation activation_{false};
};

} // namespace pimbrel
