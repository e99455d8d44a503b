#pragma once

#include "services.h"

#include <QDBusConnection>
#include <QDBusObjectPath>

namespace corvalis {

class StandardPaths : public Paths {
public:
    QString applicationData() const override;
    QString temporary() const override;
};

class ScreenDisplayInfo : public DisplayInfo {
public:
    QRect primaryGeometry() const override;
    qreal devicePixelRatio() const override;
};

class StaticPackageInfo : public PackageInfo {
public:
    QString version() const override;
    QString appName() const override;
};

// Inhibits the screen saver through the desktop portal, else org.freedesktop.ScreenSaver; does nothing
// without a session bus. Every call on the bus is asynchronous: the UI thread never waits for the bus.
class DBusWakeLock : public WakeLock {
    Q_OBJECT
public:
    explicit DBusWakeLock(QObject* parent = nullptr);
    // On another bus than the session bus (tests).
    explicit DBusWakeLock(const QDBusConnection& bus, QObject* parent = nullptr);
    ~DBusWakeLock() override;
    void acquire() override;
    void release() override;
    bool isHeld() const override { return m_count > 0; }

private:
    void inhibit();
    void inhibitThrough(bool portal, quint64 generation);
    void uninhibit();
    void releaseHeld();
    void releaseOne(const QDBusObjectPath& handle, uint cookie);
    template <typename F> void onReply(const QDBusMessage& call, F handle);

    QDBusConnection m_bus;
    int m_count = 0;
    quint64 m_generation = 0; // drops answers of an inhibit that was already released
    QDBusObjectPath m_portalHandle;
    uint m_cookie = 0;
};

} // namespace corvalis
