// The Xtream client against a local server: request shape, header, time-outs, failures, guide fallback,
// stream addresses.

#include "cozumleyici.h"
#include "dil.h"
#include "http.h"
#include "testplatform.h"
#include "testsunucu.h"
#include "xtream.h"

#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {

// Holds the outcome of one client call as izle sees it. bitti is set on either handled ending, and
// hata and tur come from an XtreamHatasi. adet is the result's size and stays -1 when no value
// arrived.
struct Durum {
    bool bitti = false;
    std::optional<QString> hata;
    std::optional<XtreamHatasi::Tur> tur;
    qsizetype adet = -1;
};

// Each result type is reduced to one count for adet. Lists and objects give their size, a Bilgi
// counts as 1, and a DiziBilgi counts its seasons.
qsizetype boyut(const QJsonObject& o) {
    return o.size();
}
template <typename T> qsizetype boyut(const QList<T>& l) {
    return l.size();
}
qsizetype boyut(const AfisListesi& l) {
    return l.size();
}
qsizetype boyut(const Bilgi&) {
    return 1;
}
qsizetype boyut(const DiziBilgi& d) {
    return d.sezonlar.size();
}

// Awaits the task and writes the outcome into the shared Durum; shared ownership keeps Durum alive
// for both this coroutine and the test that polls bitti.
template <typename T> QCoro::Task<> izle(QCoro::Task<T> is, std::shared_ptr<Durum> d) {
    try {
        const T deger = co_await std::move(is);
        d->adet = boyut(deger);
    } catch (const XtreamHatasi& e) {
        d->hata = e.mesaj();
        d->tur = e.tur();
    }
    // Set after both the value branch and the error branch, so waiting on bitti covers either
    // outcome.
    d->bitti = true;
}

// Starts the client call named ad without waiting and returns its Durum. The id "42" matches the
// ek column of islemTablosu, as in "&vod_id=42".
std::shared_ptr<Durum> islem(const Xtream& x, const QString& ad) {
    auto d = std::make_shared<Durum>();
    const QString id = QStringLiteral("42");
    if (ad == "hesap")
        izle(x.hesap(), d);
    else if (ad == "canliKategoriler")
        izle(x.canliKategoriler(), d);
    else if (ad == "canliKanallar")
        izle(x.canliKanallar(), d);
    else if (ad == "filmKategoriler")
        izle(x.filmKategoriler(), d);
    else if (ad == "diziKategoriler")
        izle(x.diziKategoriler(), d);
    else if (ad == "filmler")
        izle(x.filmler(), d);
    else if (ad == "diziler")
        izle(x.diziler(), d);
    else if (ad == "sonFilmler")
        izle(x.sonFilmler(), d);
    else if (ad == "sonDiziler")
        izle(x.sonDiziler(), d);
    else if (ad == "filmBilgi")
        izle(x.filmBilgi(id), d);
    else if (ad == "diziBilgi")
        izle(x.diziBilgi(id), d);
    else if (ad == "kisaEpg")
        izle(x.kisaEpg(id), d);
    else if (ad == "tumEpg")
        izle(x.tumEpg(id), d);
    else
        qFatal("unknown operation");
    return d;
}

