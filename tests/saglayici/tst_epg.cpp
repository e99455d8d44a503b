// The programme guide: provider first, operator service as fallback, the full-guide cache; the operator
// client's guide request, base addresses and device identity.

#include "epg.h"
#include "http.h"
#include "panel.h"
#include "testplatform.h"
#include "testsunucu.h"
#include "veri.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {

// Builds a test channel whose name and guide id are derived from the sid, e.g. "7" gives ad "Kanal
// 7" and epgId "epg.7", which kisaOperatoreDuser expects to see echoed in the operator form.
Kanal kanal(const QString& sid) {
    Kanal k;
    k.sid = sid;
    k.ad = "Kanal " + sid;
    k.epgId = "epg." + sid;
    return k;
}

// Joins the titles with commas so that both order and content compare as one string; an empty list
// gives "".
QString adlar(const QList<Program>& l) {
    QStringList out;
    for (const Program& p : l)
        out << p.ad;
    return out.join(',');
}

} // namespace

class TstEpg : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    // Built on the test clock, so request timeouts follow clock.advance() rather than real time.
    std::unique_ptr<NetworkHttp> http;
    // Two local servers, one answering as the provider and one as the operator; their request
    // counts show which source a call actually asked.
    std::unique_ptr<TestSunucu> saglayici;
    std::unique_ptr<TestSunucu> panel;

    // Current test time in whole seconds; guide bodies and expected form bounds are all built from
    // it, so they stay consistent after the clock is advanced.
    qint64 simdi() const { return tp->clock.now().toSecsSinceEpoch(); }
    // A provider guide answer with entries relative to now: {title, start offset, end offset}.
    std::string saglayiciRehberi(std::initializer_list<std::tuple<const char*, int, int>> girdiler) const {
        // Provider titles are Base64-encoded and timestamps are decimal strings of absolute
        // seconds, e.g. {"Eski", -7200, -3600} yields an entry that ended an hour before now.
        QJsonArray a;
        for (const auto& [ad, bas, son] : girdiler)
            a.append(QJsonObject{{"title", QString::fromLatin1(QByteArray(ad).toBase64())},
                                 {"start_timestamp", QString::number(simdi() + bas)},
                                 {"stop_timestamp", QString::number(simdi() + son)}});
        return QJsonDocument(QJsonObject{{"epg_listings", a}}).toJson().toStdString();
    }
    std::string panelRehberi(const QString& sid,
                             std::initializer_list<std::tuple<const char*, int, int>> girdiler) const {
        // Entries sit under "programlar" keyed by sid; "b" is written as a number and "s" as a
        // string, and the fallback tests expect both forms to parse.
        QJsonArray a;
        for (const auto& [ad, bas, son] : girdiler)
            a.append(QJsonObject{
                {"t", ad}, {"b", simdi() + bas}, {"s", QString::number(simdi() + son)}, {"a", "d"}});
        return QJsonDocument(QJsonObject{{"programlar", QJsonObject{{sid, a}}}}).toJson().toStdString();
    }
    std::map<std::string, std::string> sonPanelFormu() const {
        // Parameters of the most recent operator request, or an empty map when there was none, in
        // which case a later .at() throws.
        const auto istekler = panel->istekler();
        std::map<std::string, std::string> form;
        if (!istekler.empty())
            for (const auto& [k, v] : istekler.back().parametreler)
                form[k] = v;
        return form;
    }

