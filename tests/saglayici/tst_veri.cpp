// The catalogue store: loading, keeping the old store on failure, the adult rule, lookups, expiry text and
// the shared full catalogues.

#include "ayar.h"
#include "dil.h"
#include "http.h"
#include "testplatform.h"
#include "testsunucu.h"
#include "veri.h"

#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {

// Five live categories for the store tests. The adult-rule tests hide 3 and 5 when adult content
// is off. Category 4 has no channel at all, so it drops out of both the TV and the radio category
// lists.
const char* kKategoriler = R"([{"category_id":"1","category_name":"Haber"},
    {"category_id":"2","category_name":"Radyo"},{"category_id":"3","category_name":"XXX Filmler"},
    {"category_id":"4","category_name":"Boş"},{"category_id":"5","category_name":"Yetişkin +18 Radyo"}])";
// Six entries in server order. Two are radio ("20" and "50"). "10" appears twice under different
// names, so duplicates and first-match lookup can be checked. "30" sits in adult category 3.
const char* kKanallar = R"([{"stream_id":"10","name":"Haber 1","category_id":"1","stream_type":"live"},
    {"stream_id":"20","name":"Radyo 1","category_id":"2","stream_type":"radio_streams"},
    {"stream_id":"30","name":"Gece","category_id":"3","stream_type":"live"},
    {"stream_id":"11","name":"Haber 2","category_id":"1","stream_type":"live"},
    {"stream_id":"10","name":"Kopya","category_id":"1","stream_type":"live"},
    {"stream_id":"50","name":"Gece Radyo","category_id":"5","stream_type":"radio_streams"}])";

// Builds a JSON array of n titles keyed by idAnahtari, with ids 0..n-1 and both dates set to
// 1000+i; for n = 2 it gives ids 0 and 1 dated 1000 and 1001.
std::string afisler(int n, const char* idAnahtari) {
    std::string s = "[";
    // The comma goes before every entry but the first, so n = 0 gives "[]".
    for (int i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + "{\"" + idAnahtari + "\":" + std::to_string(i) + ",\"name\":\"T" +
             std::to_string(i) + "\",\"added\":" + std::to_string(1000 + i) +
             ",\"last_modified\":" + std::to_string(1000 + i) + "}";
    return s + "]";
}

// Ids are returned in list order, so comparisons check order and duplicates as well as membership.
QStringList kimlikler(const QList<Kanal>& l) {
    QStringList out;
    for (const Kanal& k : l)
        out << k.sid;
    return out;
}
QStringList kimlikler(const QList<Kategori>& l) {
    QStringList out;
    for (const Kategori& k : l)
        out << k.id;
    return out;
}

} // namespace

// Every test starts from a reset store and a fresh local server with the default answers, so loads
// do not leak between tests; Ayar is not reset in init, which is why yetiskinKuraliAyardan puts
// back the setting it found.
class TstVeri : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    // Built on the test platform's clock, so it has to be released before tp.
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;

    // Account record pointing at the local server; the store tests load it as the current account.
    QVariantMap hesapKaydi() const {
        return {{"domain", sunucu->adres()}, {"username", "kul"}, {"password", "par"}};
    }
    // The empty action is the account request. Its default answer has a null exp_date, so bitis()
    // stays empty unless a test passes its own answer.
    void
    varsayilanCevaplar(const std::string& hesap = R"({"user_info":{"username":"kul","exp_date":null}})") {
        sunucu->ayarla("get_live_categories", kKategoriler);
        sunucu->ayarla("get_live_streams", kKanallar);
        sunucu->ayarla("", hesap);
        sunucu->ayarla("get_vod_streams", afisler(25, "stream_id"));
        sunucu->ayarla("get_series", afisler(3, "series_id"));
        sunucu->ayarla("get_vod_categories", R"([{"category_id":"7","category_name":"Aksiyon"}])");
        sunucu->ayarla("get_series_categories", R"([{"category_id":"8","category_name":"Dram"}])");
    }
    // Starts a load for the default account and waits for it to finish, returning its outcome.
    Sonuc<Bos> yukle() { return calistir(Veri::ornek().yukle(hesapKaydi())); }

