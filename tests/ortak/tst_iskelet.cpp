// The detail frame shared by the movie and series pages: what it shows from its inputs (with and without
// details, loading, errors, the retry), provider texts kept plain, the scale, the secondary button; and the
// duration label of the resume buttons.

#include "dil.h"
#include "kayitlar.h"
#include "sureyaz.h"
#include "tema.h"
#include "testplatform.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// Registers the Corvalis QML types; initTestCase calls it before any component imports Corvalis.
extern void qml_register_types_Corvalis();

using namespace corvalis;

namespace {

// A poster with a fixed id and title; the rating and picture can be set per row in bilgisiz.
Afis afis(const QString& puan = QStringLiteral("6.5"),
          const QString& resim = QStringLiteral("http://x/p.jpg")) {
    Afis a;
    a.id = QStringLiteral("1");
    a.ad = QStringLiteral("Başlık");
    a.puan = puan;
    a.resim = resim;
    return a;
}

// Details with markup in the plot, director and cast, to check they stay plain; the 8.2 rating
// differs from the poster's 6.5 so the test can see which one is shown.
Bilgi bilgi() {
    Bilgi b;
    b.ozet = QStringLiteral("Özet <i>metni</i>");
    b.yonetmen = QStringLiteral("Ayşe <b>Yılmaz</b>");
    b.oyuncular = QStringLiteral("A & B <font color=red>C</font>");
    b.turler = QStringLiteral("Dram");
    b.yil = QStringLiteral("2021");
    b.sure = QStringLiteral("1 sa 40 dk");
    b.puan = QStringLiteral("8.2");
    b.fon = QStringLiteral("http://x/fon.jpg");
    return b;
}

// Centre of an item in scene coordinates, used for clicks and to compare the buttons' horizontal
// order.
QPoint merkez(QQuickItem* o) {
    return o->mapToScene(QPointF(o->width() / 2, o->height() / 2)).toPoint();
}

} // namespace

class TstIskelet : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;
    QQmlEngine* motor = nullptr;
    QQuickWindow* pencere = nullptr;
    // A QPointer, so the deletes below hit null rather than a dangling pointer once the frame is
    // destroyed elsewhere.
    QPointer<QQuickItem> sahne;

    // A frame of the given size in the window.
    QQuickItem* iskelet(int genislik = 1280, int yukseklik = 760) {
        // The previous frame is deleted first, so the name searches only ever see the current
        // frame.
        delete sahne;
        QQmlComponent bilesen(motor);
        bilesen.setData(QStringLiteral("import QtQuick\nimport Corvalis\nIskelet { width: %1; height: %2 }\n")
                            .arg(genislik)
                            .arg(yukseklik)
                            .toUtf8(),
                        QUrl(QStringLiteral("qrc:/qt/qml/Corvalis/deneme.qml")));
        auto* o = qobject_cast<QQuickItem*>(bilesen.create());
        if (!o) qWarning("%s", qPrintable(bilesen.errorString()));
        o->setParentItem(pencere->contentItem());
        sahne = o;
        return o;
    }
    // Items made by repeaters have no QObject parent: search the item tree.
    static QQuickItem* ara(QQuickItem* kok, const QString& ad) {
        // Depth-first over childItems, invisible items included; gorunur adds the visibility
        // check.
        if (kok->objectName() == ad) return kok;
        for (QQuickItem* c : kok->childItems())
            if (QQuickItem* b = ara(c, ad)) return b;
        return nullptr;
    }
    QQuickItem* oge(const char* ad) const { return ara(sahne, QLatin1String(ad)); }
    QString yazi(const char* ad) const {
        QQuickItem* o = oge(ad);
        // A missing item yields a text naming it, so a failed comparison shows which item was
        // absent.
        return o ? o->property("text").toString() : QStringLiteral("<no item %1>").arg(QLatin1String(ad));
    }
    bool gorunur(const char* ad) const {
        QQuickItem* o = oge(ad);
        return o && o->isVisible();
    }