private slots:
    void init() {
        // The platform is installed before the singletons are reset, so they start from a fresh
        // state.
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->install();
        Panel::ornek()._kimlikUnut();
        Epg::_tum().clear();
        Veri::ornek()._sifirla();
        saglayici = std::make_unique<TestSunucu>();
        panel = std::make_unique<TestSunucu>();
        // The trailing "/" checks that Panel::tabanlar strips it.
        qputenv("TAVRIK_PANEL", (panel->adres() + "/").toUtf8());
        // Empty category and stream lists let the account load succeed without any channels.
        saglayici->ayarla("get_live_categories", "[]");
        saglayici->ayarla("get_live_streams", "[]");
        QVERIFY(!calistir(Veri::ornek().yukle(
                              {{"domain", saglayici->adres()}, {"username", "u"}, {"password", "p"}}))
                     .hata);
        // Drops the load's requests so counts in each test see only guide traffic.
        saglayici->temizle();
        // Default operator answer with no programmes, for tests that do not set one.
        panel->ayarla("/api/v1/epg", R"({"programlar":{}})");
    }
    void cleanup() {
        qunsetenv("TAVRIK_PANEL");
        Veri::ornek()._sifirla();
        Epg::_tum().clear();
        // Requests still running end first, while the clock and the servers they use are still there.
        http.reset();
        saglayici.reset();
        panel.reset();
        tp.reset();
    }

    // With the variable unset or empty there is no base address, and a guide request returns empty
    // without reaching the operator.
    void tabanlar() {
        QCOMPARE(Panel::tabanlar(), QStringList{panel->adres()}); // the trailing "/" is dropped
        qunsetenv("TAVRIK_PANEL");
        QCOMPARE(Panel::tabanlar(), QStringList()); // this build has no built-in address
        qputenv("TAVRIK_PANEL", "");
        QCOMPARE(Panel::tabanlar(), QStringList());
        const auto s = calistir(Panel::ornek().epg({kanal("1")}, tp->clock.now(), tp->clock.now()));
        QVERIFY(s.deger->isEmpty());
        QCOMPARE(panel->toplam(), 0); // no operator address, no request
    }

    void basliklar() {
        QCOMPARE(Panel::uaBaslik(), (HttpHeaders{{"User-Agent", "Corvalis.Mac.1.8.0"}}));
        QCOMPARE(Panel::operatorUa(), QStringLiteral("CorvalisMasaustu/1.8.0 (mac)"));
    }

    // Without a loaded account both guide calls return empty and neither server is contacted.
    void hesapYokkenBos() {
        Veri::ornek()._sifirla();
        QVERIFY(calistir(Epg::kisa(kanal("1"))).deger->isEmpty());
        QVERIFY(calistir(Epg::tum(kanal("1"))).deger->isEmpty());
        QCOMPARE(saglayici->toplam() + panel->toplam(), 0);
    }

    // A provider guide that is still current is used as is, so the operator is never asked.
    void kisaSaglayiciGuncel() {
        saglayici->ayarla("get_short_epg", saglayiciRehberi({{"Şimdi", -600, 600}, {"Sonra", 600, 1200}}));
        const auto s = calistir(Epg::kisa(kanal("7")));
        QCOMPARE(adlar(*s.deger), QStringLiteral("Şimdi,Sonra"));
        QCOMPARE(panel->toplam(), 0);
    }

    // In every row the provider list holds only "Eski", which ended an hour ago, so kisa always
    // asks the operator; an operator answer that names the channel wins even when its list is
    // empty, while a missing channel or a 500 keeps the provider list.
    void kisaOperatoreDuser_data() {
        QTest::addColumn<int>("panelDurumu");
        QTest::addColumn<bool>("kanalVar");
        QTest::addColumn<bool>("bosDizi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("operator knows the channel") << 200 << true << false << "P1";
        QTest::newRow("operator has an empty list") << 200 << true << true << "";
        QTest::newRow("operator lacks the channel") << 200 << false << false << "Eski";
        QTest::newRow("operator fails") << 500 << true << false << "Eski";
    }
    void kisaOperatoreDuser() {
        QFETCH(int, panelDurumu);
        QFETCH(bool, kanalVar);
        QFETCH(bool, bosDizi);
        QFETCH(QString, beklenen);
        saglayici->ayarla("get_short_epg", saglayiciRehberi({{"Eski", -7200, -3600}}));
        const std::string govde = !kanalVar ? panelRehberi("99", {{"X", 0, 60}})
                                  : bosDizi ? panelRehberi("7", {})
                                            : panelRehberi("7", {{"P1", -60, 1800}});
        panel->ayarla("/api/v1/epg", govde, panelDurumu);
        const auto s = calistir(Epg::kisa(kanal("7")));
        QCOMPARE(adlar(*s.deger), beklenen);

        // Exactly one operator request; the short guide asks for now to now + 43200 s, a
        // twelve-hour window.
        QCOMPARE(panel->toplam(), 1);
        const auto form = sonPanelFormu();
        QCOMPARE(form.at("bas"), std::to_string(simdi()));
        QCOMPARE(form.at("son"), std::to_string(simdi() + 43200));
        // The channel list travels as a JSON array of objects with sid, epg_id and ad.
        const QJsonArray kanallar =
            QJsonDocument::fromJson(QByteArray::fromStdString(form.at("kanallar"))).array();
        QCOMPARE(kanallar.size(), 1);
        QCOMPARE(kanallar[0].toObject(), (QJsonObject{{"sid", "7"}, {"epg_id", "epg.7"}, {"ad", "Kanal 7"}}));
        // The form carries the device identity and the request uses the operator User-Agent.
        const CihazKimligi& kimlik = Panel::ornek().kimlik();
        QCOMPARE(form.at("mac"), kimlik.mac.toStdString());
        QCOMPARE(form.at("key"), kimlik.key.toStdString());
        QCOMPARE(form.at("belirtec"), kimlik.belirtec.toStdString());
        QCOMPARE(panel->istekler().back().userAgent, std::string("CorvalisMasaustu/1.8.0 (mac)"));
    }

    void tumOnbellek() {
        // Entries arrive as B before A; the result is ordered by start time, giving "A,B".
        saglayici->ayarla("get_simple_data_table", saglayiciRehberi({{"B", 600, 1200}, {"A", -600, 600}}));
        const auto ilk = calistir(Epg::tum(kanal("7")));
        QCOMPARE(adlar(*ilk.deger), QStringLiteral("A,B"));
        // At 599 000 ms after storing, the cached guide is still served and the provider has been
        // asked once.
        tp->clock.advance(9 * 60 * 1000 + 59 * 1000);
        QCOMPARE(adlar(*calistir(Epg::tum(kanal("7"))).deger), QStringLiteral("A,B"));
        QCOMPARE(saglayici->sayi("get_simple_data_table"), 1);
        // At exactly 600 000 ms the entry counts as expired and the provider is asked again.
        tp->clock.advance(1000); // ten whole minutes after storing
        QCOMPARE(adlar(*calistir(Epg::tum(kanal("7"))).deger), QStringLiteral("A,B"));
        QCOMPARE(saglayici->sayi("get_simple_data_table"), 2);
        QCOMPARE(panel->toplam(), 0);
    }

    // An empty guide is not cached: each call asks the provider again and the cache stays empty.
    void bosRehberSaklanmaz() {
        saglayici->ayarla("get_simple_data_table", R"({"epg_listings":[]})");
        QVERIFY(calistir(Epg::tum(kanal("8"))).deger->isEmpty());
        QVERIFY(calistir(Epg::tum(kanal("8"))).deger->isEmpty());
        QCOMPARE(saglayici->sayi("get_simple_data_table"), 2);
        QVERIFY(Epg::_tum().isEmpty());
    }

    // The full guide falls back with a wider window, now − 21600 s to now + 345600 s (six hours
    // back, four days ahead), and the result is ordered by start time.
    void tumOperatoreDuser() {
        saglayici->ayarla("get_simple_data_table", saglayiciRehberi({{"Eski", -7200, -3600}}));
        panel->ayarla("/api/v1/epg", panelRehberi("7", {{"P2", 3600, 7200}, {"P1", 0, 3600}}));
        QCOMPARE(adlar(*calistir(Epg::tum(kanal("7"))).deger), QStringLiteral("P1,P2"));
        const auto form = sonPanelFormu();
        QCOMPARE(form.at("bas"), std::to_string(simdi() - 21600));
        QCOMPARE(form.at("son"), std::to_string(simdi() + 345600));

        // A channel the operator does not know keeps the provider's (ended) list.
        QCOMPARE(adlar(*calistir(Epg::tum(kanal("8"))).deger), QStringLiteral("Eski"));
    }

    // With 200 cached channels, adding one leaves 201; with 201 already cached, the cache is
    // emptied before the new channel is stored, leaving 1.
    void onbellekSiniri_data() {
        QTest::addColumn<int>("onceki");
        QTest::addColumn<int>("sonra");
        QTest::newRow("200 entries are kept") << 200 << 201;
        QTest::newRow("201 entries are dropped") << 201 << 1;
    }
    void onbellekSiniri() {
        QFETCH(int, onceki);
        QFETCH(int, sonra);
        const Program p{"x", tp->clock.now(), tp->clock.now().addSecs(60), ""};
        for (int i = 0; i < onceki; ++i)
            Epg::_tum().insert(QString::number(1000 + i), {tp->clock.now(), {p}});
        saglayici->ayarla("get_simple_data_table", saglayiciRehberi({{"A", 0, 600}}));
        QCOMPARE(calistir(Epg::tum(kanal("7"))).deger->size(), 1);
        QCOMPARE(Epg::_tum().size(), sonra);
        QVERIFY(Epg::_tum().contains("7"));
    }

    // Only the first 60 channels are sent, so the last sid sent is "59".
    void panelAltmisKanal() {
        QList<Kanal> kanallar;
        for (int i = 0; i < 70; ++i)
            kanallar << kanal(QString::number(i));
        QVERIFY(calistir(Panel::ornek().epg(kanallar, tp->clock.now(), tp->clock.now())).deger);
        const QJsonArray gonderilen =
            QJsonDocument::fromJson(QByteArray::fromStdString(sonPanelFormu().at("kanallar"))).array();
        QCOMPARE(gonderilen.size(), 60);
        QCOMPARE(gonderilen.last().toObject().value("sid").toString(), QStringLiteral("59"));

        panel->temizle();
        // An empty channel list gives an empty result without any request.
        QVERIFY(calistir(Panel::ornek().epg({}, tp->clock.now(), tp->clock.now())).deger->isEmpty());
        QCOMPARE(panel->toplam(), 0);
    }

    void panelCevaplari_data() {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("adet");
        // The count is the number of channel keys under "programlar", including one with an empty
        // array; a missing key, a non-JSON body and invalid UTF-8 all yield an empty map.
        QTest::newRow("programmes") << QByteArray(R"({"programlar":{"1":[{"t":"a"}],"2":[]}})") << 2;
        QTest::newRow("no programlar") << QByteArray(R"({"mesaj":"yok"})") << 0;
        QTest::newRow("not JSON") << QByteArray("<html>") << 0;
        QTest::newRow("invalid UTF-8") << QByteArray("{\"programlar\":{\"1\":[{\"t\":\"\xff\"}]}}") << 0;
    }
    void panelCevaplari() {
        QFETCH(QByteArray, govde);
        QFETCH(int, adet);
        panel->ayarla("/api/v1/epg", govde.toStdString());
        const auto s = calistir(Panel::ornek().epg({kanal("1")}, tp->clock.now(), tp->clock.now()));
        QCOMPARE(s.deger->size(), adet);
    }

    // The operator request times out at 12 000 ms of test time: at 11 999 ms it is still pending,
    // and the extra millisecond ends it with an empty result.
    void panelZamanAsimi() {
        panel->ayarla("/api/v1/epg", Cevap{200, R"({"programlar":{"1":[]}})", true});
        auto s = baslat(Panel::ornek().epg({kanal("1")}, tp->clock.now(), tp->clock.now()));
        QVERIFY(panel->bekleIstek(1));
        tp->clock.advance(11999);
        // Gives the event loop time to run, so that a premature finish would show up here.
        QTest::qWait(20);
        QVERIFY(!s->bitti);
        tp->clock.advance(1);
        QVERIFY(QTest::qWaitFor([&] { return s->bitti; }, 5000));
        QVERIFY(s->deger->isEmpty());
    }

    // A MAC of six uppercase hex pairs, a 32-character lowercase hex key, and a 64-character
    // belirtec derived from both by Panel::_belirtec, stored under the "cihaz" preference.
    void cihazKimligi() {
        const CihazKimligi ilk = Panel::ornek().kimlik();
        QVERIFY(QRegularExpression("^([0-9A-F]{2}:){5}[0-9A-F]{2}$").match(ilk.mac).hasMatch());
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(ilk.key).hasMatch());
        QCOMPARE(ilk.belirtec, Panel::_belirtec(ilk.mac, ilk.key));
        QCOMPARE(ilk.belirtec.size(), 64);
        QVERIFY(tp->preferences.value("cihaz").has_value());

        // The next run reads the same identity back.
        Panel::ornek()._kimlikUnut();
        const CihazKimligi ikinci = Panel::ornek().kimlik();
        QCOMPARE(ikinci.key, ilk.key);
        QCOMPARE(ikinci.mac, ilk.mac);
        QCOMPARE(ikinci.belirtec, ilk.belirtec);

        // A damaged record gets a new key.
        tp->preferences.setValue("cihaz", "{\"key\":\"kisa\"}");
        Panel::ornek()._kimlikUnut();
        QVERIFY(Panel::ornek().kimlik().key != QLatin1String("kisa"));
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(Panel::ornek().kimlik().key).hasMatch());
    }
};

QTEST_GUILESS_MAIN(TstEpg)
#include "tst_epg.moc"