private slots:
    // Turkish is installed so error and expiry texts compare against the Turkish strings below;
    // the HTTP layer runs on tp->clock, so time-outs follow the test clock.
    void init() {
        Dil::ornek().kur(QStringLiteral("tr"));
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->install();
        Veri::ornek()._sifirla();
        sunucu = std::make_unique<TestSunucu>();
        varsayilanCevaplar();
    }
    // The shared store is reset so no client or catalogue from this test reaches the next one.
    void cleanup() {
        Veri::ornek()._sifirla();
        // Requests still running end first, while the clock and the server they use are still there.
        http.reset();
        sunucu.reset();
        tp.reset();
    }

    void yukleme() {
        // Each answer is held (the true field) until serbestBirak, so the load cannot finish while
        // the requests are being counted.
        for (const char* a : {"get_live_categories", "get_live_streams", "", "get_vod_streams", "get_series"})
            sunucu->ayarla(a, Cevap{200,
                                    a == std::string("get_live_categories") ? kKategoriler
                                    : a == std::string("get_live_streams")  ? kKanallar
                                    : a == std::string("")           ? R"({"user_info":{"username":"kul"}})"
                                    : a == std::string("get_series") ? afisler(3, "series_id")
                                                                     : afisler(25, "stream_id"),
                                    true});
        auto s = baslat(Veri::ornek().yukle(hesapKaydi()));
        QVERIFY(sunucu->bekleIstek(5)); // all five are out before any answer came back
        QVERIFY(!s->bitti);
        sunucu->serbestBirak();
        QVERIFY(QTest::qWaitFor([&] { return s->bitti; }, 10000));
        QVERIFY(!s->hata);

        const Veri& v = Veri::ornek();
        QVERIFY(v.xtream());
        // The client base is the server address with a trailing slash added.
        QCOMPARE(v.xtream()->taban(), sunucu->adres() + "/");
        QCOMPARE(kimlikler(v.kategoriler()), (QStringList{"1", "2", "3", "4", "5"}));
        // Live channels keep server order and the duplicate "10"; the radio entries go to radyolar
        // instead.
        QCOMPARE(kimlikler(v.kanallar()), (QStringList{"10", "30", "11", "10"}));
        QCOMPARE(kimlikler(v.radyolar()), (QStringList{"20", "50"}));
        QCOMPARE(v.hesap().value("username").toString(), QStringLiteral("kul"));
        // Of 25 titles dated 1000..1024 only 20 are kept, newest first, so the first one is dated
        // 1024.
        QCOMPARE(v.filmler().size(), 20);
        QCOMPARE(v.filmler().first().eklenme, 1024);
        QCOMPARE(v.diziler().size(), 3);
        QVERIFY(v.diziler().first().dizi);
    }

    void basarisizYuklemeEskiyiKorur_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("hata");
        // Each row fails one start-up request in a different way: a server error, a refused
        // status, or a 200 body that is not JSON.
        QTest::newRow("categories 500") << "get_live_categories" << 500 << "HTTP 500";
        QTest::newRow("channels 401") << "get_live_streams" << 401 << "HTTP 401";
        QTest::newRow("channels not JSON") << "get_live_streams" << 200 << XtreamHatasi::bicimMetni();
    }
    void basarisizYuklemeEskiyiKorur() {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QString, hata);
        // A first, successful load fills the store; the failing second load must leave it as it
        // was.
        QVERIFY(!yukle().hata);
        const auto eskiXtream = Veri::ornek().xtream();

        // Only the 200 row gets a body, "{oops", which cannot parse; the other rows fail on their
        // status alone.
        sunucu->ayarla(action.toStdString(), status == 200 ? "{oops" : "", status);
        // A different username in the account answer would show up in hesap() if the failed load
        // were committed.
        sunucu->ayarla("", R"({"user_info":{"username":"baska"}})");
        // The failure is reported only after the slowest of the five has finished.
        sunucu->ayarla("get_series", Cevap{200, "[]", true});
        // Clears the request count so bekleIstek(5) waits for the second load's own requests.
        sunucu->temizle();
        // The new domain ends in a slash and the username is new; neither may reach the kept
        // client.
        auto s = baslat(Veri::ornek().yukle(
            {{"domain", sunucu->adres() + "/"}, {"username", "yeni"}, {"password", "par"}}));
        QVERIFY(sunucu->bekleIstek(5));
        // Even after the failing answer has had time to arrive, the load stays open while
        // get_series is held.
        QTest::qWait(50);
        QVERIFY(!s->bitti);
        sunucu->serbestBirak();
        QVERIFY(QTest::qWaitFor([&] { return s->bitti; }, 10000));
        QCOMPARE(s->hata.value_or(QString()), hata);

        const Veri& v = Veri::ornek();
        // The client is the same object as before, not just an equal one.
        QCOMPARE(v.xtream(), eskiXtream);
        QCOMPARE(v.xtream()->kullanici(), QStringLiteral("kul"));
        QCOMPARE(v.hesap().value("username").toString(), QStringLiteral("kul"));
        QCOMPARE(v.kanallar().size(), 4);
        QCOMPARE(v.filmler().size(), 20);
    }

    // Neither a 500 on the account request nor a failed film list fails the load; only the parts
    // they feed stay empty.
    void hesapHatasiYuklemeyiDurdurmaz() {
        sunucu->ayarla("", "", 500);
        sunucu->ayarla("get_vod_streams", "", 500);
        QVERIFY(!yukle().hata);
        QVERIFY(Veri::ornek().hesap().isEmpty());
        QVERIFY(Veri::ornek().filmler().isEmpty());
        QCOMPARE(Veri::ornek().bitis(), QString());
        QCOMPARE(Veri::ornek().kanallar().size(), 4);
    }

    // The account answer decides at start-up as well: one that does not accept the account (or a refused
    // account request) fails the load as a refused account, and the store keeps what it had.
    void reddedilenHesap_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("govde");
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("auth 0") << 200 << R"({"user_info":{"auth":0}})" << true;
        QTest::newRow("auth null") << 200 << R"({"user_info":{"auth":null}})" << true;
        QTest::newRow("answer {}") << 200 << "{}" << true;
        QTest::newRow("account 401") << 401 << "" << true;
        QTest::newRow("account 403") << 403 << "" << true;
        QTest::newRow("auth 1") << 200 << R"({"user_info":{"auth":1}})" << false;
        QTest::newRow("auth \"1\"") << 200 << R"({"user_info":{"auth":"1"}})" << false;
        // A 500 on the account request is not a refusal, unlike 401 and 403, so the load goes on.
        QTest::newRow("account 500: load goes on") << 500 << "" << false;
    }
    void reddedilenHesap() {
        QFETCH(int, status);
        QFETCH(QString, govde);
        QFETCH(bool, reddedildi);
        sunucu->ayarla("", govde.toStdString(), status);
        // Stays empty until the coroutine below ends; true means the load failed as a refused
        // account.
        std::optional<bool> ret;
        // This coroutine is called at once. It awaits the load and records false on success, or
        // the caught error's reddedildi() flag.
        auto is = [](QCoro::Task<> yukleme, std::optional<bool>* ret) -> QCoro::Task<> {
            try {
                co_await std::move(yukleme);
                *ret = false;
            } catch (const XtreamHatasi& e) {
                *ret = e.reddedildi();
            }
        }(Veri::ornek().yukle(hesapKaydi()), &ret);
        QVERIFY(QTest::qWaitFor([&] { return ret.has_value(); }, 10000));
        QCOMPARE(*ret, reddedildi);
        // The store was empty after init, so a refused load leaves no client and no channels.
        QCOMPARE(bool(Veri::ornek().xtream()), !reddedildi);
        QCOMPARE(Veri::ornek().kanallar().size(), reddedildi ? 0 : 4);
    }

    // An account change while the old account's load still runs: the old load is dropped whichever of the
    // two finishes last, and the new account's client and catalogue stay.
    void eskiYuklemeDusurulur_data() {
        QTest::addColumn<bool>("eskiSonBiter");
        QTest::newRow("old load finishes last") << true;
        QTest::newRow("old load finishes first") << false;
    }
    void eskiYuklemeDusurulur() {
        QFETCH(bool, eskiSonBiter);
        // All seven catalogue actions, including the film and series category requests.
        const char* eylemler[] = {"get_live_categories",  "get_live_streams", "",
                                  "get_vod_streams",      "get_series",       "get_vod_categories",
                                  "get_series_categories"};
        // A second server answers for the old account. Its channel list holds only "99", so any
        // trace of the old load would show in the final check.
        TestSunucu eski;
        for (const char* a : eylemler)
            eski.ayarla(a, Cevap{200,
                                 a == std::string("get_live_streams")
                                     ? R"([{"stream_id":"99","name":"Eski","category_id":"1"}])"
                                 : a == std::string("") ? R"({"user_info":{"auth":1}})"
                                                        : "[]",
                                 true});
        // The old load is started without waiting, and all of its answers are held.
        auto eskiIs =
            baslat(Veri::ornek().yukle({{"domain", eski.adres()}, {"username", "eski"}, {"password", "p"}}));
        // The load is under way (at most six requests run at once per server; the others wait their turn).
        QVERIFY(eski.bekleIstek(5));
        // When the old load is to finish first, the new server's answers are held too, so the new
        // load is still open while the old one ends.
        if (!eskiSonBiter)
            for (const char* a : eylemler) {
                std::string govde = a == std::string("get_live_categories") ? kKategoriler
                                    : a == std::string("get_live_streams")  ? kKanallar
                                    : a == std::string("")                  ? R"({"user_info":{"auth":1}})"
                                                                            : "[]";
                sunucu->ayarla(a, Cevap{200, govde, true});
            }
        auto yeniIs = baslat(Veri::ornek().yukle(hesapKaydi()));
        // Here the new server answers at once with its defaults from init, so the new load
        // completes before the old one is released.
        if (eskiSonBiter) {
            QVERIFY(QTest::qWaitFor([&] { return yeniIs->bitti; }, 10000));
            eski.serbestBirak();
            QVERIFY(QTest::qWaitFor([&] { return eskiIs->bitti; }, 10000));
        } else {
            QVERIFY(sunucu->bekleIstek(5));
            eski.serbestBirak();
            QVERIFY(QTest::qWaitFor([&] { return eskiIs->bitti; }, 10000));
            // The old load ended without committing and the new one has not committed yet, so
            // there is no client at this point.
            QVERIFY(!Veri::ornek().xtream());
            sunucu->serbestBirak();
            QVERIFY(QTest::qWaitFor([&] { return yeniIs->bitti; }, 10000));
        }
        // In both orders the old load ends with an error and the store holds the new account.
        QVERIFY(eskiIs->hata);
        QVERIFY(!yeniIs->hata);
        const Veri& v = Veri::ornek();
        QCOMPARE(v.xtream()->kullanici(), QStringLiteral("kul"));
        // The channels come from the default answers, not "99" from the old server.
        QCOMPARE(kimlikler(v.kanallar()), (QStringList{"10", "30", "11", "10"}));
    }

    // The full catalogues belong to the account they were loaded for.
    void yeniHesapKatalogunuYenidenYukler() {
        QVERIFY(!yukle().hata);
        // The first account's film catalogue has all 25 titles.
        QCOMPARE(calistir(Veri::ornek().filmListesi()).deger->afisler.size(), 25);
        // The other server's film list has 2 titles, so a reused catalogue would still show 25.
        TestSunucu baska;
        baska.ayarla("get_live_categories", kKategoriler);
        baska.ayarla("get_live_streams", kKanallar);
        baska.ayarla("", R"({"user_info":{"auth":1}})");
        baska.ayarla("get_vod_streams", afisler(2, "stream_id"));
        baska.ayarla("get_vod_categories", "[]");
        QVERIFY(
            !calistir(Veri::ornek().yukle({{"domain", baska.adres()}, {"username", "b"}, {"password", "p"}}))
                 .hata);
        const auto liste = calistir(Veri::ornek().filmListesi());
        QVERIFY(liste.deger);
        QCOMPARE(liste.deger->afisler.size(), 2);
    }

    void yetiskinKurali() {
        QVERIFY(!yukle().hata);
        Veri& v = Veri::ornek();
        // With adult content off, categories 3 and 5 and channel 30 are hidden.
        Ayar::ornek().setYetiskin(false);

        QCOMPARE(kimlikler(v.tvKategoriler()), QStringList{"1"}); // "Boş" has no channel, "Radyo" only radio
        QCOMPARE(kimlikler(v.radyoKategoriler()), QStringList{"2"});
        // Channel 30 from adult category 3 is dropped; radio 50 was never in this list.
        QCOMPARE(kimlikler(v.gorunurKanallar()), (QStringList{"10", "11", "10"}));
        // suz keeps the empty category 4 and the radio category 2, and drops only 3 and 5.
        QCOMPARE(kimlikler(v.suz(v.kategoriler())), (QStringList{"1", "2", "4"}));

        Ayar::ornek().setYetiskin(true);
        // With the setting on, category 3 joins the TV list and 5 joins the radio list.
        QCOMPARE(kimlikler(v.tvKategoriler()), (QStringList{"1", "3"}));
        QCOMPARE(kimlikler(v.radyoKategoriler()), (QStringList{"2", "5"}));
        QCOMPARE(v.gorunurKanallar().constData(), v.kanallar().constData()); // shared, not copied
        QCOMPARE(v.suz(v.kategoriler()).size(), 5);

        // yetiskinKanal reports the channel's own category, whatever the setting.
        for (bool izin : {false, true}) {
            Ayar::ornek().setYetiskin(izin);
            QVERIFY(v.yetiskinKanal(*v.kanal("30")));
            QVERIFY(!v.yetiskinKanal(*v.kanal("10")));
        }
        // A channel whose category is not in the store is not taken as adult.
        Kanal kategorisiz;
        kategorisiz.kategoriId = QStringLiteral("99");
        QVERIFY(!v.yetiskinKanal(kategorisiz));
    }

    void yetiskinKuraliAyardan() {
        QVERIFY(!yukle().hata);
        // Ayar is shared across tests and not reset in init, so the setting is put back at the
        // end.
        const bool onceki = Ayar::ornek().yetiskin();
        Ayar::ornek().setYetiskin(false);
        QCOMPARE(kimlikler(Veri::ornek().tvKategoriler()), QStringList{"1"});
        Ayar::ornek().setYetiskin(true);
        QCOMPARE(kimlikler(Veri::ornek().tvKategoriler()), (QStringList{"1", "3"}));
        Ayar::ornek().setYetiskin(onceki);
    }

    // With no adult category in the store, the visible list is the full list itself, whatever the
    // current setting.
    void yetiskinYokkenKopyaYok() {
        sunucu->ayarla("get_live_categories", R"([{"category_id":"1","category_name":"Haber"}])");
        QVERIFY(!yukle().hata);
        QCOMPARE(Veri::ornek().gorunurKanallar().constData(), Veri::ornek().kanallar().constData());
    }

    void gorunurKanallarPaylasilir() {
        // Asked again under the same rule, the hidden-adult list is the one made before, not a new copy; a
        // change of the rule gives the list of the new rule.
        QVERIFY(!yukle().hata);
        Veri& v = Veri::ornek();
        Ayar::ornek().setYetiskin(false);
        const QList<Kanal> ilk = v.gorunurKanallar();
        QCOMPARE(v.gorunurKanallar().constData(), ilk.constData());
        QCOMPARE(kimlikler(ilk), (QStringList{"10", "11", "10"}));
        Ayar::ornek().setYetiskin(true);
        // Under the allowing rule nothing is hidden.
        QCOMPARE(v.gorunurKanallar().size(), v.kanallar().size());
        // Switching back gives the hidden-adult list again.
        Ayar::ornek().setYetiskin(false);
        QCOMPARE(kimlikler(v.gorunurKanallar()), (QStringList{"10", "11", "10"}));
    }

    void kanalArama() {
        QVERIFY(!yukle().hata);
        const Veri& v = Veri::ornek();
        QCOMPARE(v.kanal("10")->ad, QStringLiteral("Haber 1")); // the first of two entries with that sid
        QCOMPARE(v.kanal("11")->ad, QStringLiteral("Haber 2"));
        QVERIFY(!v.kanal("20")); // radio stations are not searched
        QVERIFY(!v.kanal("404"));
    }

    void bitis_data() {
        QTest::addColumn<QString>("expDate"); // JSON text of "exp_date", or "" for absent
        QTest::addColumn<qint64>("farkSn");   // expiry relative to now; ignored when the value is literal
        QTest::addColumn<QString>("ikinciSatir");
        // 36 h ahead counts as 1 whole day, while both 12 h ahead and 12 h past count as 0 days;
        // only 2 days past reads as expired.
        QTest::newRow("36 h ahead") << "%" << qint64(36 * 3600) << "1 gün kaldı";
        QTest::newRow("12 h ahead") << "%" << qint64(12 * 3600) << "0 gün kaldı";
        QTest::newRow("12 h ago") << "%" << qint64(-12 * 3600) << "0 gün kaldı";
        QTest::newRow("2 days ago") << "%" << qint64(-48 * 3600) << "süresi doldu";
        // The timestamp may also come as a JSON string.
        QTest::newRow("as string") << "\"%\"" << qint64(36 * 3600) << "1 gün kaldı";
        // A null value, a missing field and non-numeric text all give no expiry text.
        QTest::newRow("null") << "null" << qint64(0) << "";
        QTest::newRow("absent") << "" << qint64(0) << "";
        QTest::newRow("text") << "\"yakında\"" << qint64(0) << "";
    }
    void bitis() {
        QFETCH(QString, expDate);
        QFETCH(qint64, farkSn);
        QFETCH(QString, ikinciSatir);
        // The expiry is placed relative to the test clock, so the day count does not depend on
        // when the test runs.
        const QDateTime son = tp->clock.now().addSecs(farkSn);
        QString deger = expDate;
        // Each "%" becomes the epoch seconds, so "\"%\"" turns into a quoted number.
        deger.replace(QLatin1Char('%'), QString::number(son.toSecsSinceEpoch()));
        // The absent row uses an answer with no exp_date field at all.
        varsayilanCevaplar(deger.isEmpty() ? R"({"user_info":{"auth":1}})"
                                           : ("{\"user_info\":{\"exp_date\":" + deger + "}}").toStdString());
        QVERIFY(!yukle().hata);
        if (ikinciSatir.isEmpty()) {
            QCOMPARE(Veri::ornek().bitis(), QString());
            return;
        }
        // For 36 h ahead this reads "Bitiş: " with the expiry date, then a line break and "1 gün
        // kaldı".
        QCOMPARE(Veri::ornek().bitis(),
                 QStringLiteral("Bitiş: %1\n%2").arg(son.toString("dd/MM/yyyy"), ikinciSatir));
    }

    void katalogPaylasilir_data() {
        QTest::addColumn<bool>("dizi");
        QTest::newRow("movies") << false;
        QTest::newRow("series") << true;
    }
    void katalogPaylasilir() {
        QFETCH(bool, dizi);
        QVERIFY(!yukle().hata);
        const std::string kategoriEylemi = dizi ? "get_series_categories" : "get_vod_categories";
        const std::string afisEylemi = dizi ? "get_series" : "get_vod_streams";
        // Clears the counts, so only the requests made by the catalogue calls below are counted.
        sunucu->temizle();
        Veri& v = Veri::ornek();
        auto liste = [&] { return dizi ? v.diziListesi() : v.filmListesi(); };
        // Two calls are started together, before either has an answer.
        auto a = baslat(liste());
        auto b = baslat(liste());
        QVERIFY(QTest::qWaitFor([&] { return a->bitti && b->bitti; }, 10000));
        QVERIFY(a->deger && b->deger);
        QCOMPARE(a->deger->afisler.size(), dizi ? 3 : 25);
        QCOMPARE(b->deger->kategoriler.size(), 1);
        // Both callers were served by a single category request and a single list request.
        QCOMPARE(sunucu->sayi(kategoriEylemi), 1);
        QCOMPARE(sunucu->sayi(afisEylemi), 1);

        // A third call after both finished needs no new request, so the total stays 2.
        const auto c = calistir(liste());
        QCOMPARE(c.deger->afisler.size(), a->deger->afisler.size());
        QCOMPARE(sunucu->toplam(), 2); // kept for the rest of the run
    }

    void katalogHatasiUnutulur() {
        QVERIFY(!yukle().hata);
        // Now the film list fails, while the category request still answers.
        sunucu->ayarla("get_vod_streams", "", 503);
        sunucu->temizle();
        auto a = baslat(Veri::ornek().filmListesi());
        auto b = baslat(Veri::ornek().filmListesi());
        QVERIFY(QTest::qWaitFor([&] { return a->bitti && b->bitti; }, 10000));
        // Both concurrent callers see the same failure, which comes from one request.
        QCOMPARE(a->hata.value_or(QString()), QStringLiteral("HTTP 503"));
        QCOMPARE(b->hata.value_or(QString()), QStringLiteral("HTTP 503"));
        QCOMPARE(sunucu->sayi("get_vod_streams"), 1);

        // The failure is not kept: the next call asks the server again and gets the new answer.
        sunucu->ayarla("get_vod_streams", afisler(4, "stream_id"));
        const auto c = calistir(Veri::ornek().filmListesi());
        QVERIFY(c.deger);
        QCOMPARE(c.deger->afisler.size(), 4);
        QCOMPARE(sunucu->sayi("get_vod_streams"), 2);
    }

    // Straight after init nothing has been loaded, so the catalogue call fails with the account
    // error kind.
    void hesapsizKatalogBasarisiz() {
        const auto s = calistir(Veri::ornek().filmListesi());
        QCOMPARE(s.tur, XtreamHatasi::Tur::Hesap);
    }
};

QTEST_GUILESS_MAIN(TstVeri)
#include "tst_veri.moc"
