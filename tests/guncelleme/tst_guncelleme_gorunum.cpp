// The update dialog and the settings' update tab in a real window against the demo provider: the offered
// version, the download's bar, a tampered package refused, a good one handed to the (fake) opener; keyboard
// alone and mouse alone.

#include "ayarlarekran.h"
#include "baslat.h"
#include "demo/demoserver.h"
#include "dil.h"
#include "gezgin.h"
#include "guncellepaneli.h"
#include "http.h"
#include "soru.h"
#include "testplatform.h"
#include "testutil.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace corvalis;

// Test slots share one window, one demo server and one fake opener, and run in declaration order,
// so the opener counts below add up across tests.
class TstGuncellemeGorunum : public QObject {
    Q_OBJECT
    DemoServer demo;
    // Root directory for FixedPaths; the temporary directory that kalan() inspects lies under it.
    QTemporaryDir kok;
    std::unique_ptr<TestPlatform> p;
    std::unique_ptr<NetworkHttp> http;
    QQuickWindow* window = nullptr;
    // Base screen that every dialog opens over; the tests check that the navigator's top returns
    // to it after each close.
    QPointer<Soru> taban;

    // Depth-first search for the first item whose text equals metin exactly; hidden or fully
    // transparent subtrees are skipped, so text in a faded-out view is not found.
    static QQuickItem* bul(QQuickItem* oge, const QString& metin) {
        if (!oge || !oge->isVisible() || oge->opacity() == 0) return nullptr;
        if (oge->property("text").toString() == metin) return oge;
        const auto cocuklar = oge->childItems();
        for (QQuickItem* c : cocuklar)
            if (QQuickItem* b = bul(c, metin)) return b;
        return nullptr;
    }
    QQuickItem* bul(const QString& metin) { return bul(window->contentItem(), metin); }
    // Prefix match for texts that carry a changing number, such as the download percentage; unlike
    // bul, opacity is not checked.
    static bool baslayanVar(QQuickItem* oge, const QString& bas) {
        if (!oge || !oge->isVisible()) return false;
        if (oge->property("text").toString().startsWith(bas)) return true;
        const auto cocuklar = oge->childItems();
        return std::any_of(cocuklar.begin(), cocuklar.end(),
                           [&](QQuickItem* c) { return baslayanVar(c, bas); });
    }
    // Finds an item by objectName; visibility is only required of the match, so children of hidden
    // items are still searched.
    static QQuickItem* adla(QQuickItem* oge, const QString& ad) {
        if (!oge) return nullptr;
        if (oge->objectName() == ad && oge->isVisible()) return oge;
        const auto cocuklar = oge->childItems();
        for (QQuickItem* c : cocuklar)
            if (QQuickItem* b = adla(c, ad)) return b;
        return nullptr;
    }
    // Clicks the centre of the found item, mapped to scene coordinates; returns false when nothing
    // matches, so the caller's QVERIFY fails.
    bool tikla(const QString& metin) {
        QQuickItem* o = bul(metin);
        if (!o) return false;
        QTest::mouseClick(window, Qt::LeftButton, {},
                          o->mapToScene(QPointF(o->width() / 2, o->height() / 2)).toPoint());
        return true;
    }
    // The short wait lets the key press be processed before the next step.
    void tus(int k) {
        QTest::keyClick(window, Qt::Key(k));
        QTest::qWait(10);
    }
    // Changes what the demo server offers next, for example {"tampered": true}.
    void teklif(const QJsonObject& o) {
        demo.postJson(QStringLiteral("/__update"), QJsonDocument(o).toJson());
    }
    // Counts the directories in the temporary folder whose names match corvalis-guncelleme-*.
    int kalan() const {
        return int(QDir(p->paths->temporary())
                       .entryList({QStringLiteral("corvalis-guncelleme-*")}, QDir::Dirs)
                       .size());
    }

private slots:
    void initTestCase() {
        // Points the session bus at a socket path that does not exist.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
        qunsetenv("TAVRIK_HESAP");
        // The demo server offers 1.9.0, the version the dialog texts below expect.
        QVERIFY(demo.start(
            {QStringLiteral("--no-messages"), QStringLiteral("--update-version"), QStringLiteral("1.9.0")}));
        // The panel address is known only once the server has started.
        qputenv("TAVRIK_PANEL", demo.base().toUtf8());
        p = std::make_unique<TestPlatform>();
        p->paths = std::make_unique<FixedPaths>(kok.path());
        p->services.paths = p->paths.get();
        http = std::make_unique<NetworkHttp>(&p->clock);
        p->services.http = http.get();
        p->install();
        QDir().mkpath(p->paths->temporary());
        // Turkish interface, so the searches match the Turkish texts.
        p->preferences.setValue(QStringLiteral("ayar"), QStringLiteral("{\"arayuzDili\":\"tr\"}"));
        window = new QQuickWindow;
        window->resize(1280, 760);
        auto start = baslat(p->services, window);
        // Runs the startup future on the test clock until it finishes.
        QVERIFY(test::drive(start, p->clock));
        window->show();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        taban = new Soru(QStringLiteral("Taban"));
        // The navigator stack holds only taban, so a row count of 1 later means every dialog view
        // is gone.
        gezgin()->hepsiniDegistir({taban});
        QTRY_VERIFY(bul("Taban"));
    }
    void cleanupTestCase() {
        delete window;
        qunsetenv("TAVRIK_PANEL");
    }

