// The series detail screen: the main button's choice, the season play list and what the player reports back,
// the episode rows, empty and odd answers, the retry and answers that arrive after the screen was closed.

#include "../../saglayici/testsunucu.h"
#include "dil.h"
#include "dizidetay.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "http.h"
#include "izleme.h"
#include "oynaticiekran.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {

// Season 2 is listed first and its episodes out of order: the screen shows them sorted. Episode 102 has no
// title and 103 is titled like the series.
const char* kDizi = R"({"seasons":[],"info":{"name":"Kara Dizi","plot":"Bir <b>dizi</b>","cast":"A & B",
    "director":"Y","genre":"Dram","releaseDate":"2020-01-02","rating":"8.1","backdrop_path":["http://x/f.jpg"]},
  "episodes":{
    "2":[{"id":"202","episode_num":2,"title":"Dönüş","container_extension":"mp4","season":2},
         {"id":"201","episode_num":1,"title":"Yol","container_extension":"mp4","season":2}],
    "1":[{"id":"101","episode_num":1,"title":"Pilot","container_extension":"mkv","season":1,
          "info":{"duration_secs":1500,"plot":"İlk bölüm","movie_image":"http://x/101.jpg"}},
         {"id":"102","episode_num":2,"title":"","container_extension":"","season":1},
         {"id":"103","episode_num":3,"title":"Kara Dizi","container_extension":"mp4","season":1}]}})";

Afis dizi() {
    Afis a;
    a.id = QStringLiteral("9");
    a.ad = QStringLiteral("Kara Dizi");
    a.resim = QStringLiteral("http://x/9.jpg");
    a.puan = QStringLiteral("8");
    a.dizi = true;
    return a;
}

// Keeps a closed screen alive after the stack let it go, to look at it when the late answer arrives.
class SilmeyiTut : public QObject {
public:
    bool eventFilter(QObject*, QEvent* olay) override { return olay->type() == QEvent::DeferredDelete; }
};

class Taban : public Ekran {
public:
    QUrl gorunum() const override { return {}; }
};

QStringList satirAdlari(DiziDetay& d) {
    QStringList out;
    for (const BolumModeli::Satir& s : d.bolumler()->satirlar())
        out << s.satirAdi;
    return out;
}

} // namespace

class TstDiziDetay : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;
    FakePlayerFactory fabrika;

    DiziDetay* ac() {
        auto* d = new DiziDetay(dizi());
        gezgin()->it(d);
        if (!QTest::qWaitFor([d] { return !d->yukleniyor(); }, 10000)) return nullptr;
        return d;
    }
    void devam(const QString& bolum) {
        Izleme::ornek().devamEkle(
            QJsonObject{{"tur", "dizi"}, {"id", "9"}, {"ad", "Kara Dizi"}, {"bolum", bolum}});
    }
    OynaticiEkran* oynatici() { return qobject_cast<OynaticiEkran*>(gezgin()->ust()); }
    FakePlayer* motor() { return static_cast<FakePlayer*>(oynatici()->oynatici()); }
    QString adres(const QString& id, const QString& uzanti) const {
        return sunucu->adres() + QStringLiteral("/series/kul/par/") + id + QLatin1Char('.') + uzanti;
    }
    QString sonDevamBolumu() const {
        return Izleme::ornek().devam().isEmpty()
                   ? QString()
                   : Izleme::ornek().devam().first().value(QStringLiteral("bolum")).toString();
    }

