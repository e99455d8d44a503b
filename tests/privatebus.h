/*
 * Runs a dbus-daemon of the test's own and hands out named connections to it. start() must succeed
 * before connect(), because connect() uses the address that start() reads from the daemon's
 * output. The static helpers build method calls, send them asynchronously while the event loop
 * keeps running, and unwrap replies for property reads, property writes and name-owner checks. The
 * destructor first disconnects each named connection and then kills the daemon.
 */
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QProcess>
#include <QStringList>
#include <QTest>

// A D-Bus daemon of one test's own. The code under test and the test's client each take a connection of
// their own; calls from the client are asynchronous, so a service in the same thread can answer them.
class PrivateBus {
public:
    ~PrivateBus() {
        for (const QString& name : std::as_const(m_connections))
            QDBusConnection::disconnectFromBus(name);
        // The connections are closed before the daemon is killed.
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }

    // False when no dbus-daemon can be started.
    bool start() {
        // --nofork keeps the daemon as this child process, so kill() stops it. --print-address=1
        // writes the bus address to standard output.
        m_daemon.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000)) return false;
        QByteArray text;
        // The address may arrive over several reads. Reading stops at the first newline or after 5
        // s with no output.
        while (!text.contains('\n') && m_daemon.waitForReadyRead(5000))
            text += m_daemon.readAllStandardOutput();
        address = QString::fromUtf8(text.trimmed());
        return !address.isEmpty();
    }

    QDBusConnection connect(const QString& name) {
        m_connections << name;
        // The name is remembered so that the destructor can disconnect it.
        return QDBusConnection::connectToBus(address, name);
    }

    // A method call answered within the timeout; an invalid message when none came.
    static QDBusMessage call(const QDBusConnection& bus, const QDBusMessage& message, int timeoutMs = 10000) {
        // An async call plus qWaitFor keeps the event loop running, so a service in this thread
        // can reply. The extra second lets a timeout error reply from D-Bus arrive first.
        QDBusPendingCallWatcher watcher(bus.asyncCall(message, timeoutMs));
        if (!QTest::qWaitFor([&] { return watcher.isFinished(); }, timeoutMs + 1000)) return {};
        return watcher.reply();
    }

    static QDBusMessage method(const QString& service, const QString& path, const QString& interface,
                               const QString& name, const QVariantList& arguments = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, name);
        m.setArguments(arguments);
        return m;
    }

    // Properties.Get; an invalid value on failure.
    static QVariant property(const QDBusConnection& bus, const QString& service, const QString& path,
                             const QString& interface, const QString& name) {
        const QDBusMessage reply =
            call(bus, method(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                             QStringLiteral("Get"), {interface, name}));
        // An error reply, a timeout and an empty reply all give an invalid value.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return reply.arguments().constFirst().value<QDBusVariant>().variant();
    }

    static QDBusMessage setProperty(const QDBusConnection& bus, const QString& service, const QString& path,
                                    const QString& interface, const QString& name, const QVariant& value) {
        return call(bus, method(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                QStringLiteral("Set"),
                                {interface, name, QVariant::fromValue(QDBusVariant(value))}));
    }

    static bool hasOwner(const QDBusConnection& bus, const QString& name) {
        const QDBusMessage reply =
            call(bus, method(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                             QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"), {name}));
        // False also on an error reply or a timeout, not only when the name has no owner.
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
               reply.arguments().constFirst().toBool();
    }

    // Values of dictionaries and arrays arrive still marshalled inside variants.
    static QVariantMap asMap(const QVariant& v) {
        // A QDBusArgument is demarshalled with qdbus_cast; other variants convert the usual way.
        if (v.metaType() == QMetaType::fromType<QDBusArgument>()) return qdbus_cast<QVariantMap>(v);
        return v.toMap();
    }
    static QStringList asStrings(const QVariant& v) {
        if (v.metaType() == QMetaType::fromType<QDBusArgument>()) return qdbus_cast<QStringList>(v);
        return v.toStringList();
    }

    // Empty until start() succeeds.
    QString address;

private:
    QProcess m_daemon;
    QStringList m_connections;
};
