#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

namespace pimbrel {

// Logs the StatusNotifierItem tray coming and going: its watcher on the
// session bus, and the hosts (the panels that show the icons) it announces.
class TrayHostWatch final : public QObject
{
    Q_OBJECT
public:
    explicit TrayHostWatch(QDBusConnection bus);

private slots:
    void host_registered();
    void host_unregistered();

private:
    QDBusServiceWatcher services_;
};

} // namespace pimbrel
