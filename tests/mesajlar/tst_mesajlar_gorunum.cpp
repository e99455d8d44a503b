// An operator message in a real window: it appears 8 s after the start over the open screen, its markup shown
// as plain text, a click outside does not close it, and OKUDUM (keyboard or mouse) sends the read receipt.

#include "baslat.h"
#include "demo/demoserver.h"
#include "gezgin.h"
#include "http.h"
#include "mesajlar.h"
#include "soru.h"
#include "testplatform.h"
#include "testutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace corvalis;

class TstMesajlarGorunum : public QObject {
    Q_OBJECT
    DemoServer demo;
    std::unique_ptr<TestPlatform> p;
    std::unique_ptr<NetworkHttp> http;
    // Owned here and deleted in cleanupTestCase.
    QQuickWindow* window = nullptr;

    static QQuickItem* adla(QQuickItem* oge, const QString& ad) {
        // Depth-first search by objectName; a hidden item is skipped together with its whole
        // subtree.
        if (!oge || !oge->isVisible()) return nullptr;
        if (oge->objectName() == ad) return oge;
        const auto cocuklar = oge->childItems();
        for (QQuickItem* c : cocuklar)
            if (QQuickItem* b = adla(c, ad)) return b;
        return nullptr;
    }
    static QQuickItem* bul(QQuickItem* oge, const QString& metin) {
        // Like adla but matches the text property and also skips fully transparent subtrees, so
        // faded-out items never match.
        if (!oge || !oge->isVisible() || oge->opacity() == 0) return nullptr;
        if (oge->property("text").toString() == metin) return oge;
        const auto cocuklar = oge->childItems();
        for (QQuickItem* c : cocuklar)
            if (QQuickItem* b = bul(c, metin)) return b;
        return nullptr;
    }
    QQuickItem* adla(const QString& ad) { return adla(window->contentItem(), ad); }
    QQuickItem* bul(const QString& metin) { return bul(window->contentItem(), metin); }
    MesajPenceresi* pencere() { return qobject_cast<MesajPenceresi*>(gezgin()->ust()); }
    // Ids of the logged read receipts in log order.
    QStringList okunan() {
        QStringList out;
        for (const QJsonValue v : QJsonDocument::fromJson(demo.get(QStringLiteral("/__log")).body).array())
            if (v.toObject().value("path").toString() == QLatin1String("/api/v1/mesaj-okundu"))
                out << v.toObject().value("form").toObject().value("id").toString();
        return out;
    }

private slots:
    void initTestCase() {
        // A session bus address at a path that does not exist, so this test reaches no real
        // session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
        qunsetenv("TAVRIK_HESAP");
        QVERIFY(demo.start({QStringLiteral("--no-messages")}));
        // Message 5 has markup in both title and body; message 6 is plain.
        demo.postJson(
            QStringLiteral("/__messages"),
            R"([{"id":5,"baslik":"<i>Duyuru</i>","metin":"<b>Kalın değil</b>\n<img src='http://x/y.png'> & son"},)"
            R"({"id":6,"baslik":"İkinci","metin":"ikinci mesaj"}])");
        qputenv("TAVRIK_PANEL", demo.base().toUtf8());
        p = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&p->clock);
        p->services.http = http.get();
        p->install();
        // The interface language is stored in preferences before baslat runs.
        p->preferences.setValue(QStringLiteral("ayar"), QStringLiteral("{\"arayuzDili\":\"tr\"}"));
        window = new QQuickWindow;
        window->resize(1280, 760);
        // Startup must finish before the window is shown.
        auto start = baslat(p->services, window);
        QVERIFY(test::finishes(start));
        window->show();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The stack is replaced by a single Soru screen "Taban" that the messages appear over.
        gezgin()->hepsiniDegistir({new Soru(QStringLiteral("Taban"))});
        QTRY_VERIFY(bul("Taban"));
    }
    void cleanupTestCase() {
        delete window;
        qunsetenv("TAVRIK_PANEL");
    }

    void messageAfter8s() {
        // 7900 ms shows no dialog; the extra 100 ms reaches 8 s and the dialog appears.
        p->clock.advance(7900);
        QTest::qWait(300);
        QVERIFY(!pencere());
        p->clock.advance(100);
        QTRY_VERIFY(pencere());
        QTRY_VERIFY(adla("govde"));
        QQuickItem* govde = adla("govde");
        // Markup is shown as it was written, not interpreted.
        QCOMPARE(govde->property("text").toString(),
                 QStringLiteral("<b>Kalın değil</b>\n<img src='http://x/y.png'> & son"));
        QCOMPARE(govde->property("textFormat").toInt(), 0); // TextEdit.PlainText
        QVERIFY(adla("baslik")->property("text").toString().contains(QStringLiteral("<i>Duyuru</i>")));
        // The title is plain text too, its markup shown as written.
        QCOMPARE(adla("baslik")->property("textFormat").toInt(), 0);
        QTRY_VERIFY(bul("OKUDUM"));
        // Keyboard focus starts on the button whose yazi is OKUDUM.
        QTRY_VERIFY(window->activeFocusItem() &&
                    window->activeFocusItem()->property("yazi").toString() == "OKUDUM");

        // A click outside changes nothing.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(15, 15));
        QTest::qWait(100);
        QVERIFY(pencere());

        // Return confirms message 5; the dialog moves on to 6 and exactly one receipt, "5", is
        // logged.
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(pencere() && pencere()->baslik() == QStringLiteral("İkinci"));
        QTRY_COMPARE(okunan(), QStringList{"5"});

        // The second by mouse.
        QTRY_VERIFY(bul("OKUDUM"));
        QQuickItem* dugme = bul("OKUDUM");
        // Clicks the centre of the button, mapped into window coordinates.
        QTest::mouseClick(window, Qt::LeftButton, {},
                          dugme->mapToScene(QPointF(dugme->width() / 2, dugme->height() / 2)).toPoint());
        // After the last message the dialog closes, both receipts are logged and Taban is visible
        // again.
        QTRY_VERIFY(!pencere());
        QTRY_COMPARE(okunan(), (QStringList{"5", "6"}));
        QTRY_VERIFY(bul("Taban"));
    }
};

QTEST_MAIN(TstMesajlarGorunum)
#include "tst_mesajlar_gorunum.moc"