private slots:
    void sureYaz_data() {
        // Under an hour: two-digit minutes and seconds; from an hour: unpadded hours, e.g. 3723 s
        // = 1 h 2 min 3 s gives "1:02:03"; a negative value gives "00:00".
        QTest::addColumn<qint64>("saniye");
        QTest::addColumn<QString>("metin");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("seconds") << qint64(7) << "00:07";
        QTest::newRow("59:59") << qint64(59 * 60 + 59) << "59:59";
        QTest::newRow("one hour") << qint64(3600) << "1:00:00";
        QTest::newRow("1:02:03") << qint64(3723) << "1:02:03";
        QTest::newRow("ten hours") << qint64(36000) << "10:00:00";
        QTest::newRow("negative") << qint64(-5) << "00:00";
    }
    void sureYaz() {
        QFETCH(qint64, saniye);
        QTEST(corvalis::sureYaz(saniye), "metin");
    }

    void initTestCase() {
        p = std::make_unique<TestPlatform>();
        p->install();
        Dil::ornek().kur(QStringLiteral("tr"));
        // Platform, language, QML types and theme are all set up before the engine and any
        // component exist.
        qml_register_types_Corvalis();
        temaKur();
        motor = new QQmlEngine(this);
        motor->addImportPath(QStringLiteral("qrc:/qt/qml"));
        pencere = new QQuickWindow;
        // The window matches the frame's default 1280 by 760.
        pencere->setGeometry(0, 0, 1280, 760);
        pencere->show();
        pencere->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
    }
    void cleanupTestCase() {
        delete sahne;
        delete pencere;
    }

    // With details: their rating, facts, plot and labelled lines; provider texts never become markup.
    void bilgiyle() {
        QQuickItem* k = iskelet();
        k->setProperty("afis", QVariant::fromValue(afis()));
        k->setProperty("bilgi", QVariant::fromValue(bilgi()));
        // A single primary button, which should get the keyboard.
        k->setProperty("dugmeler", QVariantList{QVariantMap{{"metin", "▶  İzle"}, {"birincil", true}}});
        // Dil::yalit wraps each shown provider text, so the expected values go through it too.
        QCOMPARE(yazi("ad"), Dil::yalit(QStringLiteral("Başlık")));
        QVERIFY(gorunur("yildiz"));
        // The rating from the details, 8.2, replaces the poster's 6.5.
        QCOMPARE(yazi("puan"), QStringLiteral("8.2"));
        // Year, duration and genres joined by "  ·  ".
        QCOMPARE(yazi("olgular"), Dil::yalit(QStringLiteral("2021  ·  1 sa 40 dk  ·  Dram")));
        QCOMPARE(yazi("ozet"), Dil::yalit(QStringLiteral("Özet <i>metni</i>")));
        QCOMPARE(oge("ozet")->property("textFormat").toInt(), int(Qt::PlainText));
        // With details, the backdrop address comes from their fon field.
        QCOMPARE(k->property("fonAdresi").toString(), QStringLiteral("http://x/fon.jpg"));
        // The styled labels carry the provider value escaped: the markup shows as written.
        const QString yonetmen = yazi("yonetmen");
        QVERIFY2(yonetmen.contains(QStringLiteral("Yönetmen: ")), qPrintable(yonetmen));
        QVERIFY2(yonetmen.contains(QStringLiteral("Ayşe &lt;b&gt;Yılmaz&lt;/b&gt;")), qPrintable(yonetmen));
        QVERIFY(!yonetmen.contains(QStringLiteral("<b>Yılmaz")));
        const QString oyuncular = yazi("oyuncular");
        QVERIFY2(oyuncular.contains(QStringLiteral("A &amp; B &lt;font color=red&gt;C&lt;/font&gt;")),
                 qPrintable(oyuncular));
        QVERIFY(gorunur("dugmeler"));
        QVERIFY(!gorunur("yukleniyor"));
        QVERIFY(!gorunur("hataSatiri"));
        // The primary button takes the keyboard when it shows.
        QTRY_VERIFY(oge("dugme0") && oge("dugme0")->hasActiveFocus());
    }

    void bilgisiz_data() {
        QTest::addColumn<QString>("puan");
        QTest::addColumn<QString>("resim");
        QTest::addColumn<bool>("yildiz");
        QTest::addColumn<bool>("fon");
        // The star shows only with a rating; the backdrop image gets a source only for an http
        // picture, while fonAdresi always equals the picture given.
        QTest::newRow("rating and picture") << "6.5"
                                            << "http://x/p.jpg" << true << true;
        QTest::newRow("no rating") << ""
                                   << "http://x/p.jpg" << false << true;
        QTest::newRow("picture not http") << "6.5"
                                          << "ftp://x/p.jpg" << true << false;
        QTest::newRow("no picture") << "6.5" << QString() << true << false;
    }
    // Without details: the poster is the backdrop (when it is an http address), the catalogue's rating, no
    // facts, plot, director or cast.
    void bilgisiz() {
        QFETCH(QString, puan);
        QFETCH(QString, resim);
        QQuickItem* k = iskelet();
        k->setProperty("afis", QVariant::fromValue(afis(puan, resim)));
        QFETCH(bool, yildiz);
        QCOMPARE(gorunur("yildiz"), yildiz);
        QCOMPARE(yazi("puan"), puan);
        // Without details the facts line holds the wrapped empty string.
        QCOMPARE(yazi("olgular"), Dil::yalit(QString()));
        QCOMPARE(k->property("fonAdresi").toString(), resim);
        QFETCH(bool, fon);
        // The backdrop's source is empty unless the picture is an http address.
        QCOMPARE(oge("fon")->property("source").toUrl().isEmpty(), !fon);
        QVERIFY(!gorunur("ozet"));
        QVERIFY(!gorunur("yonetmen"));
        QVERIFY(!gorunur("oyuncular"));
    }

    void eylemAlani_data() {
        QTest::addColumn<bool>("yukleniyor");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<bool>("tekrarVar");
        QTest::addColumn<QString>("gorunen"); // "yukleniyor", "dugmeler", "hataSatiri"
        QTest::addColumn<bool>("tekrarDugmesi");
        // Loading hides the buttons and any error with its retry; the error row shows only when
        // not loading.
        QTest::newRow("loading") << true << "" << false << "yukleniyor" << false;
        QTest::newRow("loading wins over an error")
            << true << "Bölümler yüklenemedi" << true << "yukleniyor" << false;
        QTest::newRow("buttons") << false << "" << false << "dugmeler" << false;
        QTest::newRow("error with retry") << false << "Bölümler yüklenemedi" << true << "hataSatiri" << true;
        QTest::newRow("error alone") << false << "Bu dizide bölüm yok" << false << "hataSatiri" << false;
    }
    // The action area shows one of the loading ring, the buttons, or the error with its retry.
    void eylemAlani() {
        QFETCH(bool, yukleniyor);
        QFETCH(QString, hata);
        QFETCH(bool, tekrarVar);
        QFETCH(QString, gorunen);
        QQuickItem* k = iskelet();
        k->setProperty("afis", QVariant::fromValue(afis()));
        k->setProperty("dugmeler", QVariantList{QVariantMap{{"metin", "▶  İzle"}, {"birincil", true}}});
        k->setProperty("yukleniyor", yukleniyor);
        k->setProperty("hata", hata);
        k->setProperty("tekrarVar", tekrarVar);
        // Exactly one of the three areas is visible, the one the row names.
        for (const char* ad : {"yukleniyor", "dugmeler", "hataSatiri"})
            QCOMPARE(gorunur(ad), gorunen == QLatin1String(ad));
        // The retry button shows only with an error and tekrarVar set.
        QTEST(gorunur("tekrarDugmesi"), "tekrarDugmesi");
        if (gorunen == QLatin1String("hataSatiri")) QCOMPARE(yazi("hata"), hata);
        if (gorunur("tekrarDugmesi")) {
            // A click on the retry button emits tekrarIstendi exactly once.
            QSignalSpy tekrar(k, SIGNAL(tekrarIstendi()));
            QTest::mouseClick(pencere, Qt::LeftButton, {}, merkez(oge("tekrarDugmesi")));
            QCOMPARE(tekrar.count(), 1);
        }
    }

    // Buttons in the given order; a click, Enter or Space on one reports its position; the secondary button
    // lights under the pointer and with the keyboard.
    void dugmeler() {
        QQuickItem* k = iskelet();
        k->setProperty("afis", QVariant::fromValue(afis()));
        k->setProperty("dugmeler",
                       QVariantList{QVariantMap{{"metin", "▶  Devam et  10:00"}, {"birincil", true}},
                                    QVariantMap{{"metin", "↺  Baştan izle"}, {"birincil", false}}});
        // Counts dugmeBasildi emissions; the argument is the button's position in the list.
        QSignalSpy basildi(k, SIGNAL(dugmeBasildi(int)));
        QTRY_VERIFY(oge("dugme1"));
        QQuickItem* ikinci = oge("dugme1");
        QCOMPARE(ikinci->property("metin").toString(), QStringLiteral("↺  Baştan izle"));
        // The primary button lies left of the secondary one.
        QTRY_VERIFY(merkez(oge("dugme0")).x() < merkez(ikinci).x());
        // A pointer spot away from both buttons, so the secondary button starts unlit.
        QTest::mouseMove(pencere, QPoint(5, 700));
        QTRY_VERIFY(!ikinci->property("isik").toBool());
        QTest::mouseMove(pencere, merkez(ikinci));
        QTRY_VERIFY(ikinci->property("isik").toBool());
        QTest::mouseClick(pencere, Qt::LeftButton, {}, merkez(ikinci));
        QCOMPARE(basildi.count(), 1);
        QCOMPARE(basildi.last().first().toInt(), 1);
        QTest::mouseMove(pencere, QPoint(5, 700));
        QTRY_VERIFY(ikinci->hasActiveFocus()); // the click gave it the keyboard
        // Left moves the keyboard to the primary button; with the pointer away, the secondary
        // button's light goes out.
        QTest::keyClick(pencere, Qt::Key_Left);
        QTRY_VERIFY(oge("dugme0")->hasActiveFocus());
        QVERIFY(!ikinci->property("isik").toBool());
        // Return on the primary button reports 0.
        QTest::keyClick(pencere, Qt::Key_Return);
        QCOMPARE(basildi.last().first().toInt(), 0);
        // Right returns to the secondary button and lights it; Space then reports 1, the third
        // press after the click and Return.
        QTest::keyClick(pencere, Qt::Key_Right);
        QTRY_VERIFY(ikinci->property("isik").toBool());
        QTest::keyClick(pencere, Qt::Key_Space);
        QCOMPARE(basildi.count(), 3);
        QCOMPARE(basildi.last().first().toInt(), 1);
    }

    void olcek_data() {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<double>("s");
        // The narrow and wide rows expect the bounds 0.7 and 1.6; 1280 is the designed width.
        QTest::newRow("narrow") << 800 << 0.7;
        QTest::newRow("designed") << 1280 << 1.0;
        QTest::newRow("wide") << 2400 << 1.6;
    }
    // The scale follows the width within 0.7 to 1.6; without a lower area the poster is 19 % of the width.
    void olcek() {
        QFETCH(int, genislik);
        // The height is fixed at 700; only the width varies.
        QQuickItem* k = iskelet(genislik, 700);
        k->setProperty("afis", QVariant::fromValue(afis()));
        QTEST(k->property("s").toDouble(), "s");
        // At 1280 the poster card is 243.2 wide and 243.2 × 1.5 = 364.8 high.
        QCOMPARE(oge("afisKarti")->width(), genislik * 0.19);
        QCOMPARE(oge("afisKarti")->height(), genislik * 0.19 * 1.5);
    }
};

QTEST_MAIN(TstIskelet)
#include "tst_iskelet.moc"
