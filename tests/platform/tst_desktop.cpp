/*
 * Exercises QtWindowManager on a real QQuickWindow and DBusWakeLock against a fake screen saver on
 * a bus. The window tests show the window, wrap it in the manager with a system clock, wait on the
 * returned tasks with finishes or driveResultReal, and then read the window back. The wake-lock
 * tests register FakeScreenSaver under the screen-saver service name and count the Inhibit and
 * UnInhibit calls it receives. One runs on the session bus and skips without one or when a desktop
 * portal is registered; the other starts its own dbus-daemon.
 */
#include "desktopservices.h"
#include "qtwindowmanager.h"
#include "testutil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>

using namespace corvalis;

namespace {
// Stands in for the desktop's screen saver on the session bus.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Each call is recorded as method:argument in arrival order, so tests can check both the count
    // and the cookie.
    QStringList calls;
    // Inhibit pre-increments this value, so the first cookie handed out is 42 and each later one
    // is one higher.
    uint nextCookie = 41;
public slots:
    uint Inhibit(const QString& app, const QString& reason) {
        calls << QStringLiteral("Inhibit:%1").arg(app);
        return ++nextCookie;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit:%1").arg(cookie); }
};
} // namespace

class TstDesktop : public QObject {
    Q_OBJECT
private slots:
    // Each row leaves the window in a different state before the options are applied.
    void optionsApplyAfterAnEarlierState_data() {
        QTest::addColumn<int>("state");
        QTest::newRow("fullscreen") << int(Qt::WindowFullScreen);
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
        QTest::newRow("minimised") << int(Qt::WindowMinimized);
        QTest::newRow("normal") << int(Qt::WindowNoState);
    }
    void optionsApplyAfterAnEarlierState() {
        QFETCH(int, state);
        SystemClock clock;
        QQuickWindow window;
        window.resize(500, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The state is set before the manager exists; the test then expects applying the options
        // to return the window to no state.
        window.setWindowStates(Qt::WindowStates(state));
        QtWindowManager wm(&window, &clock);
        WindowOptions o;
        o.size = QSize(1280, 760);
        o.center = true;
        o.minimumSize = QSize(960, 580);
        o.backgroundColor = Qt::black;
        o.title = QStringLiteral("Corvalis Player");
        auto apply = wm.waitUntilReadyToShow(o);
        QVERIFY(corvalis::test::finishes(apply));
        QCOMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QTRY_COMPARE(window.size(), QSize(1280, 760));
        QCOMPARE(window.minimumSize(), QSize(960, 580));
        QCOMPARE(window.title(), QStringLiteral("Corvalis Player"));
        QCOMPARE(window.color(), QColor(Qt::black));
        const QRect area = window.screen()->availableGeometry();
        // The window is centred in the available area with integer division; for example, a
        // 1920x1040 area at 0,0 gives the position (320, 140).
        QCOMPARE(window.position(),
                 QPoint(area.x() + (area.width() - 1280) / 2, area.y() + (area.height() - 760) / 2));
    }

    // With close prevented, a close from the window system only emits closeRequested and the
    // window stays visible; destroy still hides it and deletes it.
    void preventCloseRoutesTheCloseRequest() {
        SystemClock clock;
        auto* window = new QQuickWindow;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QtWindowManager wm(window, &clock);
        QSignalSpy requested(&wm, &WindowManager::closeRequested);
        auto on = wm.setPreventClose(true);
        QVERIFY(on.isReady());
        window->close();
        QCOMPARE(requested.size(), 1);
        QVERIFY(window->isVisible());
        // The test never deletes the heap-allocated window, so the guard turning null shows that
        // destroy frees it.
        QPointer<QQuickWindow> guard(window);
        auto gone = wm.destroy();
        QVERIFY(corvalis::test::finishes(gone));
        QVERIFY(!window->isVisible());
        QTRY_VERIFY(guard.isNull());
    }

    // A close asked by the application (the home screen's exit) ends like the window system's close: the
    // listener destroys the window and the application's event loop ends.
    void closeRequestedByTheApplicationEndsTheApplication() {
        SystemClock clock;
        auto* window = new QQuickWindow;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QtWindowManager wm(window, &clock);
        auto on = wm.setPreventClose(true);
        QVERIFY(on.isReady());
        int requests = 0;
        // The handler turns prevention off before destroy; after the loop, requests is checked to
        // be exactly 1.
        connect(&wm, &WindowManager::closeRequested, this, [&] {
            ++requests;
            wm.setPreventClose(false);
            wm.destroy();
        });
        QPointer<QQuickWindow> guard(window);
        // Queued with a zero timeout, the close runs only once exec below has started the event
        // loop.
        QTimer::singleShot(0, &wm, [&] { wm.close(); });
        // Only a safety net: the loop is expected to end at once.
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
        safety.start(20000);
        // Exit code 0 means the loop ended through the close; the safety timer would end it with
        // 2.
        QCOMPARE(QGuiApplication::exec(), 0);
        QCOMPARE(requests, 1);
        QTRY_VERIFY(guard.isNull());
    }

    void fullScreenAndMaximiseRoundTrip() {
        SystemClock clock;
        QQuickWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QtWindowManager wm(&window, &clock);
        auto fs = wm.setFullScreen(true);
        QVERIFY(corvalis::test::finishes(fs));
        QCOMPARE(corvalis::test::driveResultReal(wm.isFullScreen()), true);
        auto off = wm.setFullScreen(false);
        QVERIFY(corvalis::test::finishes(off));
        // Leaving full screen before maximizing checks that the two states are kept apart: once
        // maximized, the window reports maximized but not full screen.
        auto max = wm.maximize();
        QVERIFY(corvalis::test::finishes(max));
        QCOMPARE(corvalis::test::driveResultReal(wm.isMaximized()), true);
        QCOMPARE(corvalis::test::driveResultReal(wm.isFullScreen()), false);
    }

    void wakeLockInhibitsThroughTheScreenSaver() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) QSKIP("no session bus");
        if (bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")))
            QSKIP("a desktop portal owns the inhibit path here");
        FakeScreenSaver saver;
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                   QDBusConnection::ExportAllSlots));
        {
            DBusWakeLock lock;
            lock.acquire();
            lock.acquire(); // counted: one inhibit
            QVERIFY(lock.isHeld());
            QTRY_COMPARE(saver.calls, QStringList{"Inhibit:Corvalis Player"});
            // The first release only lowers the count to 1, so no UnInhibit is sent; the 50 ms
            // wait gives a wrongly sent call time to arrive.
            lock.release();
            QTest::qWait(50);
            QCOMPARE(saver.calls.size(), 1);
            lock.release();
            QVERIFY(!lock.isHeld());
            // The final release un-inhibits with the cookie the fake returned, 42.
            QTRY_COMPARE(saver.calls, (QStringList{"Inhibit:Corvalis Player", "UnInhibit:42"}));
            // Released and acquired again before any answer came: whichever answers were late, one inhibit
            // stays, and the release after it leaves none.
            lock.acquire();
            lock.release();
            lock.acquire();
            // Counts outstanding inhibits as Inhibit calls minus UnInhibit calls of any cookie, so
            // the check holds whatever order the late replies arrive in.
            const auto held = [&] {
                return saver.calls.count(QStringLiteral("Inhibit:Corvalis Player")) -
                       int(std::count_if(saver.calls.cbegin(), saver.calls.cend(),
                                         [](const QString& c) { return c.startsWith("UnInhibit:"); }));
            };
            QTRY_COMPARE(held(), 1);
            lock.release();
            QTRY_COMPARE(held(), 0);
        }
        bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    }

    // A bus that does not answer for a while (a stopped daemon) must not hold the UI thread: acquiring
    // returns at once and the inhibit goes out once the bus answers again.
    void wakeLockNeverWaitsForTheBus() {
        // Its own daemon can be frozen with SIGSTOP without touching the session bus;
        // --print-address=1 writes the bus address to stdout.
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                     QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000)) QSKIP("no dbus-daemon");
        QByteArray address;
        // Reads until a whole line has arrived, or until 5 s pass with no output.
        while (!address.contains('\n') && daemon.waitForReadyRead(5000))
            address += daemon.readAllStandardOutput();
        address = address.trimmed();
        QVERIFY(!address.isEmpty());
        QDBusConnection bus =
            QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("lock-bus"));
        // A second named connection hosts the fake, so the lock talks to the screen saver through
        // a different connection from the one serving it.
        QDBusConnection saverBus =
            QDBusConnection::connectToBus(QString::fromUtf8(address), QStringLiteral("saver-bus"));
        QVERIFY(bus.isConnected() && saverBus.isConnected());
        FakeScreenSaver saver;
        QVERIFY(saverBus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        QVERIFY(saverBus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                        QDBusConnection::ExportAllSlots));
        {
            DBusWakeLock lock(bus);
            // While the daemon is stopped no call can be answered, so acquire returning and isHeld
            // being true show that the lock does not wait for a reply.
            QVERIFY(::kill(pid_t(daemon.processId()), SIGSTOP) == 0);
            lock.acquire();
            QVERIFY(::kill(pid_t(daemon.processId()), SIGCONT) == 0);
            QVERIFY(lock.isHeld());
            // After SIGCONT the queued Inhibit reaches the fake.
            QTRY_COMPARE(saver.calls, QStringList{"Inhibit:Corvalis Player"});
        }
        // Leaving the block destroys the lock, and the test expects its UnInhibit to arrive as the
        // second call.
        QTRY_COMPARE(saver.calls.size(), 2);
        QDBusConnection::disconnectFromBus(QStringLiteral("lock-bus"));
        QDBusConnection::disconnectFromBus(QStringLiteral("saver-bus"));
        daemon.kill();
        daemon.waitForFinished(5000);
    }
};

QTEST_MAIN(TstDesktop)
#include "tst_desktop.moc"
