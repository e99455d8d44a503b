/*
 * Tests the process-wide fullscreen controller Pencere::ornek() against a TestPlatform whose fake
 * window records each call and its state. Each test gets a fresh platform in init, and cleanup
 * finishes a last tamEkran(false) so the shared controller is out of fullscreen before that
 * platform is destroyed. Tasks from tamEkran and degistir are finished with drive() on the
 * platform's clock. The tests check that the maximised state survives a round trip, that rapid
 * requests collapse into one change, and how long the restore wait lasts when it gives up.
 */
#include "pencere.h"
#include "testplatform.h"
#include "testutil.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvalis;
using corvalis::test::drive;

class TstPencere : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;

    QCoro::Task<> roundTrip() {
        co_await Pencere::ornek().tamEkran(true);
        co_await Pencere::ornek().tamEkran(false);
    }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        // Default lag for every test; waitGivesUpAfterItsBound sets it to 0 so that only the wait
        // bound shapes the time it measures.
        p->window.lagMs = 30;
    }
    void cleanup() {
        // Leave the process-wide controller in its resting state for the next test.
        auto off = Pencere::ornek().tamEkran(false);
        // The off task talks to this platform's window, so it must be driven to the end before the
        // platform is reset.
        drive(off, p->clock);
        p.reset();
    }

    void enterAndLeaveKeepsMaximisedState_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("from maximised") << true;
        QTest::newRow("from normal") << false;
    }
    void enterAndLeaveKeepsMaximisedState() {
        QFETCH(bool, maximised);
        p->window.maximized = maximised;
        auto on = Pencere::ornek().tamEkran(true);
        QVERIFY(drive(on, p->clock));
        QVERIFY(p->window.fullScreen);
        // Entering fullscreen from maximised clears maximized; leaving restores it, and a
        // "maximize" call is made only when the window was maximised before.
        QVERIFY(!p->window.maximized);
        auto off = Pencere::ornek().tamEkran(false);
        QVERIFY(drive(off, p->clock));
        QVERIFY(!p->window.fullScreen);
        QCOMPARE(p->window.maximized, maximised);
        QCOMPARE(p->window.calls.contains("maximize"), maximised);
    }

    void quickRequestsCollapseIntoOneChange() {
        Pencere& w = Pencere::ornek();
        QSignalSpy tam(&w, &Pencere::tamChanged);
        auto a = w.tamEkran(true);
        auto b = w.tamEkran(false);
        auto c = w.tamEkran(true);
        QVERIFY(w.tam());
        // tam() already reflects the last of the three requests, and tamChanged fired once for
        // each of them before any task finished.
        QCOMPARE(tam.size(), 3);
        QVERIFY(drive(c, p->clock));
        QVERIFY(a.isReady() && b.isReady());
        // Finishing the last task also finishes the two superseded ones, and only one
        // setFullScreen call reaches the window.
        QCOMPARE(p->window.calls.filter("setFullScreen").size(), 1);
        QVERIFY(p->window.fullScreen);
    }

    void offWhenNotFullScreenDoesNothing() {
        auto off = Pencere::ornek().tamEkran(false);
        QCoreApplication::processEvents();
        QVERIFY(off.isReady());
        // Turning off when not fullscreen finishes after one event pass without calling the window
        // at all.
        QVERIFY(p->window.calls.isEmpty());
    }

    void waitGivesUpAfterItsBound() {
        p->window.lagMs = 0;
        p->window.maximized = true;
        auto on = Pencere::ornek().tamEkran(true);
        QVERIFY(drive(on, p->clock));
        p->window.neverReportsMaximized = true;
        const qint64 start = p->clock.elapsedMs();
        auto off = Pencere::ornek().tamEkran(false);
        QVERIFY(drive(off, p->clock, 10000, 1));
        // The window never reports maximised, so restoring the maximised state waits until its
        // bound: 75 × 20 + 40 = 1540 ms, with up to 5 ms of slack.
        const qint64 spent = p->clock.elapsedMs() - start;
        // 75 polls 20 ms apart, then 40 ms.
        QVERIFY2(spent >= 75 * 20 + 40 && spent <= 75 * 20 + 40 + 5, qPrintable(QString::number(spent)));
        QVERIFY(!p->window.fullScreen);
    }

    void degistirToggles() {
        auto t = Pencere::ornek().degistir();
        QVERIFY(drive(t, p->clock));
        QVERIFY(p->window.fullScreen);
        // After the first toggle, tamMi resolves to true.
        QCOMPARE(corvalis::test::driveResult(Pencere::ornek().tamMi(), p->clock), std::optional<bool>(true));
        auto t2 = Pencere::ornek().degistir();
        QVERIFY(drive(t2, p->clock));
        QVERIFY(!p->window.fullScreen);
    }
};

QTEST_GUILESS_MAIN(TstPencere)
#include "tst_pencere.moc"