private slots:
    void init() {
        Dil::ornek().kur(QStringLiteral("tr"));
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->services.players = &fabrika;
        tp->install();
        Veri::ornek()._sifirla();
        sunucu = std::make_unique<TestSunucu>();
        sunucu->ayarla("", R"({"user_info":{"username":"kul"}})");
        sunucu->ayarla("get_live_categories", "[]");
        sunucu->ayarla("get_live_streams", "[]");
        sunucu->ayarla("get_series_info", kDizi);
        QVERIFY(!calistir(Veri::ornek().yukle(
                              {{"domain", sunucu->adres()}, {"username", "kul"}, {"password", "par"}}))
                     .hata);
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

    void anaDugme_data() {
        QTest::addColumn<QString>("sonBolum");     // the continue entry's episode, "" for none
        QTest::addColumn<QVariantMap>("konumlar"); // progress key -> [position, duration]
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<int>("baslangic"); // -1: from the beginning
        QTest::addColumn<int>("sezon");
        const auto k = [](int p, int d) { return QVariantList{p, d}; };
        QTest::newRow("never played") << "" << QVariantMap{} << "▶  İzle: S1 B1"
                                      << "101" << -1 << 1;
        QTest::newRow("episode gone") << "999" << QVariantMap{} << "▶  İzle: S1 B1"
                                      << "101" << -1 << 1;
        QTest::newRow("half way") << "102" << QVariantMap{{"b102", k(600, 1500)}}
                                  << "▶  Devam et: S1 B2  10:00"
                                  << "102" << 600 << 1;
        QTest::newRow("too little to resume")
            << "102" << QVariantMap{{"b102", k(20, 1500)}} << "▶  Devam et: S1 B2"
            << "102" << -1 << 1;
        QTest::newRow("finished: next")
            << "102" << QVariantMap{{"b102", k(1499, 1500)}} << "▶  Sıradaki: S1 B3"
            << "103" << -1 << 1;
        QTest::newRow("finished: next resumes")
            << "102" << QVariantMap{{"b102", k(1500, 1500)}, {"b103", k(300, 1500)}} << "▶  Sıradaki: S1 B3"
            << "103" << 300 << 1;
        QTest::newRow("last of the season finished")
            << "103" << QVariantMap{{"b103", k(1500, 1500)}} << "▶  Devam et: S1 B3"
            << "103" << -1 << 1;
        QTest::newRow("second season, over an hour")
            << "201" << QVariantMap{{"b201", k(3725, 7200)}} << "▶  Devam et: S2 B1  1:02:05"
            << "201" << 3725 << 2;
    }
    // The main button follows the last played episode; pressing it plays that episode's whole season from it.
    void anaDugme() {
        QFETCH(QString, sonBolum);
        QFETCH(QVariantMap, konumlar);
        if (!sonBolum.isEmpty()) devam(sonBolum);
        for (auto it = konumlar.cbegin(); it != konumlar.cend(); ++it)
            Izleme::ornek().konumYaz(it.key(), it.value().toList().at(0).toDouble(),
                                     it.value().toList().at(1).toDouble());
        DiziDetay* d = ac();
        QVERIFY(d);
        QVERIFY(d->hata().isEmpty());
        QVERIFY(d->altVar());
        QTEST(d->sezonNo(), "sezon");
        QCOMPARE(d->dugmeler().size(), 1);
        QTEST(d->dugmeler().first().toMap().value("metin").toString(), "metin");

        d->dugmeBas(0);
        OynaticiEkran* o = oynatici();
        QVERIFY(o);
        QFETCH(QString, bolum);
        QFETCH(int, baslangic);
        QCOMPARE(o->parcalar().at(o->sira()).anahtar, "b" + bolum);
        QCOMPARE(motor()->opened.size(), 1);
        QCOMPARE(motor()->opened.first().start,
                 baslangic < 0 ? std::nullopt : std::optional<double>(baslangic));
        // The episode is the series' current one in the continue list before anything plays.
        QCOMPARE(sonDevamBolumu(), bolum);
    }

    // The season as play list: addresses, the second line of the top bar, progress keys; the player's moves
    // update the continue list; on return the season, the button and the marks follow what was watched.
    void sezonOynatmaListesi() {
        DiziDetay* d = ac();
        QVERIFY(d);
        QCOMPARE(satirAdlari(*d), (QStringList{"1. Pilot", "2. Bölüm", "3. Bölüm"}));
        d->sezonSec(2);
        QCOMPARE(satirAdlari(*d), (QStringList{"1. Yol", "2. Dönüş"}));
        d->sezonSec(1);
        d->bolumSec(1);
        OynaticiEkran* o = oynatici();
        QVERIFY(o);
        QCOMPARE(o->sira(), 1);
        QStringList adresler, altBasliklar, anahtarlar;
        for (const Parca& p : o->parcalar()) {
            adresler << p.adres;
            altBasliklar << p.altBaslik;
            anahtarlar << p.anahtar;
            QCOMPARE(p.baslik, QStringLiteral("Kara Dizi"));
        }
        QCOMPARE(adresler, (QStringList{adres("101", "mkv"), adres("102", "mp4"), adres("103", "mp4")}));
        QCOMPARE(altBasliklar,
                 (QStringList{"1. Sezon · 1. Bölüm · Pilot", "1. Sezon · 2. Bölüm", "1. Sezon · 3. Bölüm"}));
        QCOMPARE(anahtarlar, (QStringList{"b101", "b102", "b103"}));
        QCOMPARE(Izleme::ornek().devam().first().value("etiket").toString(), QStringLiteral("S1 B2"));

        // Episode 2 plays to its end and the player goes on to episode 3.
        FakePlayer* m = motor();
        m->setDuration(1500);
        m->setPosition(1500);
        m->setCompleted(true);
        QCOMPARE(o->sira(), 2);
        QCOMPARE(sonDevamBolumu(), QStringLiteral("103"));
        QCOMPARE(Izleme::ornek().devam().first().value("etiket").toString(), QStringLiteral("S1 B3"));
        m->setPosition(700);
        QSignalSpy degisti(d, &DiziDetay::degisti);
        o->kapat();
        QTRY_VERIFY(degisti.count() > 0);
        QCOMPARE(gezgin()->ust(), d);
        QCOMPARE(d->dugmeler().first().toMap().value("metin").toString(),
                 QStringLiteral("▶  Devam et: S1 B3  11:40"));
        const auto& satirlar = d->bolumler()->satirlar();
        QCOMPARE(satirlar.at(0).ilerleme, 0.0);
        QCOMPARE(satirlar.at(1).ilerleme, 1.0); // finished: full bar and the mark
        QCOMPARE(satirlar.at(2).ilerleme, 700.0 / 1500);
        QVERIFY(d->bolumler()->data(d->bolumler()->index(1), BolumModeli::IzlendiRol).toBool());
        QVERIFY(!d->bolumler()->data(d->bolumler()->index(2), BolumModeli::IzlendiRol).toBool());
    }

    // Closed after the store counted the episode as finished but before the next one started: "Sıradaki";
    // a tab chosen meanwhile changes only the list, and the return brings back the played episode's season.
    void sonBolumBittiKapandi() {
        DiziDetay* d = ac();
        QVERIFY(d);
        d->bolumSec(0);
        FakePlayer* m = motor();
        m->setDuration(1500);
        m->setPosition(1450); // past 95 %: finished
        d->sezonSec(2);
        oynatici()->kapat();
        QTRY_COMPARE(gezgin()->ust(), d);
        QTRY_COMPARE(d->sezonNo(), 1);
        QCOMPARE(d->dugmeler().first().toMap().value("metin").toString(),
                 QStringLiteral("▶  Sıradaki: S1 B2"));
        d->sezonSec(2);
        QCOMPARE(d->dugmeler().first().toMap().value("metin").toString(),
                 QStringLiteral("▶  Sıradaki: S1 B2"));
    }

    void bosVeTuhafCevaplar_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("sezonlar");
        QTest::newRow("empty array") << QByteArray("[]") << QStringList{};
        QTest::newRow("no episodes") << QByteArray(R"({"seasons":[],"info":{},"episodes":{}})")
                                     << QStringList{};
        QTest::newRow("episodes not a list")
            << QByteArray(R"({"seasons":5,"info":[],"episodes":"yok"})") << QStringList{};
        QTest::newRow("episodes as arrays of arrays")
            << QByteArray(R"({"seasons":{"a":1},"info":{"name":"x"},"episodes":[
                  [{"id":"5","episode_num":1,"season":3},{"id":"6","episode_num":2,"season":3}],
                  [{"id":"7","episode_num":1,"season":4}], 7, null, "x"]})")
            << QStringList{"3. Sezon", "4. Sezon"};
    }
    // Odd answers show what they can; without episodes the page says so, with neither button nor retry.
    void bosVeTuhafCevaplar() {
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, sezonlar);
        sunucu->ayarla("get_series_info", cevap.toStdString());
        DiziDetay* d = ac();
        QVERIFY(d);
        QStringList metinler;
        for (const QVariant& v : d->sezonlar())
            metinler << v.toMap().value("metin").toString();
        QCOMPARE(metinler, sezonlar);
        QCOMPARE(d->altVar(), !sezonlar.isEmpty());
        if (sezonlar.isEmpty()) {
            QCOMPARE(d->hata(), QStringLiteral("Bu dizide bölüm yok"));
            QVERIFY(!d->tekrarVar());
            QVERIFY(d->dugmeler().isEmpty());
            QCOMPARE(d->sezonNo(), -1);
        } else {
            QVERIFY(d->hata().isEmpty());
            QCOMPARE(d->dugmeler().first().toMap().value("metin").toString(),
                     QStringLiteral("▶  İzle: S3 B1"));
        }
    }

    // A failed request offers the retry, which loads again from a clean error.
    void hataVeTekrar() {
        sunucu->ayarla("get_series_info", "oops", 500);
        DiziDetay* d = ac();
        QVERIFY(d);
        QCOMPARE(d->hata(), QStringLiteral("Bölümler yüklenemedi"));
        QVERIFY(d->tekrarVar());
        QVERIFY(!d->altVar());
        sunucu->ayarla("get_series_info", kDizi);
        d->yukle();
        QVERIFY(d->yukleniyor());
        QVERIFY(d->hata().isEmpty());
        QVERIFY(QTest::qWaitFor([d] { return !d->yukleniyor(); }, 10000));
        QVERIFY(d->hata().isEmpty());
        QVERIFY(d->altVar());
        QCOMPARE(d->bilgiDegeri().value<Bilgi>().ozet, QStringLiteral("Bir <b>dizi</b>"));
        // A later failure keeps what was loaded.
        sunucu->ayarla("get_series_info", "oops", 500);
        d->yukle();
        QVERIFY(QTest::qWaitFor([d] { return !d->yukleniyor(); }, 10000));
        QVERIFY(d->tekrarVar());
        QVERIFY(d->altVar());
    }

    // Escape and Backspace close the page.
    void geri_data() {
        QTest::addColumn<int>("tus");
        QTest::newRow("escape") << int(Qt::Key_Escape);
        QTest::newRow("backspace") << int(Qt::Key_Backspace);
    }
    void geri() {
        QFETCH(int, tus);
        DiziDetay* d = ac();
        QVERIFY(d);
        QVERIFY(!d->tus(Qt::Key_A, 0, "a", false));
        QVERIFY(d->tus(tus, 0, {}, false));
        QVERIFY(QTest::qWaitFor([] { return gezgin()->sayi() == 1; }, 5000));
    }

    // An answer that arrives after the page was closed changes nothing.
    void gecCevap() {
        sunucu->ayarla("get_series_info", Cevap{200, kDizi, true});
        auto* d = new DiziDetay(dizi());
        QPointer<DiziDetay> p(d);
        gezgin()->it(d);
        SilmeyiTut tut;
        d->installEventFilter(&tut);
        QVERIFY(QTest::qWaitFor([&] { return sunucu->sayi("get_series_info") == 1; }, 5000));
        d->kapat();
        sunucu->serbestBirak();
        // A second request for the same series finishes after the first one's answer was handed back.
        auto ikinci = Veri::ornek().xtream()->diziBilgi(QStringLiteral("9"));
        QVERIFY(finishes(ikinci));
        QCoreApplication::processEvents();
        QVERIFY(p);
        QVERIFY(p->yukleniyor());
        QVERIFY(!p->bilgi());
        QCOMPARE(p->bolumler()->rowCount(), 0);
        p->removeEventFilter(&tut);
        delete p.data();
    }
};

QTEST_MAIN(TstDiziDetay)
#include "tst_dizidetay.moc"
