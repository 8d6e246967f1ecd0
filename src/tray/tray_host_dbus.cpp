#include "tray/tray_host.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace pimbrel {

namespace {

constexpr int REPLY_MS = 1000;

} // namespace

bool tray_host_reports_double_clicks()
{
    // Qt uses a StatusNotifierItem when a host is registered with the
    // watcher on the session bus, and an XEmbed tray icon otherwise; the
    // same question here gives the same answer.
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr || !bus.interface()->isServiceRegistered(watcher))
        return true;
    QDBusMessage get =
        QDBusMessage::createMethodCall(watcher, QStringLiteral("/StatusNotifierWatcher"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, REPLY_MS);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return true;
    const bool host = reply.arguments().first().value<QDBusVariant>().variant().toBool();
    return !host;
}

} // namespace pimbrel