// Every request operation: its action with extra parameters, its time-out, whether it passes failures on.
void islemTablosu() {
    // ad picks the call and action plus ek give the expected query. sn is the time-out in seconds.
    // basarisizOlur says whether a time-out fails the call or ends it with an empty result.
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("ek");
    QTest::addColumn<int>("sn");
    QTest::addColumn<bool>("basarisizOlur");
    // The account request carries no action parameter.
    QTest::newRow("hesap") << "hesap"
                           << ""
                           << "" << 30 << true;
    QTest::newRow("canliKategoriler") << "canliKategoriler"
                                      << "get_live_categories"
                                      << "" << 30 << true;
    QTest::newRow("canliKanallar") << "canliKanallar"
                                   << "get_live_streams"
                                   << "" << 60 << true;
    QTest::newRow("filmKategoriler") << "filmKategoriler"
                                     << "get_vod_categories"
                                     << "" << 30 << true;
    QTest::newRow("diziKategoriler") << "diziKategoriler"
                                     << "get_series_categories"
                                     << "" << 30 << true;
    QTest::newRow("filmler") << "filmler"
                             << "get_vod_streams"
                             << "" << 90 << true;
    QTest::newRow("diziler") << "diziler"
                             << "get_series"
                             << "" << 90 << true;
    // The newest-title calls use the same actions as the full lists but with shorter time-outs,
    // and they end empty instead of failing.
    QTest::newRow("sonFilmler") << "sonFilmler"
                                << "get_vod_streams"
                                << "" << 60 << false;
    QTest::newRow("sonDiziler") << "sonDiziler"
                                << "get_series"
                                << "" << 60 << false;
    QTest::newRow("filmBilgi") << "filmBilgi"
                               << "get_vod_info"
                               << "&vod_id=42" << 30 << true;
    QTest::newRow("diziBilgi") << "diziBilgi"
                               << "get_series_info"
                               << "&series_id=42" << 45 << true;
    // kisaEpg waits 10 s for its own answer; an empty answer leads on to the full table, which has
    // the tumEpg limit of 20 s.
    QTest::newRow("kisaEpg") << "kisaEpg"
                             << "get_short_epg"
                             << "&stream_id=42&limit=3" << 10 << false;
    QTest::newRow("tumEpg") << "tumEpg"
                            << "get_simple_data_table"
                            << "&stream_id=42" << 20 << false;
}

} // namespace

// Each test gets a fresh platform, HTTP layer and local server; clients are built directly,
// without the store.
class TstXtream : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;

    // Client for the local server with the credentials kul/par, which the expected query strings
    // use.
    Xtream istemci() const {
        return Xtream(tp->services, sunucu->adres(), QStringLiteral("kul"), QStringLiteral("par"));
    }

