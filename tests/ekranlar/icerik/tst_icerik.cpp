// The movies and series grid: the adult filter, counts, continue watching, search, row selection, Escape,
// the empty catalogue, the retry and answers that arrive after the screen was closed.

#include "../../saglayici/testsunucu.h"
#include "ayar.h"
#include "dil.h"
#include "gezgin.h"
#include "http.h"
#include "icerikekran.h"
#include "izleme.h"
#include "katlama.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {

const char* kKategoriler = R"([{"category_id":"1","category_name":"Aksiyon"},
    {"category_id":"2","category_name":"XXX Gece"},{"category_id":"3","category_name":"Boş"},
    {"category_id":"4","category_name":"Dram"}])";
// Titles in provider order; category 3 has none.
const char* kFilmler = R"([
    {"stream_id":10,"name":"İZMİR Gecesi","category_id":"1","container_extension":"mkv"},
    {"stream_id":11,"name":"Gece Oyunu","category_id":"2"},
    {"stream_id":12,"name":"Şehir Işıkları","category_id":"4"},
    {"stream_id":13,"name":"Izmir Sabahı","category_id":"4"},
    {"stream_id":14,"name":"Son Gece","category_id":"1"}])";

// Keeps a closed screen alive after the stack let it go, to look at it when the late answer arrives.
class SilmeyiTut : public QObject {
public:
    bool eventFilter(QObject*, QEvent* olay) override { return olay->type() == QEvent::DeferredDelete; }
};

// A screen at the bottom of the stack, so that the grid can be closed by a back request.
class Taban : public Ekran {
public:
    QUrl gorunum() const override { return {}; }
};

QStringList adlar(IcerikEkran& e) {
    QStringList out;
    for (int i = 0; i < e.adet(); ++i)
        out << e.izgara()->afis(i).ad;
    return out;
}

QStringList satirKimlikleri(const IcerikEkran& e) {
    QStringList out;
    for (const QVariant& v : e.satirlar())
        out << v.toMap().value("id").toString();
    return out;
}

} // namespace

class TstIcerik : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;

    void hesapYukle() {
        auto is =
            Veri::ornek().yukle({{"domain", sunucu->adres()}, {"username", "kul"}, {"password", "par"}});
        QVERIFY(finishes(is));
    }
    // Pushes a grid over the base screen and waits for its load.
    IcerikEkran* ac(bool dizi = false) {
        auto* e = new IcerikEkran(dizi);
        gezgin()->it(e);
        if (!QTest::qWaitFor([e] { return !e->yukleniyor(); }, 10000)) return nullptr;
        return e;
    }
    void devamEkle(const QString& id, const QString& ad, const QString& tur = "film") {
        Izleme::ornek().devamEkle(QJsonObject{{"tur", tur}, {"id", id}, {"ad", ad}, {"puan", 7}});
    }

