#include "acilis.h"
#include "anaekran.h"
#include "baslat.h"
#include "dil.h"
#include "fakeprovider.h"
#include "gezgin.h"
#include "soru.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace corvalis;

namespace {

// The visible text item showing exactly `metin`, searched below `kok`.
QQuickItem* yaziBul(QQuickItem* kok, const QString& metin) {
    if (!kok || !kok->isVisible()) return nullptr;
    if (kok->inherits("QQuickText") && kok->property("text").toString() == metin) return kok;
    for (QQuickItem* c : kok->childItems())
        if (QQuickItem* b = yaziBul(c, metin)) return b;
    return nullptr;
}

// The controller of the screen view that holds the keyboard focus.
QObject* odaktakiEkran(QQuickWindow* w) {
    for (QQuickItem* i = w->activeFocusItem(); i; i = i->parentItem())
        if (QObject* d = i->property("denetleyici").value<QObject*>()) return d;
    return nullptr;
}

} // namespace

// The real views in a real window: keys reach the controllers, the question takes the keyboard.
class TstGorunum : public QObject {
    Q_OBJECT
    FakeProvider saglayici;
    std::unique_ptr<TestPlatform> p;
    QQuickWindow* window = nullptr;

    void cikisaTikla() {
        QQuickItem* cikis = yaziBul(window->contentItem(), dil("Çıkış"));
        QVERIFY(cikis);
        const QPointF merkez = cikis->mapToScene(QPointF(cikis->width() / 2, cikis->height() / 2));
        QTest::mouseMove(window, merkez.toPoint());
        QTest::mouseClick(window, Qt::LeftButton, {}, merkez.toPoint());
    }

private slots:
    void initTestCase() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
        qunsetenv("TAVRIK_HESAP");
        p = std::make_unique<TestPlatform>();
        p->services.http = &saglayici;
        p->install();
        window = new QQuickWindow;
        window->resize(1280, 760);
        auto start = baslat(p->services, window);
        QVERIFY(corvalis::test::drive(start, p->clock));
        window->show();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void signInFormWithoutAccount() {
        auto* a = qobject_cast<Acilis*>(gezgin()->ust());
        QVERIFY(a);
        QTRY_VERIFY(a->form());
        // The first field has the keyboard: typing goes into it, not to the screen.
        QTRY_VERIFY(window->activeFocusItem() && window->activeFocusItem()->inherits("QQuickTextInput"));
        for (char c : std::string("iptv.example.com"))
            QTest::keyClick(window, c);
        QCOMPARE(window->activeFocusItem()->property("text").toString(), QStringLiteral("iptv.example.com"));
    }

    // Opened by a click, the question has the keyboard as when opened by Escape.
    void clickedExitQuestionTakesTheKeyboard() {
        auto* ana = new AnaEkran;
        gezgin()->degistir(ana);
        QTRY_COMPARE(gezgin()->rowCount(), 1);
        QTRY_VERIFY(odaktakiEkran(window) == ana);

        cikisaTikla();
        QTRY_VERIFY(qobject_cast<Soru*>(gezgin()->ust()));
        auto* soru = qobject_cast<Soru*>(gezgin()->ust());
        QTRY_VERIFY(odaktakiEkran(window) == soru);
        QVERIFY(soru->evetOdakta());
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(!soru->evetOdakta());
        QTest::keyClick(window, Qt::Key_Return); // "Hayır"
        QTRY_VERIFY(gezgin()->ust() == ana);
        QTRY_VERIFY(odaktakiEkran(window) == ana);

        cikisaTikla();
        QTRY_VERIFY(qobject_cast<Soru*>(gezgin()->ust()));
        QTRY_VERIFY(odaktakiEkran(window) == gezgin()->ust());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(gezgin()->ust() == ana);
        QTRY_VERIFY(odaktakiEkran(window) == ana);
        QVERIFY(!p->window.destroyed);
        // Off the menu again, so that the next screen's menu is not hovered.
        QTest::mouseMove(window, QPoint(window->width() - 10, window->height() - 10));
    }

    void homeKeysAndExitQuestion() {
        // A catalogue with one movie, as the splash screen would have loaded it.
        saglayici.set("get_live_categories", "[]");
        saglayici.set("get_live_streams", "[]");
        saglayici.set("", R"({"user_info":{"auth":1}})");
        saglayici.set("get_vod_categories", R"([{"category_id":"1","category_name":"Aksiyon"}])");
        saglayici.set("get_vod_streams",
                      R"([{"stream_id":"1","name":"Film","category_id":"1","rating":"7","added":"1"}])");
        auto yukleme = Veri::ornek().yukle(
            {{"domain", "http://iptv.example.com"}, {"username", "u"}, {"password", "p"}});
        QVERIFY(corvalis::test::finishes(yukleme));
        QCOMPARE(Veri::ornek().gorunurFilmler().size(), 1);
        auto* ana = new AnaEkran;
        gezgin()->degistir(ana);
        // The splash screen fades out over 300 ms; then only the home screen is left.
        QTRY_COMPARE(gezgin()->rowCount(), 1);
        QTRY_VERIFY(window->activeFocusItem() &&
                    window->activeFocusItem()->property("denetleyici").value<QObject*>() == ana);
        // The provider's title is shown isolated in direction.
        QTRY_VERIFY(yaziBul(window->contentItem(), Dil::yalit(QStringLiteral("Film"))));
        QTest::keyClick(window, Qt::Key_Up);
        QTRY_COMPARE(ana->secili(), 6);
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(ana->secili(), 0);

        p->window.calls.clear();
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(qobject_cast<Soru*>(gezgin()->ust()));
        // Keys now go to the question, not to the home menu.
        QTest::qWait(50);
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(ana->secili(), 0);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(p->window.destroyed);
    }
};

QTEST_MAIN(TstGorunum)
#include "tst_gorunum.moc"
