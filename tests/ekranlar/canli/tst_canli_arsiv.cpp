// Catch-up in the live TV screen over the fake player and the manual clock: a recorded programme plays from
// the server's recordings, seeks inside the stream or open it anew, the next programme follows at the end,
// "Canlı" goes back to live, and a missing recording ends the catch-up without a storm of requests.

#include "arsiv.h"
#include "ayar.h"
#include "canliekran.h"
#include "dil.h"
#include "duzen.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "http.h"
#include "saglayici/testsunucu.h"
#include "tema.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace corvalis;
using namespace corvalis::test;

namespace {
const char* kKategoriler = R"([{"category_id":"1","category_name":"Haber"}])";
// 101 keeps three days of recordings, 102 none.
const char* kKanallar = R"([
    {"stream_id":101,"name":"Bir","category_id":"1","stream_type":"live","tv_archive":1,"tv_archive_duration":"3"},
    {"stream_id":102,"name":"Iki","category_id":"1","stream_type":"live","tv_archive":0,"tv_archive_duration":0}])";
constexpr int kSunucuFarki = 3 * 3600; // the server's clock: UTC+3
} // namespace

class TstCanliArsiv : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;
    FakePlayerFactory oynaticilar;
    QPointer<CanliEkran> ekran;
    QStringList bildirimler;
    // The guide: A and B recorded, C on air, D to come (start, end in minutes from now).
    const QList<std::pair<int, int>> m_rehber{{-120, -60}, {-60, -30}, {-30, 30}, {30, 90}};

    FakePlayer* oynatici() const { return qobject_cast<FakePlayer*>(ekran->oynatici()); }
    qint64 m_t0 = 0; // now when the guide was made
    qint64 simdi() const { return tp->clock.now().toSecsSinceEpoch(); }
    Program program(int i) const {
        Program p;
        p.ad = QStringLiteral("P%1").arg(i);
        p.bas = QDateTime::fromSecsSinceEpoch(m_t0 + m_rehber.at(i).first * 60);
        p.son = QDateTime::fromSecsSinceEpoch(m_t0 + m_rehber.at(i).second * 60);
        return p;
    }
    // The path form of a recording from `bas` for `dakika` minutes, in the server's clock.
    std::string yol(const QDateTime& bas, int dakika, const char* sid = "101") const {
        return "/timeshift/kul/par/" + std::to_string(dakika) + "/" +
               Arsiv::baslangicMetni(bas, kSunucuFarki).toStdString() + "/" + sid + ".ts";
    }
    void kaydiVar(const std::string& yol) { sunucu->ayarla(yol, std::string(4096, 'G')); }
    int arsivIstegi() const {
        int n = 0;
        for (const auto& i : sunucu->istekler())
            if (i.yol.find("timeshift") != std::string::npos) ++n;
        return n;
    }
    void ilerle(int ms) {
        for (int i = 0; i < ms; i += 100) {
            tp->clock.advance(std::min(100, ms - i));
            QCoreApplication::processEvents();
        }
    }
    // Waits (on loopback, real time) until the player has opened `n` addresses.
    bool acilisBekle(int n) {
        return QTest::qWaitFor(
            [&] {
                tp->clock.advance(10);
                return oynatici() && oynatici()->opened.size() >= n;
            },
            10000);
    }
    QString sonAdres() const { return oynatici()->opened.last().url; }