    // The trickle fault applies once ("times": 1), so only the first download is slow; later ones
    // finish quickly.
    void dialogByKeyboard() {
        // A slow download, so the bar is seen.
        demo.postJson(QStringLiteral("/__fault"),
                      R"({"kind":"trickle","path":"/download/","bytes":65536,"delay_ms":40,"times":1})");
        auto t = guncellemePenceresi(QPointer<Ekran>(taban.data()));
        QTRY_VERIFY(bul("Yeni sürüm var: 1.9.0"));
        QVERIFY(bul("Kurulu sürüm: 1.8.0"));
        QVERIFY(bul("İndir ve kur 1.9.0 (2 MB)"));
        QVERIFY(bul("Güncellemeleri denetle"));
        QVERIFY(bul("Kapat"));
        // Return presses the focused download button.
        tus(Qt::Key_Return);
        QTRY_VERIFY(adla(window->contentItem(), "ilerleme"));
        QTRY_VERIFY(baslayanVar(window->contentItem(), QStringLiteral("İndiriliyor… %")));
        // The check button stays hidden while the download runs.
        QVERIFY(!bul("Güncellemeleri denetle"));
        QTRY_VERIFY(bul("İndirildi. Açılan pencerede kurulumu tamamlayın."));
        QCOMPARE(p->opener.opened.size(), 1);
        QTRY_VERIFY(bul("Güncellemeleri denetle"));

        // A tampered package is refused and deleted.
        teklif({{"tampered", true}});
        tus(Qt::Key_Return);
        QTRY_VERIFY(bul("İndirilen dosya bozuk (SHA-256 tutmadı)"));
        // A refused package reaches no opener, so the count stays at 1.
        QCOMPARE(p->opener.opened.size(), 1);
        QCOMPARE(kalan(), 1);
        teklif({{"tampered", false}});

        // Check, then Escape closes.
        tus(Qt::Key_Right);
        tus(Qt::Key_Return);
        QTRY_VERIFY(bul("Yeni sürüm var: 1.9.0"));
        tus(Qt::Key_Escape);
        QVERIFY(test::finishes(t));
        QTRY_COMPARE(gezgin()->ust(), taban.data());
        // The dialog's view has faded out.
        QTRY_COMPARE(gezgin()->rowCount(), 1);
    }

    // The opener count is 2 because the keyboard test already opened one package.
    void dialogByMouse() {
        auto t = guncellemePenceresi(QPointer<Ekran>(taban.data()));
        QTRY_VERIFY(bul("İndir ve kur 1.9.0 (2 MB)"));
        QVERIFY(tikla("İndir ve kur 1.9.0 (2 MB)"));
        QTRY_VERIFY(bul("İndirildi. Açılan pencerede kurulumu tamamlayın."));
        QTRY_COMPARE(p->opener.opened.size(), 2);
        QTRY_VERIFY(bul("Kapat"));
        QVERIFY(tikla("Kapat"));
        QVERIFY(test::finishes(t));
        QTRY_COMPARE(gezgin()->rowCount(), 1);

        // A click outside closes it too.
        auto u = guncellemePenceresi(QPointer<Ekran>(taban.data()));
        QTRY_VERIFY(bul("Kapat"));
        // (20, 20) lies outside the dialog.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(test::finishes(u));
        QTRY_COMPARE(gezgin()->ust(), taban.data());
        QTRY_COMPARE(gezgin()->rowCount(), 1);
    }

    // Third successful download overall, hence the opener count of 3.
    void settingsTab() {
        auto* a = new AyarlarEkran(AyarlarEkran::Guncelle);
        gezgin()->it(a);
        QTRY_VERIFY(bul("Yeni sürüm var: 1.9.0"));
        QVERIFY(bul("Kurulu sürüm: 1.8.0"));
        // Into the tab, onto the download button, press.
        tus(Qt::Key_Right);
        QTRY_VERIFY(a->icerikte());
        // Focus is on the row at index 2, the download button.
        QCOMPARE(a->satirlar(), QList<int>{2});
        tus(Qt::Key_Return);
        QTRY_VERIFY(bul("İndirildi. Açılan pencerede kurulumu tamamlayın."));
        QTRY_COMPARE(p->opener.opened.size(), 3);
        // Another tab and back: a new check.
        tus(Qt::Key_Left);
        tus(Qt::Key_Up);
        // Leaving the update tab destroys its panel.
        QTRY_VERIFY(!a->guncellePaneli());
        tus(Qt::Key_Down);
        QTRY_VERIFY(bul("Yeni sürüm var: 1.9.0"));
        // Returning runs a fresh check, so the earlier success message is gone.
        QVERIFY(!bul("İndirildi. Açılan pencerede kurulumu tamamlayın."));
        tus(Qt::Key_Escape);
        QTRY_COMPARE(gezgin()->ust(), taban.data());
    }
};

QTEST_MAIN(TstGuncellemeGorunum)
#include "tst_guncelleme_gorunum.moc"