private slots:
    void init() {
        Dil::ornek().kur(QStringLiteral("tr"));
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->install();
        sunucu = std::make_unique<TestSunucu>();
        sunucu->ayarla("", R"({"user_info":{"username":"kul"}})");
        sunucu->ayarla("get_live_categories", "[]");
        sunucu->ayarla("get_live_streams", "[]");
        sunucu->ayarla("get_vod_categories", kKategoriler);
        sunucu->ayarla("get_vod_streams", kFilmler);
        sunucu->ayarla("get_series_categories", "[]");
        sunucu->ayarla("get_series", "[]");
        hesapYukle();
        gezgin()->it(new Taban);
    }
    void cleanup() {
        const auto ekranlar = gezgin()->ekranlar();
        if (!ekranlar.isEmpty()) gezgin()->cikar(ekranlar.first());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Veri::ornek()._sifirla();
        // Requests still running end first, while the clock and the server they use are still there.
        http.reset();
        sunucu.reset();
        tp.reset();
    }

    void yetiskinSuzgeci_data() {
        QTest::addColumn<bool>("yetiskin");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QStringList>("tumu");
        QTest::addColumn<QStringList>("gece");
        QTest::newRow("kapali") << false << QStringList{"__tumu__", "1", "4"}
                                << QStringList{"İZMİR Gecesi", "Şehir Işıkları", "Izmir Sabahı", "Son Gece"}
                                << QStringList{"İZMİR Gecesi", "Son Gece"};
        QTest::newRow("acik") << true << QStringList{"__tumu__", "1", "2", "4"}
                              << QStringList{"İZMİR Gecesi", "Gece Oyunu", "Şehir Işıkları", "Izmir Sabahı",
                                             "Son Gece"}
                              << QStringList{"İZMİR Gecesi", "Gece Oyunu", "Son Gece"};
    }
    // Adult categories and their titles leave the column, "Tümü" and the search; empty categories are not
    // listed; counts are per category.
    void yetiskinSuzgeci() {
        QFETCH(bool, yetiskin);
        Ayar::ornek().setYetiskin(yetiskin);
        IcerikEkran* e = ac();
        QVERIFY(e);
        QVERIFY(e->hata().isEmpty());
        QCOMPARE(e->secili(), IcerikEkran::kTumu);
        QTEST(satirKimlikleri(*e), "satirlar");
        QTEST(adlar(*e), "tumu");
        QCOMPARE(e->satirlar().first().toMap().value("sayi").toInt(), adlar(*e).size());
        QCOMPARE(e->sayi("1"), 2);
        QCOMPARE(e->sayi("4"), 2);
        e->sorguYaz(QStringLiteral("  GECE "));
        QCOMPARE(e->sorgu(), QStringLiteral("GECE"));
        QTEST(adlar(*e), "gece");
    }

    // Folding on both sides; the search covers every title whatever row is selected; choosing a row clears
    // the query and shows that row.
    void aramaVeSatir() {
        IcerikEkran* e = ac();
        QVERIFY(e);
        e->kategoriSec(QStringLiteral("4"));
        QCOMPARE(adlar(*e), (QStringList{"Şehir Işıkları", "Izmir Sabahı"}));
        QSignalSpy basa(e, &IcerikEkran::basaDon);
        e->sorguYaz(QStringLiteral("izmir"));
        QCOMPARE(adlar(*e), (QStringList{"İZMİR Gecesi", "Izmir Sabahı"}));
        QCOMPARE(e->adet(), 2);
        e->sorguYaz(QStringLiteral("sehir isik"));
        QCOMPARE(adlar(*e), QStringList{"Şehir Işıkları"});
        e->sorguYaz(QStringLiteral("yok böyle"));
        QCOMPARE(e->adet(), 0);
        QCOMPARE(e->bosMetin(), QStringLiteral("\"yok böyle\" bulunamadı"));
        e->kategoriSec(QStringLiteral("1"));
        QCOMPARE(e->sorgu(), QString());
        QCOMPARE(basa.count(), 1);
        QCOMPARE(adlar(*e), (QStringList{"İZMİR Gecesi", "Son Gece"}));
        e->kategoriSec(QStringLiteral("3"));
        QCOMPARE(e->adet(), 0);
        QCOMPARE(e->bosMetin(), QStringLiteral("Bu kategoride içerik yok"));
    }

    // Typing a query key by key, deleting it and typing others shows at every step what a search for that
    // text shows afresh; the adult title stays out throughout.
    void yazipSilmek() {
        Ayar::ornek().setYetiskin(false);
        IcerikEkran* e = ac();
        QVERIFY(e);
        const QStringList tum{"İZMİR Gecesi", "Şehir Işıkları", "Izmir Sabahı", "Son Gece"};
        const QString metin = QStringLiteral("izmir gece");
        QStringList adimlar;
        for (int i = 1; i <= metin.size(); ++i)
            adimlar << metin.left(i);
        for (int i = int(metin.size()) - 1; i >= 1; --i)
            adimlar << metin.left(i);
        adimlar << "ece"
                << "gece"
                << "GECEs"
                << "sabah"
                << "ge"
                << "e";
        for (const QString& sorgu : adimlar) {
            e->sorguYaz(sorgu);
            QStringList beklenen;
            for (const QString& ad : tum)
                if (kucuk(ad).contains(kucuk(sorgu.trimmed()))) beklenen << ad;
            QCOMPARE(adlar(*e), beklenen);
            QCOMPARE(e->izgara()->rowCount(), beklenen.size());
        }
    }

    // Escape clears the query first and closes the screen the second time; Ctrl+F asks for the field.
    void escapeVeCtrlF() {
        IcerikEkran* e = ac();
        QVERIFY(e);
        QSignalSpy arama(e, &IcerikEkran::aramaIstendi);
        QVERIFY(e->tus(Qt::Key_F, Qt::ControlModifier, "f", false));
        QCOMPARE(arama.count(), 1);
        QVERIFY(!e->tus(Qt::Key_F, Qt::NoModifier, "f", false));
        e->sorguYaz(QStringLiteral("gece"));
        QVERIFY(e->tus(Qt::Key_Escape, 0, {}, false));
        QCOMPARE(e->sorgu(), QString());
        QCOMPARE(gezgin()->ust(), e);
        QVERIFY(e->tus(Qt::Key_Escape, 0, {}, false));
        QVERIFY(QTest::qWaitFor([] { return gezgin()->sayi() == 1; }, 5000));
    }

    void devamSatiri_data() {
        QTest::addColumn<bool>("yetiskin");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("yetiskin kapali") << false << QStringList{"Son Gece", "Silinmiş"};
        QTest::newRow("yetiskin acik") << true << QStringList{"Son Gece", "Gece Oyunu", "Silinmiş"};
    }
    // With entries of its kind the screen opens on continue watching, in the list's order, with progress
    // and badge; a title of an adult category stays out while adult content is hidden; a title no longer in
    // the catalogue stays (nothing tells it is adult).
    void devamSatiri() {
        QFETCH(bool, yetiskin);
        Ayar::ornek().setYetiskin(yetiskin);
        devamEkle("77", "Silinmiş");
        devamEkle("11", "Gece Oyunu");
        devamEkle("5", "Bir dizi", "dizi");
        Izleme::ornek().devamEkle(QJsonObject{{"tur", "film"},
                                              {"id", "14"},
                                              {"ad", "Son Gece"},
                                              {"resim", "http://x/a.jpg"},
                                              {"etiket", "Yeni"}});
        Izleme::ornek().konumYaz(QStringLiteral("f14"), 600, 1200);
        IcerikEkran* e = ac();
        QVERIFY(e);
        QCOMPARE(e->secili(), IcerikEkran::kDevam);
        QFETCH(QStringList, beklenen);
        QCOMPARE(adlar(*e), beklenen);
        const QVariantMap satir = e->satirlar().first().toMap();
        QCOMPARE(satir.value("id").toString(), IcerikEkran::kDevam);
        QCOMPARE(satir.value("sayi").toInt(), beklenen.size());
        QVERIFY(satir.value("devam").toBool());
        QCOMPARE(e->izgara()->ilerleme(0), 0.5);
        QCOMPARE(e->izgara()->etiket(0), QStringLiteral("Yeni"));
        QCOMPARE(e->izgara()->afis(0).resim, QStringLiteral("http://x/a.jpg"));
        QCOMPARE(e->izgara()->afis(1).puan, QStringLiteral("7"));
        QCOMPARE(e->izgara()->afis(0).kategoriId, QString());
        QVERIFY(!e->izgara()->afis(0).dizi);
        // A new entry written while the screen is open (back from a player) shows at once.
        devamEkle("12", "Şehir Işıkları");
        QCOMPARE(adlar(*e).first(), QStringLiteral("Şehir Işıkları"));
    }

    // No titles at all: the "not found" text without a retry; a failed load: the retry loads again.
    void bosVeTekrar() {
        sunucu->ayarla("get_series", "[]");
        IcerikEkran* d = ac(true);
        QVERIFY(d);
        QCOMPARE(d->hata(), QStringLiteral("Dizi bulunamadı"));
        QVERIFY(!d->tekrarVar());

        sunucu->ayarla("get_vod_streams", "oops", 500);
        IcerikEkran* e = ac();
        QVERIFY(e);
        QCOMPARE(e->hata(), QStringLiteral("Liste yüklenemedi"));
        QVERIFY(e->tekrarVar());
        sunucu->ayarla("get_vod_streams", kFilmler);
        e->yukle();
        QVERIFY(e->yukleniyor());
        QVERIFY(QTest::qWaitFor([e] { return !e->yukleniyor(); }, 10000));
        QVERIFY(e->hata().isEmpty());
        QCOMPARE(e->baslikSayisi(), 4);
    }

    // A load that finishes after the screen was closed changes nothing.
    void gecCevap() {
        sunucu->ayarla("get_vod_streams", Cevap{200, kFilmler, true});
        auto* e = new IcerikEkran(false);
        QPointer<IcerikEkran> p(e);
        gezgin()->it(e);
        SilmeyiTut tut;
        e->installEventFilter(&tut);
        QVERIFY(QTest::qWaitFor([&] { return sunucu->sayi("get_vod_streams") == 1; }, 5000));
        e->kapat();
        QCOMPARE(gezgin()->sayi(), 1);
        sunucu->serbestBirak();
        auto ikinci = Veri::ornek().filmListesi();
        QVERIFY(finishes(ikinci));
        QCoreApplication::processEvents();
        QVERIFY(p);
        QVERIFY(p->yukleniyor());
        QCOMPARE(p->baslikSayisi(), 0);
        QCOMPARE(p->adet(), 0);
        p->removeEventFilter(&tut);
        delete p.data();
    }
};

QTEST_MAIN(TstIcerik)
#include "tst_icerik.moc"
