/*
 * Drives the Corvalis QML controls, the notice layer and the picture cache inside one real, active
 * 800x600 window. initTestCase installs a test platform whose HTTP client runs on the platform
 * clock, gives it a temporary data folder, and starts a local picture server. It then registers
 * the QML types and builds the engine and window. Each test hands yukle a QML body, which replaces
 * the previous scene. oge finds items by objectName in that scene, and icinde finds the inner
 * parts of a given control. Before every test the mouse goes to a corner, so a hover left over
 * from the previous test cannot light a control.
 */
#include "dil.h"
#include "ekran.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "http.h"
#include "kayitlar.h"
#include "resimler.h"
#include "tema.h"
#include "testplatform.h"
#include "yerelsunucu.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Registers the Corvalis QML types; initTestCase calls it once, before the engine builds any
// component that imports Corvalis.
extern void qml_register_types_Corvalis();

using namespace corvalis;

namespace {

// A bare screen used to fill the navigator's stack; it supplies only the address of an empty view.
class DenemeEkrani : public Ekran {
public:
    QUrl gorunum() const override { return gorunumAdresi("ekranlar/bos/BosEkran.qml"); }
};

// Puts both application data and temporary files in one temporary directory, which is removed
// together with the object, so pictures the tests store never land in the user's folders.
class GeciciYollar : public Paths {
public:
    QString applicationData() const override { return dizin.path(); }
    QString temporary() const override { return dizin.path(); }
    // Created with the object; both overrides return its path.
    QTemporaryDir dizin;
};

// Returns the permission bits of a path, with the file-type bits masked off: a folder whose
// st_mode is 040700 gives 0700. Returns -1 when stat fails.
int izinler(const QString& yol) {
    struct stat st {};
    return ::stat(QFile::encodeName(yol).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Gives the centre of an item in scene coordinates, used as the target of mouse moves and clicks:
// an item at 50,50 sized 100x40 gives (100, 70).
QPoint merkez(QQuickItem* o) {
    return o->mapToScene(QPointF(o->width() / 2, o->height() / 2)).toPoint();
}

} // namespace

class TstDenetimler : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;
    // Runs on the test platform's clock and is installed as the platform's HTTP service.
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<GeciciYollar> yollar;
    // Local server for the picture tests: toplam and istekler report the requests it has received,
    // so a test can prove whether a picture was fetched.
    std::unique_ptr<test::YerelSunucu> sunucu;
    // Its Qt parent is the test object, which frees it; the window has no parent and is deleted in
    // cleanupTestCase.
    QQmlEngine* motor = nullptr;
    QQuickWindow* pencere = nullptr;
    // A QPointer turns null if the scene is destroyed, so the deletes in yukle and cleanupTestCase
    // are harmless when there is nothing to delete.
    QPointer<QQuickItem> sahne;

    // Puts a piece of QML (with QtQuick and Corvalis imported) in the window.
    QQuickItem* yukle(const QString& govde) {
        // The previous test's scene is removed first, so its items no longer take mouse or
        // keyboard input in the new one.
        delete sahne;
        QQmlComponent bilesen(motor);
        // The body is wrapped in an Item the size of the window, so the x and y values in test
        // bodies are window coordinates.
        const QString kaynak =
            QStringLiteral("import QtQuick\nimport Corvalis\nItem {\n width: 800; height: 600\n") + govde +
            QStringLiteral("\n}\n");
        // A component needs an address; this one lies under the qrc:/qt/qml import path added to
        // the engine.
        bilesen.setData(kaynak.toUtf8(), QUrl(QStringLiteral("qrc:/qt/qml/Corvalis/deneme.qml")));
        auto* o = qobject_cast<QQuickItem*>(bilesen.create());
        if (!o) qWarning("%s", qPrintable(bilesen.errorString()));
        // Parenting to the window's content item makes the scene visible and lets it receive
        // events; ownership stays with sahne.
        o->setParentItem(pencere->contentItem());
        sahne = o;
        return o;
    }
    // Searches every descendant of the current scene and prints a warning naming any item it does
    // not find, so a failing check shows which name was missing.
    QQuickItem* oge(const char* ad) const {
        auto* o = sahne->findChild<QQuickItem*>(QLatin1String(ad));
        if (!o) qWarning("no item %s", ad);
        return o;
    }
    // Same search, but rooted at any item; used to reach a control's inner parts, such as its
    // "kutu" box.
    static QQuickItem* icinde(QQuickItem* kok, const char* ad) {
        return kok->findChild<QQuickItem*>(QLatin1String(ad));
    }
    // An address on a loopback port where nobody listens.
    static QString kapaliAdres() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return QStringLiteral("http://127.0.0.1:%1/afis/x.png").arg(s.serverPort());
    }
    // A point in the window's corner, away from the places where the test bodies put their
    // controls.
    void fareyiUzaklastir() { QTest::mouseMove(pencere, QPoint(790, 590)); }

private slots:
    // The platform's HTTP and path services are set before install(), and the types and theme are
    // set before the engine creates any component.
    void initTestCase() {
        p = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&p->clock);
        yollar = std::make_unique<GeciciYollar>();
        p->services.http = http.get();
        p->services.paths = yollar.get();
        p->install();
        sunucu = std::make_unique<test::YerelSunucu>();
        qml_register_types_Corvalis();
        temaKur();
        motor = new QQmlEngine(this);
        motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
        pencere = new QQuickWindow;
        pencere->setGeometry(50, 50, 800, 600);
        pencere->show();
        pencere->requestActivate();
        // Key clicks go to the window; the tests only work once it is the active window.
        QVERIFY(QTest::qWaitForWindowActive(pencere));
    }
    // The engine goes with its parent, and the platform, HTTP client, paths and server go with
    // their unique_ptrs.
    void cleanupTestCase() {
        delete sahne;
        delete pencere;
    }
    // Every test starts with nothing hovered, so no control is lit or scaled by an earlier test.
    void init() { fareyiUzaklastir(); }

    // Both a plain Text and a stock Controls Button report the theme's font family, so the theme
    // reaches beyond the Corvalis controls.
    void viewsUseTheThemeFont() {
        yukle(QStringLiteral("Text { objectName: \"yazi\"; text: \"ş\" }"));
        QCOMPARE(oge("yazi")->property("font").value<QFont>().family(), QStringLiteral("Tavrik"));
        QQmlComponent dugme(motor);
        // Built alone from an empty address and never placed in the window; only its font is read.
        dugme.setData("import QtQuick.Controls\nButton { text: \"x\" }", QUrl());
        std::unique_ptr<QObject> d(dugme.create());
        QVERIFY2(d, qPrintable(dugme.errorString()));
        QCOMPARE(d->property("font").value<QFont>().family(), QStringLiteral("Tavrik"));
    }

    // isik is the lit state. Hover lights the button, scales it to 1.05, gives it a white border
    // and a pointing-hand cursor, and leaving undoes all of these.
    void primaryButtonLightsOnHoverAndFocus() {
        yukle(QStringLiteral(
            "KirmiziDugme { objectName: \"d\"; x: 50; y: 50; yazi: \"Tamam\" }\n"
            "KirmiziDugme { objectName: \"odakli\"; x: 50; y: 200; yazi: \"Evet\"; odak: true }"));
        QQuickItem* d = oge("d");
        QQuickItem* odakli = oge("odakli");
        // odak: the keyboard focus when first shown, and the focus lights it.
        QVERIFY(odakli->hasActiveFocus());
        QVERIFY(odakli->property("isik").toBool());
        QVERIFY(!d->property("isik").toBool());
        QCOMPARE(d->scale(), 1.0);

        // The QTRY forms retry because hover and scale change only through later events.
        QTest::mouseMove(pencere, merkez(d));
        QTRY_VERIFY(d->property("isik").toBool());
        QTRY_COMPARE(d->scale(), 1.05);
        QCOMPARE(icinde(d, "kutu")->property("border").value<QObject*>()->property("color").value<QColor>(),
                 QColor(Qt::white));
        QCOMPARE(pencere->cursor().shape(), Qt::PointingHandCursor);
        fareyiUzaklastir();
        QTRY_VERIFY(!d->property("isik").toBool());
        QTRY_COMPARE(d->scale(), 1.0);

        // Focus moves the light: d lights up and odakli, which lost focus, goes dark.
        d->forceActiveFocus();
        QVERIFY(d->property("isik").toBool());
        QVERIFY(!odakli->property("isik").toBool());
    }

    // A tus of 0 stands for a mouse click; any other value is a key sent to the focused button,
    // and beklenen is how many times basinca should run.
    void primaryButtonRuns_data() {
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("click") << 0 << 1;
        QTest::newRow("Return") << int(Qt::Key_Return) << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 1;
        QTest::newRow("other key") << int(Qt::Key_A) << 0;
    }
    void primaryButtonRuns() {
        QFETCH(int, tus);
        QFETCH(int, beklenen);
        QQuickItem* kok =
            yukle(QStringLiteral("property int sayac: 0\n"
                                 "KirmiziDugme { objectName: \"d\"; x: 50; y: 50; yazi: \"Tamam\";"
                                 " basinca: () => parent.sayac++ }"));
        QQuickItem* d = oge("d");
        if (tus == 0) {
            QTest::mouseClick(pencere, Qt::LeftButton, {}, merkez(d));
        } else {
            // A key only reaches the button once it holds active focus.
            d->forceActiveFocus();
            QTest::keyClick(pencere, Qt::Key(tus));
        }
        QCOMPARE(kok->property("sayac").toInt(), beklenen);
    }

    // After a click only the clicked button is lit, and the keyboard goes on from it.
    void clickedPrimaryButtonTakesTheFocus() {
        // yenile starts focused and lit; guncelle is the one that gets clicked.
        QQuickItem* kok = yukle(QStringLiteral(
            "property string son\n"
            "KirmiziDugme { objectName: \"yenile\"; x: 50; y: 50; yazi: \"YENİLE\"; odak: true;"
            " basinca: () => parent.son = \"yenile\" }\n"
            "KirmiziDugme { objectName: \"guncelle\"; x: 300; y: 50; yazi: \"GÜNCELLE\";"
            " basinca: () => parent.son = \"guncelle\" }"));
        QQuickItem* yenile = oge("yenile");
        QQuickItem* guncelle = oge("guncelle");
        QVERIFY(yenile->property("isik").toBool());
        QTest::mouseMove(pencere, merkez(guncelle));
        QTest::mouseClick(pencere, Qt::LeftButton, {}, merkez(guncelle));
        QCOMPARE(kok->property("son").toString(), QStringLiteral("guncelle"));
        QTRY_VERIFY(guncelle->property("isik").toBool());
        QVERIFY(!yenile->property("isik").toBool());
        fareyiUzaklastir();
        QTRY_VERIFY(guncelle->property("isik").toBool());
        QVERIFY(!yenile->property("isik").toBool());
        // Cleared so that the Return below proves on its own that guncelle still runs.
        kok->setProperty("son", QString());
        QTest::keyClick(pencere, Qt::Key_Return);
        QCOMPARE(kok->property("son").toString(), QStringLiteral("guncelle"));
    }

    void backButtonLightsOnHoverOnlyAndNeverTakesFocus() {
        QQuickItem* kok = yukle(QStringLiteral(
            "property int sayac: 0\n"
            "KirmiziDugme { objectName: \"d\"; x: 300; y: 50; yazi: \"Tamam\"; odak: true }\n"
            "GeriDugme { objectName: \"g\"; x: 50; y: 50; olcek: 1.2; basinca: () => parent.sayac++ }"));
        // The primary button d holds the focus, so it can show whether the back button ever takes
        // it.
        QQuickItem* g = oge("g");
        QQuickItem* d = oge("d");
        QVERIFY(d->hasActiveFocus());
        QVERIFY(!g->property("isik").toBool());
        // At rest the box is partly transparent; on hover it must turn the theme's accent colour.
        const QColor sakin = icinde(g, "kutu")->property("color").value<QColor>();
        QVERIFY(sakin.alphaF() < 1.0);

        QTest::mouseMove(pencere, merkez(g));
        QTRY_VERIFY(g->property("isik").toBool());
        QTRY_COMPARE(icinde(g, "kutu")->property("color").value<QColor>(), tema().vurgu());
        QCOMPARE(pencere->cursor().shape(), Qt::PointingHandCursor);
        // The tooltip is a child named "ipucu" that appears after a 600 ms delay.
        QObject* ipucu = g->findChild<QObject*>(QStringLiteral("ipucu"));
        QCOMPARE(ipucu->property("text").toString(), QStringLiteral("Geri (Esc)"));
        QCOMPARE(ipucu->property("delay").toInt(), 600);

        QTest::mouseClick(pencere, Qt::LeftButton, {}, merkez(g));
        QCOMPARE(kok->property("sayac").toInt(), 1);
        // The click leaves the keyboard where it was, and Tab passes the button by.
        QVERIFY(d->hasActiveFocus());
        QVERIFY(!g->hasActiveFocus());
        QTest::keyClick(pencere, Qt::Key_Tab);
        QVERIFY(!g->hasActiveFocus());
        fareyiUzaklastir();
        QTRY_VERIFY(!g->property("isik").toBool());
        // A white border is the hovered look; once the mouse leaves, the border must take some
        // other colour.
        QTRY_VERIFY(
            icinde(g, "kutu")->property("border").value<QObject*>()->property("color").value<QColor>() !=
            QColor(Qt::white));
    }

    // With no basinca set, the back button closes the navigator's top screen, but only when
    // another screen lies beneath it.
    void backButtonWithoutActionClosesTheScreenWhenItMay() {
        Gezgin* g = gezgin();
        // The navigator is shared across tests, so it is emptied first to count from zero.
        while (g->sayi() > 0)
            g->cikar(g->ekranlar().first());
        auto* ilk = new DenemeEkrani;
        g->it(ilk);
        yukle(QStringLiteral("GeriDugme { objectName: \"g\"; x: 50; y: 50 }"));
        QQuickItem* dugme = oge("g");
        // On the first screen nothing happens.
        QTest::mouseClick(pencere, Qt::LeftButton, {}, merkez(dugme));
        // Gives a queued close a chance to run before the count is checked.
        QTest::qWait(50);
        QCOMPARE(g->sayi(), 1);
        QVERIFY(ilk->gosteriliyor());
        // Above it, the top screen closes.
        auto* ikinci = new DenemeEkrani;
        g->it(ikinci);
        // The closed screen may be deleted, so the check accepts either a null pointer or a hidden
        // screen.
        QPointer<Ekran> ikinciP(ikinci);
        QTest::mouseClick(pencere, Qt::LeftButton, {}, merkez(dugme));
        QTRY_COMPARE(g->sayi(), 1);
        QVERIFY(ikinciP.isNull() || !ikinciP->gosteriliyor());
        QCOMPARE(g->ust(), ilk);
    }

    // Columns are the rating text, the badge text and the progress fraction. The "0" row shows
    // that only an empty rating hides the badge, and 0.001 shows that any progress above zero
    // shows the bar.
    void posterBadgesAndProgress_data() {
        QTest::addColumn<QString>("puan");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<double>("ilerleme");
        QTest::newRow("nothing") << ""
                                 << "" << 0.0;
        QTest::newRow("rating and badge") << "7.5"
                                          << "S1 B2" << 0.0;
        QTest::newRow("rating 0 is still shown") << "0"
                                                 << "" << 0.001;
        QTest::newRow("full progress") << ""
                                       << "Yeni" << 1.0;
    }
    void posterBadgesAndProgress() {
        QFETCH(QString, puan);
        QFETCH(QString, etiket);
        QFETCH(double, ilerleme);
        yukle(QStringLiteral("AfisKarti { objectName: \"k\"; x: 20; y: 20; width: 160; height: 240 }"));
        QQuickItem* k = oge("k");
        // Screens hand the card the catalogue's own record.
        Afis afis;
        afis.id = QStringLiteral("7");
        afis.ad = QStringLiteral("Film");
        afis.puan = puan;
        k->setProperty("afis", QVariant::fromValue(afis));
        k->setProperty("etiket", etiket);
        k->setProperty("ilerleme", ilerleme);
        // A rating of "7.5" shows the badge as "★ " plus "7.5"; an empty rating hides it.
        QCOMPARE(icinde(k, "puanRozeti")->isVisible(), !puan.isEmpty());
        QCOMPARE(icinde(k, "puanYildizi")->property("text").toString(), QStringLiteral("★ "));
        QCOMPARE(icinde(k, "puanYazisi")->property("text").toString(), puan);
        QCOMPARE(icinde(k, "etiketRozeti")->isVisible(), !etiket.isEmpty());
        QCOMPARE(icinde(k, "ilerlemeCubugu")->isVisible(), ilerleme > 0);
        // The fill is progress times the card width: 1.0 gives 160 and 0.001 gives 0.16.
        if (ilerleme > 0) QCOMPARE(icinde(k, "ilerlemeDolgusu")->width(), 160 * ilerleme);
        QCOMPARE(icinde(k, "baslik")->property("text").toString(), Dil::yalit(QStringLiteral("Film")));
        // No resim is set, so the placeholder shows.
        QVERIFY(icinde(k, "afisYedek")->isVisible());
        // The placeholder is laid out by its width.
        QCOMPARE(icinde(k, "oynatKaresi")->width(), 0.36 * 160);
    }

    // Here afis is a plain JS object rather than an Afis record.
    void posterCardLightsAndRuns() {
        QQuickItem* kok = yukle(QStringLiteral(
            "property int sayac: 0\n"
            "AfisKarti { objectName: \"k\"; x: 50; y: 50; width: 160; height: 240;"
            " afis: ({ ad: \"Film\", resim: \"\", puan: \"\" }); basinca: () => parent.sayac++ }"));
        QQuickItem* k = oge("k");
        QTest::mouseMove(pencere, merkez(k));
        QTRY_VERIFY(k->property("isik").toBool());
        QTRY_COMPARE(k->scale(), 1.05);
        QCOMPARE(pencere->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(pencere, Qt::LeftButton, {}, merkez(k));
        QCOMPARE(kok->property("sayac").toInt(), 1);
        fareyiUzaklastir();
        QTRY_COMPARE(k->scale(), 1.0);
        // A keyboard-style focus reason lights the card just as hover does.
        k->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(k->property("isik").toBool());
        QTest::keyClick(pencere, Qt::Key_Return);
        QTest::keyClick(pencere, Qt::Key_Enter);
        QTest::keyClick(pencere, Qt::Key_Space);
        QTest::keyClick(pencere, Qt::Key_Down);
        // The click gives 1, and Return, Enter and Space bring it to 4, so Down does not run the
        // card.
        QCOMPARE(kok->property("sayac").toInt(), 4);
    }

    void focusScrollsTheCardToTheMiddle() {
        // Cells of 100x150 in a 300x300 view give 3 columns, so 60 items fill 20 rows and 3000
        // pixels of content. The large cacheBuffer keeps every delegate created, so itemAtIndex
        // can find distant ones.
        yukle(QStringLiteral(
            "GridView { objectName: \"izgara\"; width: 300; height: 300; cellWidth: 100; cellHeight: 150;"
            " cacheBuffer: 100000; model: 60;"
            " delegate: AfisKarti { width: 90; height: 140; afis: ({ ad: \"F\" + index, resim: \"\" }) } }"));
        auto* izgara = oge("izgara");
        QCOMPARE(izgara->property("contentY").toReal(), 0.0);
        QQuickItem* kart = nullptr;
        // itemAtIndex gives null for a delegate that does not exist yet; the QTRY callers retry
        // until it does.
        auto kartBul = [&](int sira) {
            QMetaObject::invokeMethod(izgara, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, kart),
                                      Q_ARG(int, sira));
            return kart != nullptr;
        };
        // Index 40 falls in row 40 / 3 = 13, so the expected contentY is 2020 - 150 = 1870.
        QTRY_VERIFY(kartBul(40));
        kart->forceActiveFocus(Qt::TabFocusReason);
        // Row 13: its middle (13 * 150 + 70) sits in the middle of the 300-high view.
        QTRY_COMPARE(izgara->property("contentY").toReal(), 13 * 150 + 70 - 150.0);
        // Near the end the view stops at its last position.
        QTRY_VERIFY(kartBul(59));
        kart->forceActiveFocus(Qt::TabFocusReason);
        // Index 59 is in row 19, and centring it would need 19 * 150 + 70 - 150 = 2770. That is
        // past the last position, 3000 - 300 = 2700, so the view stops at 2700.
        QTRY_COMPARE(izgara->property("contentY").toReal(), 20 * 150 - 300.0);
    }

    // None of these addresses may reach the server, and both the card and the logo must show their
    // placeholders.
    void picturesThatAreNotFetched_data() {
        QTest::addColumn<QString>("adres");
        QTest::newRow("empty") << "";
        QTest::newRow("relative") << "resim.png";
        QTest::newRow("path") << "/afis/a.png";
        QTest::newRow("ftp") << "ftp://127.0.0.1/afis/a.png";
        QTest::newRow("HTTP upper case") << "HTTP://127.0.0.1/afis/a.png";
    }
    void picturesThatAreNotFetched() {
        QFETCH(QString, adres);
        const int once = sunucu->toplam();
        if (adres.contains(QLatin1String("127.0.0.1")))
            adres.replace(QLatin1String("127.0.0.1"), sunucu->adres(QString()).mid(7));
        yukle(QStringLiteral("AfisKarti { objectName: \"k\"; width: 160; height: 240; afis: ({ ad: \"F\", "
                             "resim: \"%1\" }) }\n"
                             "KanalLogo { objectName: \"l\"; x: 200; adres: \"%1\"; boyut: 60 }")
                  .arg(adres));
        QQuickItem* k = oge("k");
        QQuickItem* l = oge("l");
        QVERIFY(icinde(k, "afisYedek")->isVisible());
        QVERIFY(!icinde(k, "afisResmi")->isVisible());
        QVERIFY(icinde(l, "logoYedek")->isVisible());
        // Leaves time for any stray fetch to reach the server before the count is compared.
        QTest::qWait(300);
        QCOMPARE(sunucu->toplam(), once);
    }

    // One picture that loads, and rows that fail in different ways, all of which must fall back to
    // the placeholder.
    void picturesLoadOrFallBack_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("yuklenir");
        QTest::newRow("poster") << "/afis/iyi.png" << true;
        QTest::newRow("not found") << "/afis-yok.png" << false;
        QTest::newRow("undecodable") << "/bozuk.png" << false;
        QTest::newRow("connection refused") << "refused" << false;
        QTest::newRow("past 20 MB, announced") << "/buyuk.png" << false;
        QTest::newRow("past 20 MB, not announced") << "/buyuk-uzunluksuz.png" << false;
    }
    void picturesLoadOrFallBack() {
        QFETCH(QString, yol);
        QFETCH(bool, yuklenir);
        yukle(QStringLiteral("AfisKarti { objectName: \"k\"; width: 160; height: 240; afis: ({ ad: \"F\", "
                             "resim: \"%1\" }) }")
                  .arg(sunucu->adres(yol)));
        QQuickItem* k = oge("k");
        QQuickItem* resim = icinde(k, "afisResmi");
        // Waits until the Image leaves Loading, whether it ends Ready or Error.
        QTRY_VERIFY(resim->property("status").toInt() != 2); // Image.Loading
        QCOMPARE(resim->isVisible(), yuklenir);
        QCOMPARE(icinde(k, "afisYedek")->isVisible(), !yuklenir);
        if (yuklenir) QCOMPARE(resim->implicitWidth(), 300.0); // decoded at a width of 300
        yukle(QStringLiteral("KanalLogo { objectName: \"l\"; adres: \"%1\"; boyut: 50 }")
                  .arg(sunucu->adres(yol)));
        QQuickItem* l = oge("l");
        QTRY_VERIFY(icinde(l, "logoResmi")->property("status").toInt() != 2);
        QCOMPARE(icinde(l, "logoResmi")->isVisible(), yuklenir);
        QCOMPARE(icinde(l, "logoYedek")->isVisible(), !yuklenir);
        // Only a picture that was shown is stored.
        QCOMPARE(QFile::exists(Resimler::ornek().dosyaYolu(sunucu->adres(yol))), yuklenir);
    }

    void cacheServesLaterDisplaysUntilCleared() {
        const QString yol = QStringLiteral("/afis/onbellek.png");
        const QString adres = sunucu->adres(yol);
        const QString kart = QStringLiteral("AfisKarti { objectName: \"k\"; width: 160; height: 240; afis: "
                                            "({ ad: \"F\", resim: \"%1\" }) }")
                                 .arg(adres);
        // Rebuilds the scene on each call and waits until the picture is Ready.
        auto goster = [&] {
            yukle(kart);
            QQuickItem* resim = icinde(oge("k"), "afisResmi");
            QTRY_COMPARE(resim->property("status").toInt(), 1); // Image.Ready
        };
        goster();
        // The first display fetches the picture once.
        QCOMPARE(sunucu->istekler(yol), 1);
        // From memory.
        goster();
        QCOMPARE(sunucu->istekler(yol), 1);
        // A later run starts with empty memory and finds the stored file, named by a digest of the address.
        const QString dosya = Resimler::ornek().dosyaYolu(adres);
        QVERIFY(dosya.startsWith(yollar->applicationData()));
        // The name is 64 lowercase hex characters.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$"))
                    .match(QFileInfo(dosya).fileName())
                    .hasMatch());
        // The file can appear after the display, so the check retries.
        QTRY_VERIFY(QFile::exists(dosya));
        // Empties only the copies held in memory, so the next display must come from the stored
        // file, and the request count stays at 1.
        Resimler::ornek().bellegiBosalt();
        goster();
        QCOMPARE(sunucu->istekler(yol), 1);
        // Clearing the cache makes the next display fetch again.
        resimOnbellegiTemizle();
        QVERIFY(!QFile::exists(dosya));
        goster();
        QCOMPARE(sunucu->istekler(yol), 2);
    }

    void pruningKeepsTheMostRecentlyShown() {
        QTemporaryDir dizin;
        const QDateTime simdi = QDateTime::currentDateTimeUtc();
        // Four files of 1000 bytes, last modified 0, 100, 200 and 300 s ago.
        for (int i = 0; i < 4; ++i) {
            QFile f(dizin.filePath(QString::number(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1000, 'x'));
            f.flush();
            f.setFileTime(simdi.addSecs(-100 * i), QFileDevice::FileModificationTime); // 0 is the newest
        }
        // With a bound of 2500, the two newest files (2000 bytes) fit and a third would make 3000,
        // so files "2" and "3" are removed.
        Resimler::buda(dizin.path(), 2500);
        QStringList kalan = QDir(dizin.path()).entryList(QDir::Files);
        kalan.sort();
        QCOMPARE(kalan, (QStringList{"0", "1"}));
    }

    // Not once a run: every stored picture that takes the folder past its bound prunes it. The stored
    // pictures are the user's own: 0600 in a 0700 folder.
    void storedPicturesStayWithinTheirBoundAndPrivate() {
        resimOnbellegiTemizle();
        const QByteArray ornek = test::YerelSunucu::resim({400, 600}, Qt::blue, QStringLiteral("x"));
        // The bound is two and a half times the size of the sample picture, so five stored
        // pictures must be pruned back under it.
        Resimler::ornek().setDiskSiniri(ornek.size() * 5 / 2);
        const QDir klasor(Resimler::ornek().klasor());
        QStringList gosterilen;
        for (int i = 0; i < 5; ++i) {
            const QString adres = sunucu->adres(QStringLiteral("/afis/sinir%1.png").arg(i));
            yukle(
                QStringLiteral("AfisKarti { objectName: \"k\"; width: 160; height: 240; afis: ({ ad: \"F\", "
                               "resim: \"%1\" }) }")
                    .arg(adres));
            QTRY_COMPARE(icinde(oge("k"), "afisResmi")->property("status").toInt(), 1);
            // dosyaAdi gives the name under which a picture from that address is stored.
            gosterilen << Resimler::dosyaAdi(adres);
            QTRY_VERIFY(klasor.entryList(QDir::Files).contains(gosterilen.last()));
        }
        qint64 toplam = 0;
        // Pruning can finish after the file appears, so the size is measured again until it is
        // within the bound; toplam keeps the last measurement.
        QTRY_VERIFY((toplam = [&] {
                        qint64 t = 0;
                        for (const QFileInfo& f : klasor.entryInfoList(QDir::Files))
                            t += f.size();
                        return t;
                    }()) <= ornek.size() * 5 / 2);
        QVERIFY(toplam > 0);
        QVERIFY(klasor.entryList(QDir::Files).contains(gosterilen.last()));
        QCOMPARE(izinler(klasor.path()), 0700);
        for (const QFileInfo& f : klasor.entryInfoList(QDir::Files))
            QCOMPARE(izinler(f.filePath()), 0600);
        // Restores a large bound of 512 MiB, so later tests are not pruned.
        Resimler::ornek().setDiskSiniri(512ll * 1024 * 1024);
    }

    // A theme menu opened by the keyboard highlights its first entry that can be chosen at once, so Enter
    // takes it; opened by the mouse it highlights none, and Up as well as Down then reach the entries.
    // Disabled and hidden entries are passed over. Each case first opens and closes the menu the other way,
    // so a highlight left from the last opening would show.
    void menuKeys_data() {
        QTest::addColumn<bool>("klavyeyle");
        QTest::addColumn<QList<int>>("tuslar");
        QTest::addColumn<QString>("beklenen");
        using L = QList<int>;
        // Entry 0 is disabled and entry 2 is hidden. From the keyboard, Down goes from "bir" past
        // the hidden entry to "iki", and at "uc" Down stays put because "kapali" is disabled. From
        // the mouse, the first Up lands on "uc".
        QTest::newRow("keyboard: Enter") << true << L{Qt::Key_Return} << "bir";
        QTest::newRow("keyboard: Down past a hidden entry")
            << true << L{Qt::Key_Down, Qt::Key_Return} << "iki";
        QTest::newRow("keyboard: Up at the first entry") << true << L{Qt::Key_Up, Qt::Key_Return} << "bir";
        QTest::newRow("keyboard: Down at the last entry")
            << true << L{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "uc";
        QTest::newRow("mouse: Enter with nothing highlighted") << false << L{Qt::Key_Return} << "";
        QTest::newRow("mouse: Down") << false << L{Qt::Key_Down, Qt::Key_Return} << "bir";
        QTest::newRow("mouse: Up past a disabled entry") << false << L{Qt::Key_Up, Qt::Key_Return} << "uc";
        QTest::newRow("mouse: Up, Up") << false << L{Qt::Key_Up, Qt::Key_Up, Qt::Key_Return} << "iki";
    }
    void menuKeys() {
        QFETCH(bool, klavyeyle);
        QFETCH(QList<int>, tuslar);
        QFETCH(QString, beklenen);
        QQuickItem* kok = yukle(QStringLiteral(
            "id: kok\n"
            "property string secilen\n"
            "TemaMenu {\n"
            " objectName: \"menu\"\n"
            " TemaMenuOgesi { text: \"Başlık\"; enabled: false }\n"
            " TemaMenuOgesi { text: \"bir\"; onTriggered: kok.secilen = text }\n"
            " TemaMenuOgesi { text: \"gizli\"; visible: false; enabled: visible; height: 0;"
            " onTriggered: kok.secilen = text }\n"
            " TemaMenuOgesi { text: \"iki\"; onTriggered: kok.secilen = text }\n"
            " TemaMenuOgesi { text: \"uc\"; onTriggered: kok.secilen = text }\n"
            " TemaMenuOgesi { text: \"kapali\"; enabled: false; onTriggered: kok.secilen = text }\n"
            "}"));
        QObject* menu = kok->findChild<QObject*>(QStringLiteral("menu"));
        QVERIFY(menu);
        // Calls the menu's ac with whether it was opened by the keyboard, then waits until it
        // reports opened.
        const auto ac = [&](bool k) {
            QMetaObject::invokeMethod(menu, "ac", Q_ARG(QVariant, k));
            return QTest::qWaitFor([&] { return menu->property("opened").toBool(); });
        };
        QVERIFY(ac(!klavyeyle));
        QTest::keyClick(pencere, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QVERIFY(ac(klavyeyle));
        // Index 1 is "bir", the first entry that can be chosen; -1 means nothing is highlighted.
        QCOMPARE(menu->property("currentIndex").toInt(), klavyeyle ? 1 : -1);
        for (int tus : tuslar)
            QTest::keyClick(pencere, Qt::Key(tus));
        QCOMPARE(kok->property("secilen").toString(), beklenen);
        // Choosing an entry closes the menu; when nothing is chosen it stays open.
        QCOMPARE(menu->property("visible").toBool(), beklenen.isEmpty());
    }

    void noticeIsDrawnOverTheWindow() {
        QQuickItem* kok = yukle(QStringLiteral("BildirimKatmani {}"));
        QQuickItem* kutu = icinde(kok, "bildirim");
        QQuickItem* yazi = icinde(kok, "bildirimYazisi");
        // Lets any notice from an earlier test run out before checking that the box is hidden.
        p->clock.advance(5000);
        QVERIFY(!kutu->isVisible());
        bildir(QStringLiteral("Favorilere eklendi"));
        QVERIFY(kutu->isVisible());
        QCOMPARE(yazi->property("text").toString(), QStringLiteral("Favorilere eklendi"));
        // The box is at most 420 wide and its bottom edge lies inside the 600-high window.
        QVERIFY(kutu->width() <= 420);
        QVERIFY(kutu->mapToScene(QPointF(0, kutu->height())).y() < 600);
        p->clock.advance(700);
        // This overload takes an item; the same layer shows the new text.
        bildir(kutu, QStringLiteral("Kaldırıldı"));
        QCOMPARE(yazi->property("text").toString(), QStringLiteral("Kaldırıldı"));
        // 700 + 1799 ms after the first notice the box still shows, so the second notice restarted
        // the time. The box then disappears exactly 1800 ms after the latest one.
        p->clock.advance(1799);
        QVERIFY(kutu->isVisible());
        p->clock.advance(1);
        QVERIFY(!kutu->isVisible());
    }
};

// A full GUI application, since the tests need a real window with focus and a cursor.
QTEST_MAIN(TstDenetimler)
#include "tst_denetimler.moc"
