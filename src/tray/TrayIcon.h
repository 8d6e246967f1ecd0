#pragma once

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QSystemTrayIcon>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QMenu;

namespace pimbrel {

class PimbrelUI;

// The opacity presets of the tray menu, in per cent, top to bottom.
inline constexpr std::array<int, 8> OPACITY_PRESETS{100, 90, 80, 70, 60, 50, 40, 30};

// The notification-area icon: a small dial with the time left, a tooltip
// and a menu whose commands go to the controller through its event loop.
class TrayIcon
{
public:
    // What the icon shows; the image is only redrawn when this changes.
    struct Key
    {
        std::string text;
        int sixtieths = 0;
        bool alarm = false;
        bool operator==(const Key&) const = default;
    };

    // Takes the controller and does nothing else.
    explicit TrayIcon(PimbrelUI& app);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Creates, fills and shows the icon. Where no tray exists yet, the icon
    // still waits for one: it shows up when a tray appears.
    void start();
    // Removes the icon for good; a second call does nothing.
    void stop();
    void update(const std::string& text, double fraction, bool alarm, const std::string& tip);

    // The 64 x 64 picture: disc, red arc for `fraction` from 12 o'clock
    // clockwise, inner disc, white text.
    QImage _render(const std::string& text, double fraction);
    // The first of the preferred font files found in the system's font
    // folders, else the nearest match of Arial bold, else the default font.
    static QFont _load_font(int size);
    static QFont _load_font(int size, const QStringList& font_dirs);

    // Whether a tray activation of this kind shows or hides the dial: one
    // toggle per user gesture, whether or not the host reports double clicks.
    static bool _toggles_window(QSystemTrayIcon::ActivationReason reason, bool host_reports_double_clicks);

    // Menu handlers: each posts exactly one controller operation.
    void _on_toggle_window();
    void _on_toggle_run();
    void _on_reset();
    void _on_mute();
    void _on_topmost();
    void _on_help();
    void _on_quit();
    std::function<void()> _make_opacity(int pct);

    // Check-mark queries, asked each time the menu is about to show.
    bool _mute_checked() const;
    bool _topmost_checked() const;
    bool _opacity_checked(int pct) const;

    // For tests and the controller: absent before start and after stop.
    QSystemTrayIcon* icon() const { return _icon.get(); }
    QMenu* menu() const { return _menu.get(); }
    const std::optional<Key>& last_key() const { return _last_key; }

private:
    void _post(std::function<void()> fn);
    void _build_menu();
    void _on_activated(QSystemTrayIcon::ActivationReason reason);

    PimbrelUI& _app;
    std::unique_ptr<QMenu> _menu;
    std::unique_ptr<QSystemTrayIcon> _icon;
    std::optional<Key> _last_key;
    std::optional<QFont> _font;
    bool _double_click_host = false;
};

} // namespace pimbrel
