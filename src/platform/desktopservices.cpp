#include "desktopservices.h"

#include "logging.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace corvalis {

QString StandardPaths::applicationData() const {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

QString StandardPaths::temporary() const {
    return QDir::tempPath();
}

QRect ScreenDisplayInfo::primaryGeometry() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

qreal ScreenDisplayInfo::devicePixelRatio() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QString StaticPackageInfo::version() const {
    return QStringLiteral("1.8.0");
}
QString StaticPackageInfo::appName() const {
    return QStringLiteral("Corvalis Player");
}

namespace {
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");

bool serviceAvailable(const QString& name) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    // Only asks the bus daemon, which answers at once.
    return bus.interface()->isServiceRegistered(name).value();
}
} // namespace

DBusWakeLock::DBusWakeLock(QObject* parent) : WakeLock(parent) {}

DBusWakeLock::~DBusWakeLock() {
    if (m_count > 0) uninhibit();
}

void DBusWakeLock::acquire() {
    if (m_count++ == 0) inhibit();
}

void DBusWakeLock::release() {
    if (m_count == 0) return;
    if (--m_count == 0) uninhibit();
}

void DBusWakeLock::inhibit() {
    const quint64 generation = ++m_generation;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call;
    const bool portal = serviceAvailable(kPortalService);
    if (portal) {
        call = QDBusMessage::createMethodCall(
            kPortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
        QVariantMap options{{QStringLiteral("reason"), QStringLiteral("Playing video")}};
        call << QString() << uint(8) << options; // 8: idle
    } else if (serviceAvailable(kScreenSaverService)) {
        call = QDBusMessage::createMethodCall(kScreenSaverService,
                                              QStringLiteral("/org/freedesktop/ScreenSaver"),
                                              kScreenSaverService, QStringLiteral("Inhibit"));
        call << QStringLiteral("Corvalis Player") << QStringLiteral("Playing video");
    } else {
        qCDebug(lcWakeLock) << "no inhibit service on the session bus";
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, portal, generation] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        const QVariant value = reply.arguments().constFirst();
        if (portal)
            m_portalHandle = value.value<QDBusObjectPath>();
        else
            m_cookie = value.toUInt();
        // Released (and perhaps acquired anew) while the call was on its way: undo this one.
        if (generation != m_generation || m_count == 0) releaseHeld();
    });
}

void DBusWakeLock::uninhibit() {
    ++m_generation;
    releaseHeld();
}

void DBusWakeLock::releaseHeld() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    if (!m_portalHandle.path().isEmpty()) {
        bus.asyncCall(QDBusMessage::createMethodCall(kPortalService, m_portalHandle.path(),
                                                     QStringLiteral("org.freedesktop.portal.Request"),
                                                     QStringLiteral("Close")));
        m_portalHandle = QDBusObjectPath();
    }
    if (m_cookie != 0) {
        QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService,
                                                           QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                           kScreenSaverService, QStringLiteral("UnInhibit"));
        call << m_cookie;
        bus.asyncCall(call);
        m_cookie = 0;
    }
}

} // namespace corvalis