private slots:
    void init() {
        Dil::ornek().kur(QStringLiteral("tr"));
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->services.players = &oynaticilar;
        tp->install();
        connect(&Bildirim::ornek(), &Bildirim::degisti, this, [this] {
            if (Bildirim::ornek().gorunur()) bildirimler.append(Bildirim::ornek().metin());
        });
        m_t0 = simdi();
        sunucu = std::make_unique<TestSunucu>();
        qputenv("TAVRIK_PANEL", sunucu->adres().toUtf8());
        sunucu->ayarla("get_live_categories", kKategoriler);
        sunucu->ayarla("get_live_streams", kKanallar);
        const QDateTime z = QDateTime::fromSecsSinceEpoch(simdi() + kSunucuFarki, QTimeZone::utc());
        const QJsonObject hesap{
            {"user_info", QJsonObject{{"username", "kul"}, {"auth", 1}}},
            {"server_info", QJsonObject{{"timezone", "UTC+3"},
                                        {"time_now", z.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                                        {"timestamp_now", simdi()}}}};
        sunucu->ayarla("", QJsonDocument(hesap).toJson().toStdString());
        QJsonArray liste;
        for (int i = 0; i < m_rehber.size(); ++i) {
            const Program p = program(i);
            liste.append(QJsonObject{{"title", p.ad},
                                     {"start_timestamp", QString::number(p.bas.toSecsSinceEpoch())},
                                     {"stop_timestamp", QString::number(p.son.toSecsSinceEpoch())},
                                     {"has_archive", p.son.toSecsSinceEpoch() <= simdi() ? 1 : 0}});
        }
        sunucu->ayarla("get_simple_data_table",
                       QJsonDocument(QJsonObject{{"epg_listings", liste}}).toJson().toStdString());
        Duzen::ornek().sifirla();
        Ayar::ornek().setBicim(QStringLiteral("ts"));
        const QVariantMap hesapKaydi{{"domain", sunucu->adres()}, {"username", "kul"}, {"password", "par"}};
        auto yukleme = Veri::ornek().yukle(hesapKaydi);
        QVERIFY(finishes(yukleme, 10000));
        QCOMPARE(Veri::ornek().kanallar().first().arsivGun, 3);
        bildirimler.clear();
        ekran = new CanliEkran(QStringLiteral("101"), Duzen::kTum);
        gezgin()->it(ekran);
        QVERIFY(oynatici());
        QCOMPARE(oynatici()->opened.size(), 1);
        ilerle(2000);
    }

    void cleanup() {
        if (ekran) ekran->kapat();
        QCoreApplication::processEvents();
        delete ekran.data();
        sunucu->sakinlesinceyeDek();
        Veri::ornek()._sifirla();
        // Requests still running end first, while the clock and the server they use are still there.
        http.reset();
        sunucu.reset();
        tp.reset();
    }

    // A recorded programme opens at its start, named in the server's clock; the position maps onto the
    // programme, a seek inside what the stream holds seeks, one beyond it opens the recording anew.
    void oynatVeSar() {
        const Program a = program(0);
        kaydiVar(yol(a.bas, 60));
        ekran->_arsivBaslat(a);
        QVERIFY(acilisBekle(2));
        QCOMPARE(sonAdres(), sunucu->adres() + QString::fromStdString(yol(a.bas, 60)));
        QVERIFY(ekran->arsivde());
        QVERIFY(ekran->tamEkranda());
        QCOMPARE(oynatici()->opened.last().headers.value("User-Agent"), QStringLiteral("Corvalis.Mac.1.8.0"));
        oynatici()->setPosition(600);
        QCOMPARE(ekran->arsivKonum(), 600.0);
        // The desktop's media controls show the programme on its channel, seekable within it.
        const MedyaDurumu m = ekran->medyaDurumu();
        QCOMPARE(m.baslik, a.ad);
        QCOMPARE(m.altBaslik, QStringLiteral("Bir"));
        QVERIFY(m.kimlik.startsWith(QStringLiteral("canli/101/arsiv/")));
        QVERIFY(m.sarilabilir);
        QCOMPARE(m.sure, 3600.0);
        QCOMPARE(oynatici()->position() + m.konumFarki, 600.0);

        // Inside: the engine holds up to 15 minutes.
        oynatici()->scriptReads("demuxer-cache-time", {QStringLiteral("900")});
        ekran->arsivKonumla(840);
        QVERIFY(QTest::qWaitFor([&] { return !oynatici()->seeks.isEmpty(); }, 5000));
        QCOMPARE(oynatici()->seeks.last(), 840.0);
        QCOMPARE(oynatici()->opened.size(), 2);
        ilerle(2500);
        QCOMPARE(oynatici()->opened.size(), 2);

        // Beyond: 40 min 30 s in opens the recording from minute 40, 30 s into it.
        const QDateTime hedef = a.bas.addSecs(40 * 60);
        kaydiVar(yol(hedef, 20));
        oynatici()->scriptReads("demuxer-cache-time", {QStringLiteral("900")});
        ekran->arsivKonumla(40 * 60 + 30);
        QVERIFY(acilisBekle(3));
        QCOMPARE(sonAdres(), sunucu->adres() + QString::fromStdString(yol(hedef, 20)));
        QCOMPARE(oynatici()->opened.last().start, std::optional<double>(30));
        QCOMPARE(ekran->arsivKonum(), 40 * 60 + 30.0);
    }

    // A seek the stream cannot serve (the position stays) opens the recording at the wanted moment.
    void sarmaTutmazsaYenidenAcar() {
        const Program a = program(0);
        kaydiVar(yol(a.bas, 60));
        ekran->_arsivBaslat(a);
        QVERIFY(acilisBekle(2));
        oynatici()->setPosition(600);
        oynatici()->scriptReads("demuxer-cache-time", {QStringLiteral("900")});
        ekran->arsivKonumla(60);
        QVERIFY(QTest::qWaitFor([&] { return !oynatici()->seeks.isEmpty(); }, 5000));
        oynatici()->setPosition(600); // the engine stayed where it was
        kaydiVar(yol(a.bas.addSecs(60), 59));
        ilerle(2100);
        QVERIFY(acilisBekle(3));
        QCOMPARE(sonAdres(), sunucu->adres() + QString::fromStdString(yol(a.bas.addSecs(60), 59)));
    }

    // Recordings are often sent as they are read: the engine seeks only inside what has arrived. A step
    // inside it seeks at once, one a little past it waits on the same stream, one far past it opens anew.
    void sarmaKarari_data() {
        QTest::addColumn<double>("tampon"); // the end of what the engine holds, seconds into the stream
        QTest::addColumn<double>("adim");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("inside what arrived: at once") << 900.0 << 10.0 << "hemen";
        QTest::newRow("back inside the stream: at once") << 605.0 << -10.0 << "hemen";
        QTest::newRow("a moment past what arrived: waits for it") << 609.8 << 10.0 << "bekler";
        QTest::newRow("ten seconds ahead of a sent head start: waits") << 605.0 << 10.0 << "bekler";
        QTest::newRow("a minute ahead: opens anew") << 605.0 << 60.0 << "yeniden";
    }
    void sarmaKarari() {
        QFETCH(double, tampon);
        QFETCH(double, adim);
        QFETCH(QString, sonuc);
        const Program a = program(0);
        kaydiVar(yol(a.bas, 60));
        ekran->_arsivBaslat(a);
        QVERIFY(acilisBekle(2));
        oynatici()->setPosition(600);
        oynatici()->properties.insert(QStringLiteral("demuxer-cache-time"), QString::number(tampon));
        const double hedef = 600 + adim;
        const QDateTime dakika = a.bas.addSecs(qint64(hedef));
        kaydiVar(yol(dakika, 60 - int(hedef) / 60));
        ekran->arsivSar(adim);
        QCoreApplication::processEvents();
        if (sonuc == QLatin1String("hemen")) {
            QCOMPARE(oynatici()->seeks, QList<double>{hedef});
        } else if (sonuc == QLatin1String("bekler")) {
            QVERIFY(oynatici()->seeks.isEmpty());
            // The bar shows where it goes; the stream plays on meanwhile.
            QCOMPARE(ekran->arsivKonum(), hedef);
            QVERIFY(oynatici()->playing());
            ilerle(1000);
            QVERIFY(oynatici()->seeks.isEmpty());
            oynatici()->properties.insert(QStringLiteral("demuxer-cache-time"), QString::number(hedef + 0.5));
            ilerle(CanliEkran::kArsivYoklamaMs + 50);
            QCOMPARE(oynatici()->seeks, QList<double>{hedef});
            QVERIFY(oynatici()->playing());
        } else {
            QVERIFY(acilisBekle(3));
            QCOMPARE(sonAdres(), sunucu->adres() + QString::fromStdString(yol(dakika, 60 - int(hedef) / 60)));
            QVERIFY(oynatici()->seeks.isEmpty());
        }
        ilerle(CanliEkran::kArsivSarmaDenetimMs + 500);
        QCOMPARE(oynatici()->opened.size(), sonuc == QLatin1String("yeniden") ? 3 : 2);
        QCOMPARE(ekran->arsivKonum(), hedef);
    }

    // An address starts at a whole minute. When the stream ignores the start position it is held still, the
    // bar at the wanted moment and the watchdog quiet, until the moment has arrived; then it seeks and plays.
    void dakikaIcindekiKonum() {
        const Program a = program(0);
        kaydiVar(yol(a.bas, 60));
        ekran->_arsivBaslat(a);
        QVERIFY(acilisBekle(2));
        oynatici()->setPosition(600);
        oynatici()->honoursStart = false;
        oynatici()->properties.insert(QStringLiteral("demuxer-cache-time"), QStringLiteral("12"));
        const QDateTime dakika = a.bas.addSecs(40 * 60);
        kaydiVar(yol(dakika, 20));
        ekran->arsivKonumla(40 * 60 + 30);
        QVERIFY(acilisBekle(3));
        QCOMPARE(oynatici()->opened.last().start, std::optional<double>(30));
        ilerle(20000);
        QVERIFY(!oynatici()->playing());
        QVERIFY(oynatici()->seeks.isEmpty());
        QCOMPARE(oynatici()->opened.size(), 3);
        QCOMPARE(ekran->arsivKonum(), 40 * 60 + 30.0);
        QVERIFY(!ekran->duraklatildi());
        oynatici()->properties.insert(QStringLiteral("demuxer-cache-time"), QStringLiteral("31"));
        ilerle(CanliEkran::kArsivYoklamaMs + 50);
        QCOMPARE(oynatici()->seeks, QList<double>{30});
        QVERIFY(oynatici()->playing());
        QCOMPARE(ekran->arsivKonum(), 40 * 60 + 30.0);
        QCOMPARE(oynatici()->opened.size(), 3);
    }

    // At the end of a programme the next one follows: recorded ones from the recordings, the one on air
    // from its start; at the broadcast's edge playback goes live.
    void sonrakiProgram() {
        const Program a = program(0), b = program(1), c = program(2);
        kaydiVar(yol(a.bas, 60));
        kaydiVar(yol(b.bas, 30));
        kaydiVar(yol(c.bas, 60));
        ekran->_arsivBaslat(a);
        QVERIFY(acilisBekle(2));
        ilerle(1600);
        oynatici()->setPosition(3600);
        oynatici()->dropStream();
        QVERIFY(acilisBekle(3));
        QCOMPARE(sonAdres(), sunucu->adres() + QString::fromStdString(yol(b.bas, 30)));
        QCOMPARE(ekran->arsivAdi(), QStringLiteral("P1"));

        ilerle(1600);
        oynatici()->setPosition(1800);
        oynatici()->dropStream();
        QVERIFY(acilisBekle(4));
        QCOMPARE(sonAdres(), sunucu->adres() + QString::fromStdString(yol(c.bas, 60)));
        QCOMPARE(ekran->arsivAdi(), QStringLiteral("P2"));

        // The recording of the programme on air ends at now: that is the live picture.
        ilerle(1600);
        oynatici()->setPosition(30 * 60 + 1.6 * 3);
        oynatici()->dropStream();
        QVERIFY(acilisBekle(5));
        QCOMPARE(sonAdres(), sunucu->adres() + QStringLiteral("/live/kul/par/101.ts"));
        QVERIFY(!ekran->arsivde());
    }

    // "Canlı" (L in fullscreen, or the bar's button) goes back to the live stream; the arrows seek while a
    // recording plays in fullscreen and move the columns in list mode.
    void tuslar() {
        const Program a = program(0);
        kaydiVar(yol(a.bas, 60));
        ekran->_arsivBaslat(a);
        QVERIFY(acilisBekle(2));
        oynatici()->setPosition(600);
        oynatici()->scriptReads("demuxer-cache-time", {QStringLiteral("900"), QStringLiteral("900")});
        QVERIFY(ekran->tus(Qt::Key_Right, 0, {}, false));
        QVERIFY(QTest::qWaitFor([&] { return oynatici()->seeks.size() == 1; }, 5000));
        QCOMPARE(oynatici()->seeks.last(), 610.0);
        QVERIFY(ekran->tus(Qt::Key_Up, 0, {}, false));
        QVERIFY(QTest::qWaitFor([&] { return oynatici()->seeks.size() == 2; }, 5000));
        QCOMPARE(oynatici()->seeks.last(), 670.0);
        QVERIFY(ekran->tus(Qt::Key_L, 0, {}, false));
        QVERIFY(!ekran->arsivde());
        QCOMPARE(sonAdres(), sunucu->adres() + QStringLiteral("/live/kul/par/101.ts"));
        // Live again: the arrows zap as before.
        const int n = int(oynatici()->seeks.size());
        ekran->tus(Qt::Key_Right, 0, {}, false);
        QCOMPARE(oynatici()->seeks.size(), n);
    }

    // A recording the server does not have: both forms are asked once, the notice tells it, live plays, and
    // nothing is asked again however long the screen stays.
    void kayitYoksaFirtinaYok() {
        ekran->_arsivBaslat(program(1));
        QVERIFY(QTest::qWaitFor([&] { return !ekran->arsivde(); }, 10000));
        QCOMPARE(arsivIstegi(), 2);
        QVERIFY(bildirimler.contains(QStringLiteral("Bu program arşivde yok")));
        QCOMPARE(sonAdres(), sunucu->adres() + QStringLiteral("/live/kul/par/101.ts"));
        ilerle(120000);
        QCOMPARE(arsivIstegi(), 2);
    }

    // The form is remembered, so the next recording opens without asking; when that one fails with the
    // player's error (a 404 of the stream), the server is asked once and the catch-up ends.
    void hatadaSorarVeBirakir() {
        const Program a = program(0), b = program(1);
        kaydiVar(yol(a.bas, 60));
        ekran->_arsivBaslat(a);
        QVERIFY(acilisBekle(2));
        QCOMPARE(arsivIstegi(), 1);
        ilerle(1600);
        ekran->_arsivBaslat(b);
        QVERIFY(acilisBekle(3));
        QCOMPARE(arsivIstegi(), 1);
        ilerle(1600);
        oynatici()->failStream(QStringLiteral("http: HTTP error 404 Not Found"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                tp->clock.advance(10);
                return !ekran->arsivde();
            },
            10000));
        QCOMPARE(arsivIstegi(), 3);
        ilerle(120000);
        QCOMPARE(arsivIstegi(), 3);
        QCOMPARE(sonAdres(), sunucu->adres() + QStringLiteral("/live/kul/par/101.ts"));
    }

    // During catch-up the info box names the recording being watched with its span and the progress within
    // it, never as "now"; the programme after it is what follows at its end. Live again, it shows the air.
    void bilgiKutusuKayittan() {
        ekran->akisAc();
        QVERIFY(QTest::qWaitFor([&] { return !ekran->akisYukleniyor(); }, 10000));
        const Program a = program(0), b = program(1);
        kaydiVar(yol(a.bas, 60));
        ekran->_arsivBaslat(a);
        QVERIFY(acilisBekle(2));
        oynatici()->setPosition(900);
        QCOMPARE(ekran->bilgiIlerleme(), 0.25);
        const auto saat = [](const QDateTime& t) {
            return t.toLocalTime().toString(QStringLiteral("HH:mm"));
        };
        const QString satir = ekran->bilgiSatiri();
        QVERIFY2(satir.contains(QStringLiteral("Kayıttan")) && !satir.contains(QStringLiteral("Şimdi")),
                 qPrintable(satir));
        QVERIFY2(satir.contains(saat(a.bas) + QStringLiteral("–") + saat(a.son) + QStringLiteral(" P0")),
                 qPrintable(satir));
        QVERIFY2(satir.contains(QStringLiteral("Sonra")) &&
                     satir.contains(saat(b.bas) + QStringLiteral(" P1")),
                 qPrintable(satir));
        QSignalSpy ilerleme(ekran.data(), &CanliEkran::bilgiIlerlemeDegisti);
        oynatici()->setPosition(1800);
        QVERIFY(!ilerleme.isEmpty());
        QCOMPARE(ekran->bilgiIlerleme(), 0.5);

        ekran->canliyaDon();
        QVERIFY(!ekran->bilgiSatiri().contains(QStringLiteral("Kayıttan")));
        QVERIFY(!ekran->bilgiSatiri().contains(QStringLiteral("P0")));
    }

    // The short guide names only what is on air and next: what is on air now does not follow a recording
    // that ended an hour ago, so the info box names nothing after it.
    void bilgiKutusuKisaAkisKayittanSonraDegil() {
        QJsonArray kisa;
        for (int i : {2, 3}) {
            const Program p = program(i);
            kisa.append(QJsonObject{{"title", p.ad},
                                    {"start_timestamp", QString::number(p.bas.toSecsSinceEpoch())},
                                    {"stop_timestamp", QString::number(p.son.toSecsSinceEpoch())}});
        }
        sunucu->ayarla("get_short_epg",
                       QJsonDocument(QJsonObject{{"epg_listings", kisa}}).toJson().toStdString());
        // Opening the channel again fetches its short guide.
        QVERIFY(ekran->_konumla(QStringLiteral("102")));
        ekran->_oynat();
        QVERIFY(ekran->_konumla(QStringLiteral("101")));
        ekran->_oynat();
        QVERIFY(QTest::qWaitFor([&] { return ekran->kisaAkis().size() == 2; }, 10000));
        const Program a = program(0);
        kaydiVar(yol(a.bas, 60));
        ekran->_arsivBaslat(a);
        QVERIFY(QTest::qWaitFor([&] { return ekran->arsivde(); }, 10000));
        const QString satir = ekran->bilgiSatiri();
        QVERIFY2(satir.contains(QStringLiteral("P0")) && !satir.contains(QStringLiteral("Sonra")),
                 qPrintable(satir));
    }

    // The guide panel marks the recorded programmes and the one on air that can restart.
    void akisPaneli() {
        ekran->akisAc();
        QVERIFY(QTest::qWaitFor([&] { return !ekran->akisYukleniyor(); }, 10000));
        const QVariantList l = ekran->akisProgramlari();
        QList<int> durum;
        for (int i = 0; i < l.size(); ++i)
            durum << ekran->akisArsivDurumu(i);
        QCOMPARE(durum, (QList<int>{1, 1, 2, 0}));
        // Enter in the panel restarts the programme on air.
        kaydiVar(yol(program(2).bas, 60));
        QVERIFY(ekran->tus(Qt::Key_Return, 0, {}, false));
        QVERIFY(acilisBekle(2));
        QCOMPARE(ekran->arsivAdi(), QStringLiteral("P2"));
        QCOMPARE(sonAdres(), sunucu->adres() + QString::fromStdString(yol(program(2).bas, 60)));
    }
};

QTEST_MAIN(TstCanliArsiv)
#include "tst_canli_arsiv.moc"