private slots:
    void init() {
        Dil::ornek().kur(QStringLiteral("tr"));
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->install();
        sunucu = std::make_unique<TestSunucu>();
    }
    // Requests still running (a failed time-out row) end first, while the clock and the server they use
    // are still there.
    void cleanup() {
        http.reset();
        sunucu.reset();
        tp.reset();
    }

    void taban_data() {
        QTest::addColumn<QString>("domain");
        QTest::newRow("without slash") << "http://h:8080";
        QTest::newRow("with slash") << "http://h:8080/";
    }
    void taban() {
        QFETCH(QString, domain);
        // Both forms of the domain give the same base, with exactly one trailing slash.
        QCOMPARE(Xtream(tp->services, domain, "u", "p").taban(), QStringLiteral("http://h:8080/"));
    }

    void istekSekli_data() { islemTablosu(); }
    void istekSekli() {
        QFETCH(QString, ad);
        QFETCH(QString, action);
        QFETCH(QString, ek);
        // Every action answers "[]", so each call can complete whatever it asks first.
        for (const char* a : {"", "get_live_categories", "get_live_streams", "get_vod_categories",
                              "get_series_categories", "get_vod_streams", "get_series", "get_vod_info",
                              "get_series_info", "get_short_epg", "get_simple_data_table"})
            sunucu->ayarla(a, "[]");
        const auto d = islem(istemci(), ad);
        QVERIFY(QTest::qWaitFor([&] { return d->bitti; }, 5000));
        QVERIFY(!d->hata);
        // The first request is the operation's own; every request, including any that follows it,
        // must carry the client's User-Agent.
        const auto istekler = sunucu->istekler();
        QVERIFY(!istekler.empty());
        // filmBilgi, for instance, expects
        // "/player_api.php?username=kul&password=par&action=get_vod_info&vod_id=42", and hesap
        // stops after the password.
        const QString beklenen = "/player_api.php?username=kul&password=par" +
                                 (action.isEmpty() ? QString() : "&action=" + action) + ek;
        QCOMPARE(QString::fromStdString(istekler.front().yol), beklenen);
        for (const auto& i : istekler)
            QCOMPARE(QString::fromStdString(i.userAgent), QStringLiteral("Corvalis.Mac.1.8.0"));
    }

    // An explicit username parameter replaces the client's own. The password stays and is
    // percent-encoded, so "p+=%" becomes p%2B%3D%25. The space in the action becomes %20, and the
    // order is username, password, action.
    void parametreKodlamasi() {
        const Xtream x(tp->services, QStringLiteral("http://h/"), QStringLiteral("a b&c"),
                       QStringLiteral("p+=%"));
        QCOMPARE(x._adres({{"action", "x y"}, {"username", "yeni"}}).toString(QUrl::FullyEncoded),
                 QStringLiteral("http://h/player_api.php?username=yeni&password=p%2B%3D%25&action=x%20y"));
    }

    void zamanAsimi_data() { islemTablosu(); }
    void zamanAsimi() {
        QFETCH(QString, ad);
        QFETCH(int, sn);
        QFETCH(bool, basarisizOlur);
        // All answers are held, so only the test clock can end the call.
        for (const char* a : {"", "get_live_categories", "get_live_streams", "get_vod_categories",
                              "get_series_categories", "get_vod_streams", "get_series", "get_vod_info",
                              "get_series_info", "get_short_epg", "get_simple_data_table"})
            sunucu->ayarla(a, Cevap{200, "[]", true});
        const auto d = islem(istemci(), ad);
        QVERIFY(sunucu->bekleIstek(1));
        // One millisecond short of the limit the call is still open, for example at 89999 ms for
        // the 90 s film list; the last millisecond then ends it.
        tp->clock.advance(sn * 1000 - 1);
        // Lets queued events run, so an early time-out would be seen.
        QTest::qWait(20);
        QVERIFY(!d->bitti);
        tp->clock.advance(1);
        if (ad == QLatin1String("kisaEpg")) {
            // The empty short guide is followed by the full table with its own 20 s.
            QVERIFY(sunucu->bekleIstek(2));
            QVERIFY(!d->bitti);
            tp->clock.advance(19999);
            QTest::qWait(20);
            QVERIFY(!d->bitti);
            tp->clock.advance(1);
        }
        QVERIFY(QTest::qWaitFor([&] { return d->bitti; }, 5000));
        // Failing rows report the time-out kind and text; the others end with an empty result
        // (adet 0).
        if (basarisizOlur) {
            QCOMPARE(d->tur, XtreamHatasi::Tur::ZamanAsimi);
            QCOMPARE(*d->hata, XtreamHatasi::zamanAsimiMetni());
        } else {
            QVERIFY(!d->hata);
            QCOMPARE(d->adet, 0);
        }
    }

    // Error statuses become "HTTP <code>", and a 200 body that is not JSON becomes the format
    // error; the newest-title and full-guide calls end empty instead.
    void durumKodu_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("hata");
        QTest::newRow("channels 401") << "canliKanallar"
                                      << "get_live_streams" << 401 << "HTTP 401";
        QTest::newRow("account 403") << "hesap"
                                     << "" << 403 << "HTTP 403";
        QTest::newRow("movie info 404") << "filmBilgi"
                                        << "get_vod_info" << 404 << "HTTP 404";
        QTest::newRow("series 500") << "diziler"
                                    << "get_series" << 500 << "HTTP 500";
        QTest::newRow("200 but not JSON") << "canliKategoriler"
                                          << "get_live_categories" << 200 << XtreamHatasi::bicimMetni();
        QTest::newRow("newest 500 is empty") << "sonFilmler"
                                             << "get_vod_streams" << 500 << "";
        QTest::newRow("newest not JSON is empty") << "sonDiziler"
                                                  << "get_series" << 200 << "";
        QTest::newRow("guide 500 is empty") << "tumEpg"
                                            << "get_simple_data_table" << 500 << "";
    }
    void durumKodu() {
        QFETCH(QString, ad);
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QString, hata);
        // Non-200 rows still send a valid "[]" body, so the status alone has to decide; the 200
        // row sends HTML.
        sunucu->ayarla(action.toStdString(), status == 200 ? "<html>" : "[]", status);
        const auto d = islem(istemci(), ad);
        QVERIFY(QTest::qWaitFor([&] { return d->bitti; }, 5000));
        if (hata.isEmpty()) {
            QVERIFY(!d->hata);
            QCOMPARE(d->adet, 0);
        } else {
            QCOMPARE(d->hata.value_or(QString()), hata);
        }
    }

    // The limit is checked against the announced length, before the body is read.
    void cokBuyukYanit_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("basarisizOlur");
        QTest::newRow("channels") << "canliKanallar"
                                  << "get_live_streams" << true;
        QTest::newRow("series info") << "diziBilgi"
                                     << "get_series_info" << true;
        QTest::newRow("newest movies are empty") << "sonFilmler"
                                                 << "get_vod_streams" << false;
    }
    void cokBuyukYanit() {
        QFETCH(QString, ad);
        QFETCH(QString, action);
        QFETCH(bool, basarisizOlur);
        // The body is just "[", but the announced length is one byte over the limit, so only that
        // length can cause the failure.
        Cevap cevap;
        cevap.govde = "[";
        cevap.ilan = Xtream::yanitSiniri + 1;
        sunucu->ayarla(action.toStdString(), cevap);
        const auto d = islem(istemci(), ad);
        QVERIFY(QTest::qWaitFor([&] { return d->bitti; }, 5000));
        if (basarisizOlur) {
            QCOMPARE(d->tur, XtreamHatasi::Tur::Boyut);
            QCOMPARE(d->hata.value_or(QString()), XtreamHatasi::boyutMetni());
            // The error text also has an English table entry.
            QCOMPARE(Dil::ornek().tablo(XtreamHatasi::boyutMetni(), QStringLiteral("en")),
                     QStringLiteral("answer too large"));
        } else {
            QVERIFY(!d->hata);
            QCOMPARE(d->adet, 0);
        }
    }

    // Lists are parsed while they arrive: a connection that drops after several parts were read fails the
    // request with the transport's error (the newest titles are empty), never with a part of the list.
    void kopanBaglanti_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("basarisizOlur");
        QTest::newRow("channels") << "canliKanallar"
                                  << "get_live_streams" << true;
        QTest::newRow("movies") << "filmler"
                                << "get_vod_streams" << true;
        QTest::newRow("series") << "diziler"
                                << "get_series" << true;
        QTest::newRow("newest movies") << "sonFilmler"
                                       << "get_vod_streams" << false;
    }
    void kopanBaglanti() {
        QFETCH(QString, ad);
        QFETCH(QString, action);
        QFETCH(bool, basarisizOlur);
        // Series entries are keyed series_id, all others stream_id.
        const bool dizi = action == QLatin1String("get_series");
        Cevap cevap;
        cevap.govde = "[";
        // 50000 entries, checked below to exceed three parse parts.
        for (int i = 0; i < 50000; ++i)
            cevap.govde += (i ? ",{\"" : "{\"") + std::string(dizi ? "series_id" : "stream_id") +
                           "\":" + std::to_string(i) + ",\"name\":\"Başlık " + std::to_string(i) +
                           "\",\"added\":\"1700000000\",\"category_id\":\"3\"}";
        QVERIFY(cevap.govde.size() > size_t(3 * cozum::kBolumBoyu));
        // The announced length is twice the real body, so N bytes are sent against 2N announced
        // and the connection ends after several parts were parsed.
        cevap.ilan = (long long)cevap.govde.size() * 2;
        sunucu->ayarla(action.toStdString(), cevap);
        const auto d = islem(istemci(), ad);
        QVERIFY(QTest::qWaitFor([&] { return d->bitti; }, 20000));
        if (basarisizOlur) {
            QCOMPARE(d->tur, XtreamHatasi::Tur::Ag);
            QCOMPARE(d->hata.value_or(QString()), XtreamHatasi::agMetni(NetworkFailure::Dropped));
            // adet stays -1, so no partial list was handed back.
            QCOMPARE(d->adet, -1);
        } else {
            QVERIFY(!d->hata);
            QCOMPARE(d->adet, 0);
        }
    }

    // A task left waiting must fail the test that waits for it, not pass it with an empty outcome.
    void calistirBitmeyeniBildirir() {
        // The answer is held and the wait is 50 ms, so calistir returns with the task still
        // pending.
        sunucu->ayarla("get_live_streams", Cevap{200, "[]", true});
        // The expected failure comes from inside calistir; Continue lets the check below still
        // run.
        QEXPECT_FAIL("", "the helper reports the unfinished task", Continue);
        const auto s = calistir(istemci().canliKanallar(), 50);
        QVERIFY(!s.bitti);
    }

    void agHatasi() {
        // Nothing listens on port 1 of the loopback address, so the connection is refused.
        const Xtream x(tp->services, QStringLiteral("http://127.0.0.1:1"), QStringLiteral("u"),
                       QStringLiteral("p"));
        const auto d = islem(x, QStringLiteral("canliKanallar"));
        QVERIFY(QTest::qWaitFor([&] { return d->bitti; }, 5000));
        QCOMPARE(d->tur, XtreamHatasi::Tur::Ag);
        // A refused connection on a real socket, told in our own (translatable) words.
        QCOMPARE(d->hata.value_or(QString()), QStringLiteral("bağlantı reddedildi"));
    }

    void kanallarUctanUca() {
        // One id is a number and one a string; one name has surrounding spaces, and the second
        // entry is a radio stream.
        sunucu->ayarla("get_live_streams", R"([{"stream_id":1,"name":" A ","stream_type":"live"},
            {"stream_id":"2","name":"R","stream_type":"radio_streams"}])");
        const auto s = calistir(istemci().canliKanallar());
        QVERIFY(s.deger);
        QCOMPARE(s.deger->size(), 2);
        // Names are trimmed, and the radio flag follows stream_type.
        QCOMPARE(s.deger->at(0).ad, QStringLiteral("A"));
        QVERIFY(s.deger->at(1).radyo);
    }

    void buyukCevapParcaParca() {
        // Several megabytes arrive in many pieces; they are joined before parsing.
        std::string json = "[";
        // 20000 entries with a 100-character filler each, several megabytes in all.
        for (int i = 0; i < 20000; ++i)
            json += (i ? "," : "") + std::string("{\"stream_id\":") + std::to_string(i) +
                    ",\"name\":\"Kanal " + std::to_string(i) + " " + std::string(100, 'x') + "\"}";
        json += "]";
        sunucu->ayarla("get_live_streams", json);
        const auto s = calistir(istemci().canliKanallar());
        QVERIFY(s.deger);
        QCOMPARE(s.deger->size(), 20000);
        QCOMPARE(s.deger->last().sid, QStringLiteral("19999"));
        QVERIFY(s.deger->at(12345).ad.startsWith(QLatin1String("Kanal 12345 x")));
    }

    void kisaEpgYedegi() {
        const qint64 simdi = tp->clock.now().toSecsSinceEpoch();
        // Builds one guide entry with a base64 title and start/stop times given as string offsets
        // from now.
        const auto program = [&](const char* ad, qint64 bas, qint64 son) {
            return QStringLiteral(R"({"title":"%1","start_timestamp":"%2","stop_timestamp":"%3"})")
                .arg(QString::fromLatin1(QByteArray(ad).toBase64()))
                .arg(simdi + bas)
                .arg(simdi + son);
        };
        // An empty short guide makes the client fall back to the full table.
        sunucu->ayarla("get_short_epg", R"({"epg_listings":[]})");
        // Entries are out of order and one has already ended. B runs 0–30 min, C 30–120 min, D
        // 120–150 min and E 150–165 min, while Bitti ended an hour ago.
        const QString tablo =
            QStringLiteral(R"({"epg_listings":[%1,%2,%3,%4,%5]})")
                .arg(program("D", 7200, 9000), program("Bitti", -7200, -3600), program("B", 0, 1800),
                     program("E", 9000, 9900), program("C", 1800, 7200));
        sunucu->ayarla("get_simple_data_table", tablo.toStdString());
        const auto s = calistir(istemci().kisaEpg(QStringLiteral("9")));
        QVERIFY(s.deger);
        QStringList adlar;
        for (const Program& p : *s.deger)
            adlar << p.ad;
        // The ended entry is dropped, the rest are sorted by start and cut to three, so E, the
        // fourth, is left out.
        QCOMPARE(adlar, (QStringList{"B", "C", "D"}));
        QCOMPARE(sunucu->sayi("get_simple_data_table"), 1);

        // A short guide with entries is taken as delivered, ended or not.
        sunucu->temizle();
        // A short guide whose only entry ended an hour ago.
        sunucu->ayarla(
            "get_short_epg",
            QStringLiteral(R"({"epg_listings":[%1]})").arg(program("Eski", -7200, -3600)).toStdString());
        const auto t = calistir(istemci().kisaEpg(QStringLiteral("9")));
        QCOMPARE(t.deger->size(), 1);
        // No fallback request was made.
        QCOMPARE(sunucu->sayi("get_simple_data_table"), 0);
    }

    void tumEpgSiralar() {
        // Timestamps are numbers here and the entries come in reverse order.
        sunucu->ayarla("get_simple_data_table",
                       R"({"epg_listings":[{"title":"B","start_timestamp":200,"stop_timestamp":300},
                           {"title":"A","start_timestamp":100,"stop_timestamp":200}]})");
        const auto s = calistir(istemci().tumEpg(QStringLiteral("9")));
        QCOMPARE(s.deger->size(), 2);
        // Sorted by start time: A (100) comes before B (200).
        QCOMPARE(s.deger->at(0).ad, QStringLiteral("A"));
    }

    // Characters that would break the path ('/', space, '?', '#', '%') are percent-encoded. The
    // others, including '@', '+', '&', '=' and non-ASCII letters, are left as they are.
    void adresler_data() {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QString>("yol");
        QTest::newRow("plain") << "ali"
                               << "s3cret"
                               << "ali/s3cret";
        QTest::newRow("awkward") << "a/b c"
                                 << "p?#%x"
                                 << "a%2Fb%20c/p%3F%23%25x";
        QTest::newRow("others untouched") << "ali@ev+1"
                                          << "ş&=ü"
                                          << "ali@ev+1/ş&=ü";
    }
    void adresler() {
        QFETCH(QString, kullanici);
        QFETCH(QString, parola);
        QFETCH(QString, yol);
        const Xtream x(tp->services, QStringLiteral("http://h:80"), kullanici, parola);
        Kanal k;
        k.sid = QStringLiteral("7");
        // Live streams default to .ts, and films and episodes default to .mp4 when the extension
        // is empty.
        QCOMPARE(x.yayinAdresi(k), "http://h:80/live/" + yol + "/7.ts");
        QCOMPARE(x.yayinAdresi(k, QStringLiteral("m3u8")), "http://h:80/live/" + yol + "/7.m3u8");
        QCOMPARE(x.filmAdresi(QStringLiteral("5"), QString()), "http://h:80/movie/" + yol + "/5.mp4");
        QCOMPARE(x.filmAdresi(QStringLiteral("5"), QStringLiteral("mkv")),
                 "http://h:80/movie/" + yol + "/5.mkv");
        QCOMPARE(x.bolumAdresi(QStringLiteral("6"), QString()), "http://h:80/series/" + yol + "/6.mp4");
        // The address survives a round trip through QUrl with the credentials intact.
        const QUrl url(x.yayinAdresi(k));
        // The path "/live/user/pass/7.ts" splits into "", "live", user, pass, "7.ts", so mid(2, 2)
        // takes the two credentials.
        const QStringList parcalar = url.path(QUrl::FullyEncoded).split('/').mid(2, 2);
        QCOMPARE(parcalar.size(), 2);
        QCOMPARE(QUrl::fromPercentEncoding(parcalar[0].toUtf8()), kullanici);
        QCOMPARE(QUrl::fromPercentEncoding(parcalar[1].toUtf8()), parola);
    }
};

QTEST_GUILESS_MAIN(TstXtream)
#include "tst_xtream.moc"
