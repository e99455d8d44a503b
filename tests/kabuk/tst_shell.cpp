/*
 * Tests startup and the screen stack against TestPlatform and a real QQuickWindow. initTestCase
 * runs baslat once, from a window left fullscreen, maximised and minimised, and every later test
 * reuses that window and the one gezgin() stack. Because Qt Test runs the slots in declaration
 * order, the tests form a sequence: the startup call order, attachment of the root item, pushing
 * and popping with the mouse back button, replacement, light versus heavy views, and finally the
 * user closing the window. Each stack test leaves one screen on the stack for the next.
 */
#include "baslat.h"
#include "ekran.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "testplatform.h"
#include "testutil.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace corvalis;

namespace {
// A screen that may refuse back requests.
class DenemeEkrani : public Ekran {
public:
    // izin is the answer geriIzni gives; sorulan counts how often the stack asked.
    explicit DenemeEkrani(QString ad, bool izin = true) : m_ad(std::move(ad)), m_izin(izin) {}
    QUrl gorunum() const override { return gorunumAdresi("EkranGorunumu.qml"); }
    // A false answer keeps the screen on top when back is pressed, as screenStackAndBackButton
    // checks through sorulan.
    QCoro::Task<bool> geriIzni() override {
        ++sorulan;
        co_return m_izin;
    }
    QString m_ad;
    bool m_izin;
    int sorulan = 0;
};

// Counts its showings; its view is built at once or, heavy, a piece per frame.
class SayanEkran : public Ekran {
public:
    // agir is reported through agirGorunum; gosterilme counts each call of gosterildi.
    explicit SayanEkran(bool agir) : m_agir(agir) {}
    QUrl gorunum() const override { return gorunumAdresi("EkranGorunumu.qml"); }
    bool agirGorunum() const override { return m_agir; }
    void gosterildi() override { ++gosterilme; }
    bool m_agir;
    int gosterilme = 0;
};

// Sends a press and a release at (10, 10). The press names BackButton as the changed button
// whenever it is among buttons, otherwise LeftButton, and the release leaves no button held.
void backButton(QQuickWindow* window, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = (buttons & Qt::BackButton) ? Qt::BackButton : Qt::LeftButton;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}
} // namespace

class TstShell : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;
    QQuickWindow* window = nullptr;

