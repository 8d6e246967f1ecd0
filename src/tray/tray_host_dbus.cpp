/*
 * Asks the session bus which kind of tray is there, and logs its changes. The question is a single
 * blocking property read; the watch listens for the watcher service itself and for the host
 * signals it sends.
 */
#include "tray/tray_host.h"
#include "tray/tray_host_dbus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

Q_LOGGING_CATEGORY(lcTray, "pimbrel.tray")

namespace pimbrel {

namespace {

// Bounds the blocking call below, which holds up its thread until a reply or this limit.
constexpr int REPLY_MS = 1000;

// Names both the service and its interface.
const QString WATCHER = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WATCHER_PATH = QStringLiteral("/StatusNotifierWatcher");

} // namespace

TrayHostWatch::TrayHostWatch(QDBusConnection bus)
    : services_(WATCHER, bus, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration)
{
    connect(&services_, &QDBusServiceWatcher::serviceRegistered, this,
            [] { qCInfo(lcTray) << "a tray watcher appeared on the session bus"; });
    connect(&services_, &QDBusServiceWatcher::serviceUnregistered, this,
            [] { qCWarning(lcTray) << "the tray watcher went away: the icon is not shown until a tray comes back"; });
    // This connect() finds the slot by name at run time, so host_registered() and
    // host_unregistered() must stay declared as slots without arguments.
    bus.connect(WATCHER, WATCHER_PATH, WATCHER, QStringLiteral("StatusNotifierHostRegistered"), this,
                SLOT(host_registered()));
    bus.connect(WATCHER, WATCHER_PATH, WATCHER, QStringLiteral("StatusNotifierHostUnregistered"), this,
                SLOT(host_unregistered()));
}

void TrayHostWatch::host_registered() { qCInfo(lcTray) << "a tray host registered"; }

void TrayHostWatch::host_unregistered() { qCWarning(lcTray) << "a tray host went away"; }

bool tray_host_reports_double_clicks()
{
    // Qt uses a StatusNotifierItem when a host is registered with the
    // watcher on the session bus, and an XEmbed tray icon otherwise; the
    // same question here gives the same answer.
    const QString& watcher = WATCHER;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The order matters: the connection is checked before its interface, and that before it is
    // used. A failure here or in the call below counts as no host, hence true.
    if (!bus.isConnected() || bus.interface() == nullptr || !bus.interface()->isServiceRegistered(watcher))
        return true;
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcher, WATCHER_PATH, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, REPLY_MS);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return true;
    // Get wraps the property in a variant. A value that does not convert to a bool reads as false,
    // so as no host.
    const bool host = reply.arguments().first().value<QDBusVariant>().variant().toBool();
    return !host;
}

std::unique_ptr<QObject> watch_tray_host()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // An empty object, so the caller gets a non-null watch even without a bus.
    if (!bus.isConnected())
        return std::make_unique<QObject>();
    return std::make_unique<TrayHostWatch>(bus);
}

} // namespace pimbrel
