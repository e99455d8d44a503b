// Browsing in a real window against the demo provider, with real playback: the movie grid by keyboard alone
// (search, open a movie, resume it, back), the series grid by mouse alone (open a series, play an episode to
// its end while the player goes on to the next, back) and the marks and buttons that follow.
#include "anaekran.h"
#include "baslat.h"
#include "demoserver.h"
#include "dil.h"
#include "dizidetay.h"
#include "filmdetay.h"
#include "gezgin.h"
#include "icerikekran.h"
#include "izleme.h"
#include "mpvplayer.h"
#include "oynaticiekran.h"
#include "preferences.h"
#include "sureyaz.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace corvalis;

namespace {
// Generous: the suite shares a loaded machine and draws the picture in software.
const int kBekle = 60000;
const int kSaniye = 150;
const QString kFilm = QStringLiteral("1000001");

struct Ortam {
    TestPlatform test;
    SystemClock saat;
    MpvPlayerFactory oynaticilar{&test.wakeLock};
    std::unique_ptr<FilePreferencesStore> tercihler;
    std::unique_ptr<NetworkHttp> http;

    explicit Ortam(const QString& dizin) : tercihler(std::make_unique<FilePreferencesStore>(dizin)) {
        http = std::make_unique<NetworkHttp>(&saat);
        test.services.clock = &saat;
        test.services.players = &oynaticilar;
        test.services.preferences = tercihler.get();
        test.services.http = http.get();
        test.install();
    }
};

QPoint merkez(QQuickItem* o) {
    return o->mapToScene(QPointF(o->width() / 2, o->height() / 2)).toPoint();
}

} // namespace

class TstIcerikGorunum : public QObject {
    Q_OBJECT
    DemoServer sunucu;
    QTemporaryDir dizin;
    std::unique_ptr<Ortam> o;
    QQuickWindow* pencere = nullptr;

