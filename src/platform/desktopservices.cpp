/*
 * Implements the desktop-backed services: paths, primary-screen details, fixed package details and
 * a screen-saver wake lock over D-Bus. The wake lock counts acquires. The first acquire starts
 * inhibit, which asks the bus daemon whether the portal has an owner, then the ScreenSaver
 * service, and sends Inhibit to the first one found. The portal handle or cookie from the reply is
 * stored until the last release. uninhibit then bumps the generation and closes or uninhibits what
 * is held. Each asynchronous callback compares the generation it started with to tell whether its
 * chain is still current.
 */
#include "desktopservices.h"

#include "logging.h"
#include "privatefiles.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <utility>

namespace corvalis {

QString StandardPaths::applicationData() const {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    makePrivateDirectory(dir);
    return dir;
}

QString StandardPaths::temporary() const {
    return QDir::tempPath();
}

QRect ScreenDisplayInfo::primaryGeometry() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    // primaryScreen can be null when no screen is attached; an empty QRect then stands for the
    // geometry, as 1.0 does for the ratio below.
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

QDBusMessage nameHasOwner(const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    call << name;
    return call;
}

// True only for a real reply whose first argument converts to true; an error reply or an empty one
// counts as false, so a failed NameHasOwner query reads as "no owner".
bool trueReply(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toBool();
}
} // namespace

DBusWakeLock::DBusWakeLock(QObject* parent) : DBusWakeLock(QDBusConnection::sessionBus(), parent) {}

DBusWakeLock::DBusWakeLock(const QDBusConnection& bus, QObject* parent) : WakeLock(parent), m_bus(bus) {}

// A lock still held at destruction gives up its inhibit. Pending watchers are children of this
// object and go with it, so their callbacks do not run afterwards.
DBusWakeLock::~DBusWakeLock() {
    if (m_count > 0) uninhibit();
}

void DBusWakeLock::acquire() {
    // Only the step from 0 to 1 inhibits: acquire, acquire, release leaves the count at 1 and the
    // inhibit in place.
    if (m_count++ == 0) inhibit();
}

void DBusWakeLock::release() {
    // An unmatched release is ignored, so the count never goes below 0.
    if (m_count == 0) return;
    if (--m_count == 0) uninhibit();
}

template <typename F> void DBusWakeLock::onReply(const QDBusMessage& call, F handle) {
    // The watcher is parented to the lock and deletes itself once finished; handle is copied into
    // the slot.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, handle] {
        watcher->deleteLater();
        handle(watcher->reply());
    });
}

// Which inhibit service is there is asked of the bus daemon too, asynchronously; a release or a new acquire
// meanwhile (another generation) ends the chain.
void DBusWakeLock::inhibit() {
    // Bumped before the connectivity check, so even without a bus, answers from any earlier chain
    // are dropped.
    const quint64 generation = ++m_generation;
    if (!m_bus.isConnected()) return;
    onReply(nameHasOwner(kPortalService), [this, generation](const QDBusMessage& portal) {
        if (generation != m_generation) return;
        if (trueReply(portal)) return inhibitThrough(true, generation);
        onReply(nameHasOwner(kScreenSaverService), [this, generation](const QDBusMessage& saver) {
            if (generation != m_generation) return;
            if (trueReply(saver)) return inhibitThrough(false, generation);
            qCDebug(lcWakeLock) << "no inhibit service on the session bus";
        });
    });
}

void DBusWakeLock::inhibitThrough(bool portal, quint64 generation) {
    QDBusMessage call;
    if (portal) {
        call = QDBusMessage::createMethodCall(
            kPortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
        QVariantMap options{{QStringLiteral("reason"), QStringLiteral("Playing video")}};
        call << QString() << uint(8) << options; // 8: idle
    } else {
        call = QDBusMessage::createMethodCall(kScreenSaverService,
                                              QStringLiteral("/org/freedesktop/ScreenSaver"),
                                              kScreenSaverService, QStringLiteral("Inhibit"));
        call << QStringLiteral("Corvalis Player") << QStringLiteral("Playing video");
    }
    onReply(call, [this, portal, generation](const QDBusMessage& reply) {
        // An error or empty reply stores nothing; the count still says held, with no inhibit on
        // the bus.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        const QVariant value = reply.arguments().constFirst();
        // The portal answers with an object path and the ScreenSaver service with a numeric
        // cookie. The unused one stays empty or 0, which releaseOne takes as nothing to undo.
        const QDBusObjectPath handle = portal ? value.value<QDBusObjectPath>() : QDBusObjectPath();
        const uint cookie = portal ? 0u : value.toUInt();
        // Released (and perhaps acquired anew) while the call was on its way: undo this one alone.
        if (generation != m_generation || m_count == 0) return releaseOne(handle, cookie);
        m_portalHandle = handle;
        m_cookie = cookie;
    });
}

void DBusWakeLock::uninhibit() {
    // Bumping the generation first makes any inhibit still in flight undo itself when its answer
    // arrives.
    ++m_generation;
    releaseHeld();
}

void DBusWakeLock::releaseHeld() {
    // std::exchange clears the stored handle and cookie before the calls go out, so a second
    // release finds nothing to undo.
    releaseOne(std::exchange(m_portalHandle, QDBusObjectPath()), std::exchange(m_cookie, 0u));
}

void DBusWakeLock::releaseOne(const QDBusObjectPath& handle, uint cookie) {
    if (!m_bus.isConnected()) return;
    // A portal inhibit ends by closing the returned request object, a ScreenSaver one by UnInhibit
    // with the cookie; both calls are sent without waiting for a reply.
    if (!handle.path().isEmpty())
        m_bus.asyncCall(QDBusMessage::createMethodCall(kPortalService, handle.path(),
                                                       QStringLiteral("org.freedesktop.portal.Request"),
                                                       QStringLiteral("Close")));
    if (cookie != 0) {
        QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService,
                                                           QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                           kScreenSaverService, QStringLiteral("UnInhibit"));
        call << cookie;
        m_bus.asyncCall(call);
    }
}

} // namespace corvalis