private slots:
    void initTestCase() {
        p = std::make_unique<TestPlatform>();
        window = new QQuickWindow;
        window->setGeometry(100, 100, 640, 400);
        // An earlier run left the window fullscreen and maximised.
        p->window.fullScreen = true;
        p->window.maximized = true;
        p->window.minimized = true;
        // Startup runs once for the whole test case and is driven to completion before any test
        // slot runs.
        auto start = baslat(p->services, window);
        QVERIFY(corvalis::test::drive(start, p->clock));
    }

    void startupRunsInOrder() {
        // The leftover states are undone in order (leaveFullScreen, unmaximize, restore) after
        // waitUntilReadyToShow and before the size is set, the window is shown and focused.
        const QStringList expected{"ensureInitialized",
                                   "setPreventClose(1)",
                                   "waitUntilReadyToShow",
                                   "titleBarStyle",
                                   "leaveFullScreen",
                                   "unmaximize",
                                   "restore",
                                   "size",
                                   "center",
                                   "minimumSize",
                                   "background",
                                   "title",
                                   "show",
                                   "focus"};
        QCOMPARE(p->window.calls, expected);
        QCOMPARE(p->window.size, QSize(1280, 760));
        QCOMPARE(p->window.minimumSize, QSize(960, 580));
        QCOMPARE(p->window.title, QStringLiteral("Corvalis Player"));
        QCOMPARE(p->window.lastOptions.backgroundColor, QColor(Qt::black));
        QVERIFY(p->window.lastOptions.center);
        QVERIFY(p->window.preventClose);
    }

    void rootApplicationAttachedWithoutResizing() {
        QVERIFY(kokOge());
        QCOMPARE(kokOge()->parentItem(), window->contentItem());
        // Only the window manager sizes the window; attaching content leaves it as it was.
        QCOMPARE(window->geometry(), QRect(100, 100, 640, 400));
        // Startup leaves exactly one screen on the stack.
        QCOMPARE(gezgin()->sayi(), 1);
    }

    void screenStackAndBackButton() {
        window->show();
        window->requestActivate();
        // The window must be active before synthetic mouse events are sent to it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        Gezgin* g = gezgin();
        Ekran* ilk = g->ust();
        // The last screen is never popped.
        backButton(window, Qt::BackButton);
        QCOMPARE(g->ust(), ilk);

        auto* ikinci = new DenemeEkrani("ikinci");
        QPointer<DenemeEkrani> ikinciP(ikinci);
        std::optional<QVariant> sonuc;
        // storeInto writes the value itVeBekle resolves with into sonuc; bekleyen stays unfinished
        // until ikinci closes.
        auto bekleyen = corvalis::test::storeInto(g->itVeBekle(ikinci), &sonuc);
        QCOMPARE(g->sayi(), 2);
        QVERIFY(ikinci->gosteriliyor());

        auto* ret = new DenemeEkrani("reddeden", false);
        g->it(ret);
        backButton(window, Qt::BackButton | Qt::LeftButton); // with another button still counts
        // The refusing screen was asked exactly once and stays on top; kapat closes it without
        // asking.
        QCOMPARE(ret->sorulan, 1);
        QCOMPARE(g->ust(), ret);
        ret->kapat();
        QVERIFY(!ret->gosteriliyor());
        QCOMPARE(g->ust(), ikinci);

        // A plain left click does not pop.
        backButton(window, Qt::LeftButton);
        QCOMPARE(g->ust(), ikinci);

        ikinci->m_izin = true;
        QTest::qWait(10);
        ikinci->kapat(QStringLiteral("tamam"));
        QVERIFY(bekleyen.isReady());
        // The value passed to kapat is what itVeBekle resolves with, and the screen below comes
        // back on top.
        QCOMPARE(sonuc->toString(), QStringLiteral("tamam"));
        QCOMPARE(g->ust(), ilk);
        // The leaving view fades out, then the stack lets the screen go.
        QTRY_VERIFY(ikinciP.isNull());
        QTRY_COMPARE(g->rowCount(), 1);
    }

    void backMouseButtonPops() {
        Gezgin* g = gezgin();
        auto* e = new DenemeEkrani("uc");
        g->it(e);
        QPointer<DenemeEkrani> ep(e);
        backButton(window, Qt::BackButton);
        // The pop may already have deleted the screen, so either a null pointer or a hidden screen
        // passes.
        QVERIFY(ep.isNull() || !ep->gosteriliyor());
        QCOMPARE(g->sayi(), 1);
    }

    void replacementKeepsOneScreen() {
        Gezgin* g = gezgin();
        auto* yeni = new DenemeEkrani("yeni");
        Ekran* eski = g->ust();
        QPointer<Ekran> eskiP(eski);
        // degistir swaps the top screen without growing the stack; the old one is deleted later,
        // hence QTRY.
        g->degistir(yeni);
        QCOMPARE(g->sayi(), 1);
        QCOMPARE(g->ust(), yeni);
        QTRY_VERIFY(eskiP.isNull());
        // The new screen has the keyboard.
        QTRY_VERIFY(window->activeFocusItem() != nullptr);
    }

    // A light view is built inside the push; a heavy one is left to the window's incubation between frames,
    // and the screen is told it is shown once its view is complete.
    void heavyViewsAreBuiltBetweenFrames_data() {
        QTest::addColumn<bool>("agir");
        QTest::newRow("light") << false;
        QTest::newRow("heavy") << true;
    }
    void heavyViewsAreBuiltBetweenFrames() {
        QFETCH(bool, agir);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Gezgin* g = gezgin();
        // Rows below the new screen; the pushed screen's row index is therefore alttaki.
        const int alttaki = g->rowCount();
        auto* e = new SayanEkran(agir);
        QPointer<SayanEkran> ep(e);
        g->it(e);
        QCOMPARE(g->data(g->index(alttaki), Gezgin::AgirRol).toBool(), agir);
        // A light view is shown inside it(), so gosterildi has run once; a heavy one has not run
        // yet and reaches 1 only after later frames.
        QCOMPARE(e->gosterilme, agir ? 0 : 1);
        QTRY_COMPARE(e->gosterilme, 1);
        QTRY_VERIFY(window->activeFocusItem() != nullptr);
        e->kapat();
        QTRY_VERIFY(ep.isNull());
        // After closing, the row goes away only once the screen is deleted.
        QTRY_COMPARE(g->rowCount(), alttaki);
    }

    void doubleCloseRequestClosesOnce() {
        p->window.calls.clear();
        p->window.userClose();
        // Two close requests in a row must lead to a single destroy and a single
        // setPreventClose(0).
        p->window.userClose();
        QTRY_VERIFY(p->window.destroyed);
        QCOMPARE(p->window.calls.filter("destroy").size(), 1);
        QCOMPARE(p->window.calls.filter("setPreventClose(0)").size(), 1);
        p->window.userClose();
        // A close request after the window is destroyed adds no further destroy.
        QCOMPARE(p->window.calls.filter("destroy").size(), 1);
    }
};

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