    static QQuickItem* ara(QQuickItem* kok, const std::function<bool(QQuickItem*)>& uyar) {
        if (!kok || !kok->isVisible()) return nullptr;
        if (uyar(kok)) return kok;
        for (QQuickItem* c : kok->childItems())
            if (QQuickItem* b = ara(c, uyar)) return b;
        return nullptr;
    }
    // The visible item of that name in the top screen's view.
    QQuickItem* oge(const QString& ad) const {
        return ara(ustGorunum(), [&](QQuickItem* i) { return i->objectName() == ad; });
    }
    QQuickItem* ustGorunum() const {
        return ara(pencere->contentItem(), [](QQuickItem* i) {
            return i->property("d").value<QObject*>() == gezgin()->ust() && gezgin()->ust();
        });
    }
    // The poster card of a title in the top screen's grid.
    QQuickItem* kart(const QString& id) const {
        return ara(oge(QStringLiteral("izgara")), [&](QQuickItem* i) {
            return i->inherits("QQuickItem") && i->property("afis").canConvert<Afis>() &&
                   i->property("afis").value<Afis>().id == id && i->property("basinca").isValid();
        });
    }
    QObject* odaktakiEkran() const {
        for (QQuickItem* i = pencere->activeFocusItem(); i; i = i->parentItem())
            if (QObject* d = i->property("denetleyici").value<QObject*>()) return d;
        return nullptr;
    }
    template <typename T> T* ust() const { return qobject_cast<T*>(gezgin()->ust()); }
    void goruntu(const QString& ad) {
        const QByteArray klasor = qgetenv("CORVALIS_GORUNTU");
        if (!klasor.isEmpty())
            pencere->grabWindow().save(QString::fromLocal8Bit(klasor) + QLatin1Char('/') + ad + ".png");
    }
    void tikla(QQuickItem* hedef) {
        QVERIFY(hedef);
        QTest::mouseMove(pencere, merkez(hedef));
        QTest::mouseClick(pencere, Qt::LeftButton, Qt::NoModifier, merkez(hedef));
    }
    QString dugmeMetni() const {
        QQuickItem* d = oge(QStringLiteral("dugme0"));
        return d ? d->property("yazi").toString() : QString();
    }

private slots:
    void initTestCase() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-test-bus");
        qputenv("CORVALIS_MPV_AO", "null");
        qunsetenv("TAVRIK_HESAP");
        QVERIFY(dizin.isValid());
        QVERIFY(sunucu.start({QStringLiteral("--movie-seconds"), QString::number(kSaniye)}));
        // Media are made on first use; fetch them once so that the player does not wait for ffmpeg.
        QCOMPARE(sunucu.get(QUrl(sunucu.base() + "/movie/demo/demo/" + kFilm + ".mkv"), {}, 180000).status,
                 200);
        QCOMPARE(sunucu.get(QUrl(sunucu.base() + "/series/demo/demo/2000101.mkv"), {}, 180000).status, 200);
        o = std::make_unique<Ortam>(dizin.filePath(QStringLiteral("tercihler")));
        pencere = new QQuickWindow;
        pencere->resize(1280, 760);
        auto b = baslat(o->test.services, pencere);
        QVERIFY(test::drive(b, o->test.clock));
        Dil::ornek().kur(QStringLiteral("tr"));
        auto yukleme =
            Veri::ornek().yukle({{"domain", sunucu.base()}, {"username", "demo"}, {"password", "demo"}});
        QVERIFY(test::finishes(yukleme, kBekle));
        pencere->show();
        pencere->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
    }
    void cleanupTestCase() { delete pencere; }

    // Keyboard alone: Ctrl+F, type, into the grid, Enter on the movie, Enter on "Devam et", back with Escape:
    // the button shows the later position, the grid still has the query, Escape clears it and closes.
    void filmKlavyeyle() {
        Izleme::ornek().konumYaz(QStringLiteral("f") + kFilm, 40, kSaniye);
        auto* grid = new IcerikEkran(false);
        gezgin()->it(grid);
        QTRY_VERIFY_WITH_TIMEOUT(!grid->yukleniyor() && odaktakiEkran() == grid, kBekle);
        QString ad;
        for (int i = 0; i < grid->adet(); ++i)
            if (grid->izgara()->afis(i).id == kFilm) ad = grid->izgara()->afis(i).ad.trimmed();
        QVERIFY(!ad.isEmpty());
        QTest::keyClick(pencere, Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(pencere->activeFocusItem(), oge(QStringLiteral("arama")));
        for (const QChar c : ad)
            QTest::sendKeyEvent(QTest::Click, pencere, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTRY_VERIFY(grid->adet() >= 1 && grid->sorgu() == ad);
        QCOMPARE(grid->izgara()->afis(0).id, kFilm);
        goruntu("arama");
        QTest::keyClick(pencere, Qt::Key_Down);
        QTest::keyClick(pencere, Qt::Key_Return);
        FilmDetay* film = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((film = ust<FilmDetay>()) && !film->yukleniyor(), kBekle);
        QCOMPARE(film->afis().id, kFilm);
        QTRY_VERIFY_WITH_TIMEOUT(
            oge(QStringLiteral("dugme0")) && oge(QStringLiteral("dugme0"))->hasActiveFocus(), kBekle);
        QCOMPARE(dugmeMetni(), QStringLiteral("▶  Devam et  00:40"));
        QVERIFY(oge(QStringLiteral("ozet")));
        goruntu("film");

        QTest::keyClick(pencere, Qt::Key_Return);
        OynaticiEkran* oynatici = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((oynatici = ust<OynaticiEkran>()) && oynatici->oynatici()->playing() &&
                                     oynatici->oynatici()->position() >= 43,
                                 kBekle);
        QTRY_COMPARE_WITH_TIMEOUT(odaktakiEkran(), oynatici, kBekle);
        QTest::keyClick(pencere, Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(ust<FilmDetay>(), film, kBekle);
        const qint64 konum = Izleme::ornek().konum(QStringLiteral("f") + kFilm).value_or(0);
        QVERIFY(konum >= 43);
        QTRY_COMPARE_WITH_TIMEOUT(dugmeMetni(), QStringLiteral("▶  Devam et  ") + sureYaz(konum), kBekle);
        QTRY_COMPARE_WITH_TIMEOUT(odaktakiEkran(), film, kBekle);
        goruntu("film-donus");

        // Right to "Baştan izle"; Escape closes the page, then clears the query, then closes the grid.
        QTest::keyClick(pencere, Qt::Key_Right);
        QTRY_VERIFY(oge(QStringLiteral("dugme1")) && oge(QStringLiteral("dugme1"))->hasActiveFocus());
        QTest::keyClick(pencere, Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(odaktakiEkran(), grid, kBekle);
        QCOMPARE(grid->sorgu(), ad);
        QTest::keyClick(pencere, Qt::Key_Escape);
        QTRY_COMPARE(grid->sorgu(), QString());
        QTest::keyClick(pencere, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(gezgin()->ekranlar().indexOf(grid) < 0, kBekle);
    }

    // Escape in the search field: with a query it clears it, without one it closes the grid, and the screen
    // below has the keyboard again.
    void aramaAlanindanKapaninca() {
        auto* ana = new AnaEkran;
        gezgin()->it(ana);
        QTRY_COMPARE_WITH_TIMEOUT(odaktakiEkran(), ana, kBekle);
        auto* grid = new IcerikEkran(true);
        gezgin()->it(grid);
        QTRY_VERIFY_WITH_TIMEOUT(!grid->yukleniyor() && odaktakiEkran() == grid, kBekle);
        QTest::keyClick(pencere, Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(pencere->activeFocusItem(), oge(QStringLiteral("arama")));
        QTest::sendKeyEvent(QTest::Click, pencere, Qt::Key_unknown, QStringLiteral("a"), Qt::NoModifier);
        QTRY_COMPARE(grid->sorgu(), QStringLiteral("a"));
        QTest::keyClick(pencere, Qt::Key_Escape);
        QTRY_COMPARE(grid->sorgu(), QString());
        QVERIFY(gezgin()->ekranlar().contains(grid));
        QCOMPARE(odaktakiEkran(), grid);
        QTest::keyClick(pencere, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(gezgin()->ekranlar().indexOf(grid) < 0, kBekle);
        QTRY_COMPARE(odaktakiEkran(), ana);
        const int secili = ana->secili();
        QTest::keyClick(pencere, Qt::Key_Down);
        QCOMPARE(ana->secili(), secili + 1);
        gezgin()->geri();
        QTRY_VERIFY_WITH_TIMEOUT(gezgin()->ekranlar().indexOf(ana) < 0, kBekle);
    }

    // The first card, lit by the keyboard, is drawn whole: its grown frame stays inside the grid's clip.
    void acikKartKirpilmaz_data() {
        QTest::addColumn<int>("genislik");
        QTest::newRow("smallest window") << 960;
        QTest::newRow("default window") << 1280;
        QTest::newRow("largest scale") << 2100;
    }
    void acikKartKirpilmaz() {
        QFETCH(int, genislik);
        pencere->resize(genislik, genislik * 760 / 1280);
        auto* grid = new IcerikEkran(false);
        gezgin()->it(grid);
        QTRY_VERIFY_WITH_TIMEOUT(!grid->yukleniyor() && odaktakiEkran() == grid, kBekle);
        QTRY_COMPARE(pencere->contentItem()->width(), qreal(genislik));
        QQuickItem* izgara = oge(QStringLiteral("izgara"));
        QQuickItem* ilk = kart(grid->izgara()->afis(0).id);
        QVERIFY(izgara && ilk);
        // Before any key, the first row stands below the grid's top margin (also on the first opening, when
        // the list arrives after the grid was made).
        const auto ustu = [&] { return ilk->mapToItem(izgara, QPointF(0, 0)).y(); };
        QTRY_VERIFY2(ustu() >= izgara->property("topMargin").toReal() - 0.5,
                     qPrintable(QString::number(ustu())));
        QTest::keyClick(pencere, Qt::Key_Down);
        QTRY_COMPARE(ilk->scale(), 1.05);
        const QRectF cerceve = ilk->mapRectToItem(izgara, QRectF(0, 0, ilk->width(), ilk->height()));
        QVERIFY2(QRectF(0, 0, izgara->width(), izgara->height()).contains(cerceve),
                 qPrintable(QStringLiteral("card %1,%2 %3x%4 in a grid of %5x%6")
                                .arg(cerceve.x())
                                .arg(cerceve.y())
                                .arg(cerceve.width())
                                .arg(cerceve.height())
                                .arg(izgara->width())
                                .arg(izgara->height())));
        gezgin()->geri();
        QTRY_VERIFY_WITH_TIMEOUT(gezgin()->ekranlar().indexOf(grid) < 0, kBekle);
        pencere->resize(1280, 760);
    }

    // Mouse alone: a series card, an episode row (left near its end), the player goes on to the next episode;
    // back with the back buttons: the row is marked, the main button continues with the next episode, and the
    // grid's continue row holds the series with its badge.
    void diziFareyle() {
        const QString bolum1 = QStringLiteral("2000101"), bolum2 = QStringLiteral("2000102");
        Izleme::ornek().konumYaz(QStringLiteral("b") + bolum1, kSaniye - 8, kSaniye);
        auto* grid = new IcerikEkran(true);
        gezgin()->it(grid);
        QTRY_VERIFY_WITH_TIMEOUT(!grid->yukleniyor() && odaktakiEkran() == grid, kBekle);
        QCOMPARE(grid->secili(), IcerikEkran::kTumu);
        QTRY_VERIFY_WITH_TIMEOUT(kart(QStringLiteral("1")), kBekle);
        tikla(kart(QStringLiteral("1")));
        DiziDetay* dizi = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dizi = ust<DiziDetay>()) && !dizi->yukleniyor(), kBekle);
        QVERIFY(dizi->altVar());
        QTRY_COMPARE_WITH_TIMEOUT(dugmeMetni(), QStringLiteral("▶  İzle: S1 B1"), kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(oge(QStringLiteral("sekme2")), kBekle);
        tikla(oge(QStringLiteral("sekme2")));
        QTRY_COMPARE(dizi->sezonNo(), 2);
        tikla(oge(QStringLiteral("sekme1")));
        QTRY_COMPARE(dizi->sezonNo(), 1);
        QTRY_VERIFY(oge(QStringLiteral("bolum0")));
        goruntu("dizi");
        tikla(oge(QStringLiteral("bolum0")));

        OynaticiEkran* oynatici = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((oynatici = ust<OynaticiEkran>()) && oynatici->oynatici()->playing(),
                                 kBekle);
        QCOMPARE(oynatici->parcalar().at(oynatici->sira()).anahtar, QStringLiteral("b") + bolum1);
        QVERIFY(oynatici->oynatici()->position() >= kSaniye - 10);
        // The episode ends and the next one of the season starts; the continue list names it.
        QTRY_VERIFY_WITH_TIMEOUT(oynatici->sira() == 1 && oynatici->oynatici()->playing(), kBekle);
        QCOMPARE(Izleme::ornek().devam().first().value("bolum").toString(), bolum2);
        QVERIFY(Izleme::ornek().bitti(QStringLiteral("b") + bolum1));
        QTest::mouseMove(pencere, QPoint(pencere->width() / 2, pencere->height() / 3));
        QTest::mouseMove(pencere, QPoint(pencere->width() / 2 + 5, pencere->height() / 3));
        QTRY_VERIFY_WITH_TIMEOUT(oynatici->cubukGorunur() && oge(QStringLiteral("geriDugme")), kBekle);
        tikla(oge(QStringLiteral("geriDugme")));

        QTRY_COMPARE_WITH_TIMEOUT(ust<DiziDetay>(), dizi, kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(dugmeMetni().startsWith(QStringLiteral("▶  Devam et: S1 B2")), kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(oge(QStringLiteral("bolum0")), kBekle);
        QQuickItem* izlendi =
            ara(oge(QStringLiteral("bolum0")), [](QQuickItem* i) { return i->objectName() == "izlendi"; });
        QVERIFY(izlendi);
        QCOMPARE(izlendi->property("text").toString(), QStringLiteral("   ✓ izlendi"));
        QTRY_VERIFY_WITH_TIMEOUT(!gezgin()->ekranlar().contains(oynatici), kBekle);
        goruntu("dizi-donus");

        tikla(oge(QStringLiteral("geriDugmesi")));
        QTRY_COMPARE_WITH_TIMEOUT(odaktakiEkran(), grid, kBekle);
        QTRY_COMPARE(grid->satirlar().first().toMap().value("id").toString(), IcerikEkran::kDevam);
        grid->kategoriSec(IcerikEkran::kDevam);
        QTRY_COMPARE(grid->izgara()->etiket(0), QStringLiteral("S1 B2"));
        tikla(oge(QStringLiteral("geriDugmesi")));
        QTRY_VERIFY_WITH_TIMEOUT(gezgin()->ekranlar().indexOf(grid) < 0, kBekle);
    }
};

QTEST_MAIN(TstIcerikGorunum)
#include "tst_icerik_gorunum.moc"
