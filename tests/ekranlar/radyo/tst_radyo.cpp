// The radio screen's controller over the fake player and the manual clock: lists, keys, volume, starting and
// stopping, stepping, and the reconnection of a lost station.
#include "ayar.h"
#include "dil.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "http.h"
#include "radyoekran.h"
#include "tema.h"
#include "testplatform.h"
#include "testsunucu.h"
#include "veri.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {

// Radio categories 5 and 6; 9 is an adult radio category (hidden while adult content is off); station 80 is
// filed under a category the provider does not list.
const char* kKategoriler = R"([{"category_id":"1","category_name":"Haber"},
    {"category_id":"5","category_name":"Pop Radyo"},{"category_id":"6","category_name":"Türkü Radyo"},
    {"category_id":"9","category_name":"XXX Gece Radyo"}])";
const char* kKanallar = R"([{"stream_id":"1","name":"Haber 1","category_id":"1","stream_type":"live"},
    {"stream_id":"10","name":"Pop FM","category_id":"5","stream_type":"radio_streams","stream_icon":"http:\/\/x\/10.png"},
    {"stream_id":"20","name":"Hit FM","category_id":"5","stream_type":"radio_streams"},
    {"stream_id":"30","name":"Türkü FM","category_id":"6","stream_type":"radio_streams"},
    {"stream_id":"80","name":"Serbest FM","category_id":"77","stream_type":"radio_streams"},
    {"stream_id":"90","name":"Gece FM","category_id":"9","stream_type":"radio_streams"}])";

class BosEkran : public Ekran {
public:
    QUrl gorunum() const override { return gorunumAdresi("EkranGorunumu.qml"); }
};

QStringList sidler(RadyoEkran* r) {
    auto* m = qobject_cast<QAbstractItemModel*>(r->istasyonModeli());
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i)
        out << m->data(m->index(i, 0), RadyoIstasyonModeli::SidRol).toString();
    return out;
}

QStringList katAdlari(RadyoEkran* r) {
    auto* m = qobject_cast<QAbstractItemModel*>(r->kategoriModeli());
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i)
        out << m->data(m->index(i, 0), RadyoKategoriModeli::AdRol).toString();
    return out;
}

} // namespace

class TstRadyo : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;
    FakePlayerFactory fabrika;

    RadyoEkran* ac() {
        gezgin()->it(new BosEkran);
        auto* r = new RadyoEkran;
        gezgin()->it(r);
        return r;
    }
    FakePlayer* oynatici(RadyoEkran* r) { return static_cast<FakePlayer*>(r->oynatici()); }
    QString adres(const QString& sid) const {
        return sunucu->adres() + QStringLiteral("/live/kul/par/") + sid + QStringLiteral(".ts");
    }
    int acilis(RadyoEkran* r) { return int(oynatici(r)->opened.size()); }
    void git(qint64 ms) { tp->clock.advance(ms); }
    QString sonAcilan(RadyoEkran* r) { return oynatici(r)->opened.last().url; }

    void katalogYukle() {
        Veri::ornek()._sifirla();
        const QVariantMap hesap{{"domain", sunucu->adres()}, {"username", "kul"}, {"password", "par"}};
        QVERIFY(!calistir(Veri::ornek().yukle(hesap)).hata);
    }
    // A member of the saved settings record.
    QJsonValue kayitli(const QString& ad) const {
        return QJsonDocument::fromJson(tp->preferences.value("ayar").value_or(QString()).toUtf8())
            .object()
            .value(ad);
    }

private slots:
    void initTestCase() { sunucu = std::make_unique<TestSunucu>(); }
    void init() {
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->services.players = &fabrika;
        tp->install();
        // Default settings over the empty preferences of this test.
        auto yukleme = Ayar::ornek().yukle();
        QVERIFY(yukleme.isReady());
        Dil::ornek().kur(QStringLiteral("tr"));
        sunucu->ayarla("get_live_categories", kKategoriler);
        sunucu->ayarla("get_live_streams", kKanallar);
        sunucu->ayarla("", R"({"user_info":{"username":"kul","exp_date":null}})");
        katalogYukle();
    }
    void cleanup() {
        const auto ekranlar = gezgin()->ekranlar();
        if (!ekranlar.isEmpty()) gezgin()->cikar(ekranlar.first());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Veri::ornek()._sifirla();
        // Requests still running end first, while the clock and the server they use are still there.
        http.reset();
        tp.reset();
    }
    void cleanupTestCase() { sunucu.reset(); }

    // "Tümü" lists the radio categories' stations and those of unknown categories, not those of a category
    // that exists but is not offered (here: adult).
    void kategorilerVeListeler() {
        RadyoEkran* r = ac();
        QCOMPARE(katAdlari(r), (QStringList{"Tümü", "Pop Radyo", "Türkü Radyo"}));
        QCOMPARE(sidler(r), (QStringList{"10", "20", "30", "80"}));
        QCOMPARE(r->toplam(), 5);
        r->katTikla(1);
        QCOMPARE(sidler(r), (QStringList{"10", "20"}));
        r->katTikla(2);
        QCOMPARE(sidler(r), QStringList{"30"});
        r->kapat();
        // With adult content allowed its category and station appear.
        Ayar::ornek().setYetiskin(true);
        r = ac();
        QCOMPARE(katAdlari(r), (QStringList{"Tümü", "Pop Radyo", "Türkü Radyo", "XXX Gece Radyo"}));
        QCOMPARE(sidler(r), (QStringList{"10", "20", "30", "80", "90"}));
    }

    void imlecSonIstasyonda_data() {
        QTest::addColumn<QString>("sonRadyo");
        QTest::addColumn<int>("sira");
        QTest::newRow("known") << "30" << 2;
        QTest::newRow("gone from the catalogue") << "555" << 0;
        QTest::newRow("not under Tümü") << "90" << 0;
    }
    void imlecSonIstasyonda() {
        QFETCH(QString, sonRadyo);
        QFETCH(int, sira);
        Ayar::ornek().setSonRadyo(sonRadyo);
        RadyoEkran* r = ac();
        QCOMPARE(r->istSira(), sira);
        QCOMPARE(r->katSira(), 0);
        QVERIFY(!r->katOdakta());
        // Nothing plays by itself.
        QVERIFY(oynatici(r)->opened.isEmpty());
        QVERIFY(!r->calanVar());
        QCOMPARE(r->durum(), QStringLiteral("Enter ya da tıklayarak çalın"));
    }

    // A player without picture, with its fixed cache, the saved volume and the stream options.
    void oynaticiKurulumu() {
        Ayar::ornek().setTampon(128);
        Ayar::ornek().setRadyoSes(35);
        RadyoEkran* r = ac();
        const PlayerConfig& c = oynatici(r)->config;
        QCOMPARE(c.videoOutput, QStringLiteral("null"));
        QCOMPARE(c.title, QStringLiteral("Corvalis Radyo"));
        QCOMPARE(c.logLevel, QStringLiteral("error"));
        QCOMPARE(c.cacheBytes, 33554432LL);
        QVERIFY(c.secrets.contains("par"));
        QCOMPARE(oynatici(r)->volume(), 35.0);
        QCOMPARE(oynatici(r)->properties.value("network-timeout"), QStringLiteral("15"));
        QCOMPARE(oynatici(r)->properties.value("stream-lavf-o"),
                 QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_on_network_error=1,"
                                "reconnect_delay_max=5"));
    }

    void tuslar() {
        RadyoEkran* r = ac();
        // Up on the first category selects the last; the cursor goes to the top of the new list.
        QVERIFY(r->tus(Qt::Key_Down, 0, {}, false));
        QCOMPARE(r->istSira(), 1);
        QVERIFY(r->tus(Qt::Key_Left, 0, {}, false));
        QVERIFY(r->katOdakta());
        QVERIFY(r->tus(Qt::Key_Up, 0, {}, true));
        QCOMPARE(r->katSira(), 2);
        QCOMPARE(r->istSira(), 0);
        QCOMPARE(sidler(r), QStringList{"30"});
        // Enter in the category column only hands the keyboard over; the second one plays.
        QVERIFY(r->tus(Qt::Key_Return, 0, {}, false));
        QVERIFY(!r->katOdakta());
        QVERIFY(oynatici(r)->opened.isEmpty());
        QVERIFY(r->tus(Qt::Key_Enter, Qt::KeypadModifier, {}, false));
        QCOMPARE(sonAcilan(r), adres("30"));
        // Down on the last station wraps to the first.
        r->katTikla(1);
        r->tus(Qt::Key_Down, 0, {}, false);
        QCOMPARE(r->istSira(), 1);
        r->tus(Qt::Key_Down, 0, {}, false);
        QCOMPARE(r->istSira(), 0);
        // Changing the category keeps the station playing.
        QCOMPARE(r->calanSid(), QStringLiteral("30"));
        QVERIFY(r->oynuyor());
        QVERIFY(r->tus(Qt::Key_Right, 0, {}, false));
        // Unlisted keys pass on.
        QVERIFY(!r->tus(Qt::Key_A, 0, "a", false));
        QVERIFY(!r->tus(Qt::Key_F5, 0, {}, false));
        // Escape closes the page.
        QVERIFY(r->tus(Qt::Key_Escape, 0, {}, false));
        QVERIFY(!r->gosteriliyor());
    }

    void calmak() {
        RadyoEkran* r = ac();
        r->istTikla(0);
        FakePlayer* p = oynatici(r);
        QCOMPARE(p->opened.size(), 1);
        QCOMPARE(p->opened.last().url, adres("10"));
        QCOMPARE(p->opened.last().headers.value("User-Agent"), QStringLiteral("Corvalis.Mac.1.8.0"));
        QCOMPARE(r->calanAd(), QStringLiteral("Pop FM"));
        QCOMPARE(r->calanLogo(), QStringLiteral("http://x/10.png"));
        QCOMPARE(r->durum(), QStringLiteral("Çalıyor"));
        QCOMPARE(kayitli("sonRadyo").toString(), QStringLiteral("10"));

        // Without a sound device the station plays on without sound: the user is told why, nothing
        // reconnects.
        emit p->noAudioDevice();
        QVERIFY(Bildirim::ornek().gorunur());
        QCOMPARE(Bildirim::ornek().metin(),
                 QStringLiteral(
                     "Ses aygıtı açılamadı, ses duyulmayacak. Bilgisayarın ses ayarlarını denetleyin."));
        git(60000);
        QCOMPARE(p->opened.size(), 1);
        QCOMPARE(r->durum(), QStringLiteral("Çalıyor"));
    }

    // Space stops (not pauses) a playing station; nothing reconnects; Space again opens it anew.
    void boslukDurdurur() {
        RadyoEkran* r = ac();
        r->tus(Qt::Key_Return, 0, {}, false);
        FakePlayer* p = oynatici(r);
        git(5000);
        QVERIFY(r->tus(Qt::Key_Space, 0, " ", false));
        QVERIFY(!p->playing());
        QVERIFY(r->durduruldu());
        QCOMPARE(r->durum(), QStringLiteral("Duraklatıldı"));
        // The end and error events that follow are ignored.
        p->failStream("stream: closed");
        p->dropStream();
        git(120000);
        QCOMPARE(p->opened.size(), 1);
        QVERIFY(r->hata().isEmpty());
        QVERIFY(r->tus(Qt::Key_MediaTogglePlayPause, 0, {}, false));
        QCOMPARE(p->opened.size(), 2);
        QCOMPARE(p->opened.last().url, adres("10"));
        QVERIFY(!r->durduruldu());
        QVERIFY(r->oynuyor());
    }

    void boslukHicbirSeyCalmazken() {
        Ayar::ornek().setSonRadyo("20");
        RadyoEkran* r = ac();
        r->duraklat();
        QCOMPARE(sonAcilan(r), adres("20"));
    }

    // Page Down starts the station after the playing one, or after the cursor when nothing plays or the
    // playing station is not in the shown list.
    void sayfaAsagi_data() {
        QTest::addColumn<QString>("calan"); // station started first ("" for none)
        QTest::addColumn<int>("kategori");  // category shown then
        QTest::addColumn<int>("imlec");     // cursor moves (Down presses) then
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("nothing started") << "" << 0 << 1 << int(Qt::Key_PageDown) << "30";
        QTest::newRow("playing in the list") << "10" << 0 << 2 << int(Qt::Key_PageDown) << "20";
        QTest::newRow("playing elsewhere") << "30" << 1 << 0 << int(Qt::Key_PageDown) << "20";
        QTest::newRow("wraps") << "80" << 0 << 0 << int(Qt::Key_MediaNext) << "10";
        QTest::newRow("back, wraps") << "10" << 0 << 0 << int(Qt::Key_PageUp) << "80";
    }
    void sayfaAsagi() {
        QFETCH(QString, calan);
        QFETCH(int, kategori);
        QFETCH(int, imlec);
        QFETCH(int, tus);
        QFETCH(QString, beklenen);
        RadyoEkran* r = ac();
        if (!calan.isEmpty()) r->istTikla(sidler(r).indexOf(calan));
        r->katTikla(kategori);
        for (int i = 0; i < imlec; ++i)
            r->tus(Qt::Key_Down, 0, {}, false);
        QVERIFY(r->tus(tus, 0, {}, false));
        QCOMPARE(r->calanSid(), beklenen);
        QCOMPARE(sonAcilan(r), adres(beklenen));
        QCOMPARE(sidler(r).at(r->istSira()), beklenen);
    }

    // A held Page Down moves the cursor; only the station where it rests is opened. Quick presses that the
    // platform does not mark as repeats count alike.
    void basiliSayfaAsagi_data() {
        QTest::addColumn<bool>("isaretli");
        QTest::newRow("marked as repeats") << true;
        QTest::newRow("not marked") << false;
    }
    void basiliSayfaAsagi() {
        QFETCH(bool, isaretli);
        RadyoEkran* r = ac();
        r->tus(Qt::Key_PageDown, 0, {}, false);
        QCOMPARE(sonAcilan(r), adres("20"));
        for (int i = 0; i < 3; ++i) {
            git(40);
            r->tus(Qt::Key_PageDown, 0, {}, isaretli);
        }
        QCOMPARE(acilis(r), 1);
        QCOMPARE(sidler(r).at(r->istSira()), QStringLiteral("10"));
        QCOMPARE(r->calanSid(), QStringLiteral("20"));
        git(1000);
        QCOMPARE(acilis(r), 2);
        QCOMPARE(sonAcilan(r), adres("10"));
        git(10000);
        QCOMPARE(acilis(r), 2);
    }

    void sesVeSessiz() {
        RadyoEkran* r = ac();
        FakePlayer* p = oynatici(r);
        QVERIFY(r->tus(Qt::Key_M, 0, "m", false));
        QVERIFY(r->sessiz());
        QCOMPARE(p->volume(), 0.0);
        // Raising the volume while muted stores it and stays silent.
        QVERIFY(r->tus(Qt::Key_Plus, Qt::KeypadModifier, "+", false));
        QVERIFY(r->tus(Qt::Key_Equal, 0, "=", false));
        QCOMPARE(kayitli("radyoSes").toDouble(), 90.0);
        QCOMPARE(p->volume(), 0.0);
        QVERIFY(r->sessiz());
        r->tus(Qt::Key_M, 0, "m", false);
        QCOMPARE(p->volume(), 90.0);
        // Clamped at the ends.
        for (int i = 0; i < 4; ++i)
            r->tus(Qt::Key_Plus, 0, "+", false);
        QCOMPARE(Ayar::ornek().radyoSes(), 100.0);
        for (int i = 0; i < 25; ++i)
            r->tus(Qt::Key_Minus, 0, "-", false);
        QCOMPARE(Ayar::ornek().radyoSes(), 0.0);
        // The slider unmutes at once and saves on release.
        r->sessizDegis();
        r->sesKaydir(42);
        QVERIFY(!r->sessiz());
        QCOMPARE(p->volume(), 42.0);
        QCOMPARE(kayitli("radyoSes").toDouble(), 0.0);
        r->sesBirak();
        QCOMPARE(kayitli("radyoSes").toDouble(), 42.0);
    }

    // A stream that ends at once is retried 1, 2, 4, 8, 15, 15 s later; the notice shows from the fourth
    // failure during the waits and each attempt shows "Bağlanıyor…".
    void yenidenBaglanmaTablosu() {
        RadyoEkran* r = ac();
        r->tus(Qt::Key_Return, 0, {}, false);
        FakePlayer* p = oynatici(r);
        p->startsOnOpen = false;
        const QList<int> beklemeler{1000, 2000, 4000, 8000, 15000, 15000, 15000};
        for (int i = 0; i < beklemeler.size(); ++i) {
            const int n = acilis(r);
            p->dropStream();
            QCOMPARE(r->hata().isEmpty(), i < 3);
            git(beklemeler.at(i) - 1);
            QCOMPARE(acilis(r), n);
            git(1);
            QCOMPARE(acilis(r), n + 1);
            QCOMPARE(sonAcilan(r), adres("10"));
            QVERIFY(r->hata().isEmpty());
            QCOMPARE(r->durum(), QStringLiteral("Bağlanıyor…"));
        }
        // Playing again clears everything; choosing another station cancels a pending attempt.
        p->beginPlayback();
        QCOMPARE(r->durum(), QStringLiteral("Çalıyor"));
        git(5000);
        p->dropStream();
        r->istTikla(1);
        const int n = acilis(r);
        git(60000);
        QCOMPARE(acilis(r), n);
        QCOMPARE(sonAcilan(r), adres("20"));
    }

    // Within 3 s of an open a failure waits for the grace period and is handled only if the station still
    // does not play; an end (completed) skips the grace period.
    void toleransSuresi_data() {
        QTest::addColumn<QString>("olay");
        QTest::addColumn<int>("baslamaMs");    // when the stream begins to play, -1 never
        QTest::addColumn<int>("yeniAcilisMs"); // when the next open comes, -1 none
        QTest::newRow("error, never plays") << "error" << -1 << 4500;
        QTest::newRow("error, plays at 2 s") << "error" << 2000 << -1;
        QTest::newRow("ends at once") << "end" << -1 << 1500;
        QTest::newRow("error while playing") << "error-playing" << 0 << -1;
        QTest::newRow("cache refill while playing") << "underrun" << 0 << -1;
    }
    void toleransSuresi() {
        QFETCH(QString, olay);
        QFETCH(int, baslamaMs);
        QFETCH(int, yeniAcilisMs);
        RadyoEkran* r = ac();
        fabrika.created.last()->startsOnOpen = false;
        r->tus(Qt::Key_Return, 0, {}, false);
        FakePlayer* p = oynatici(r);
        if (baslamaMs == 0) p->beginPlayback();
        git(500);
        if (olay == "error") p->failStream("stream: connection refused");
        if (olay == "end") p->dropStream();
        if (olay == "error-playing") p->raiseError("ad: decoding error");
        if (olay == "underrun") p->setBuffering(true);
        if (olay == "underrun") QVERIFY(r->tamponda());
        int simdi = 500;
        QList<int> acilislar;
        while (simdi < 60000) {
            if (simdi == baslamaMs) p->beginPlayback();
            const int n = acilis(r);
            git(100);
            simdi += 100;
            if (acilis(r) > n) acilislar << simdi;
        }
        if (yeniAcilisMs < 0)
            QVERIFY2(acilislar.isEmpty(), qPrintable(QString::number(acilislar.value(0))));
        else
            QCOMPARE(acilislar.value(0), yeniAcilisMs);
        QVERIFY(r->hata().isEmpty());
    }

    // Steady playback of 20 s resets the delays; shorter plays continue them, also when an earlier play's
    // 20 s would have ended during a later one.
    void istikrarliOynatma_data() {
        QTest::addColumn<QList<int>>("oynamalar");  // play time before each drop, ms
        QTest::addColumn<QList<int>>("beklemeler"); // the delay after each drop, ms
        QTest::newRow("10 s") << QList<int>{5000, 10000} << QList<int>{1000, 2000};
        QTest::newRow("20 s") << QList<int>{5000, 20000} << QList<int>{1000, 1000};
        QTest::newRow("flapping") << QList<int>{12000, 8000, 5000} << QList<int>{1000, 2000, 4000};
    }
    void istikrarliOynatma() {
        QFETCH(QList<int>, oynamalar);
        QFETCH(QList<int>, beklemeler);
        RadyoEkran* r = ac();
        r->tus(Qt::Key_Return, 0, {}, false);
        FakePlayer* p = oynatici(r);
        for (int i = 0; i < oynamalar.size(); ++i) {
            git(oynamalar.at(i));
            const int n = acilis(r);
            p->dropStream();
            git(beklemeler.at(i) - 1);
            QCOMPARE(acilis(r), n);
            git(1);
            QCOMPARE(acilis(r), n + 1);
        }
    }

    // Closing releases the player; pending timers do nothing afterwards.
    void kapaninca() {
        const int taban = tp->clock.activeTimers();
        RadyoEkran* r = ac();
        r->tus(Qt::Key_Return, 0, {}, false);
        QPointer<FakePlayer> p = oynatici(r);
        QCOMPARE(tp->clock.activeTimers(), taban + 1); // steady playback
        git(5000);
        p->dropStream();
        QCOMPARE(tp->clock.activeTimers(), taban + 1); // the retry
        QVERIFY(r->tus(Qt::Key_Backspace, 0, {}, false));
        QVERIFY(!p); // disposed with the page
        QCOMPARE(tp->clock.activeTimers(), taban);
        git(60000);
        QCOMPARE(kayitli("sonRadyo").toString(), QStringLiteral("10"));
    }

    void radyoYok() {
        sunucu->ayarla("get_live_streams",
                       R"([{"stream_id":"1","name":"Haber 1","category_id":"1","stream_type":"live"}])");
        katalogYukle();
        RadyoEkran* r = ac();
        QCOMPARE(r->toplam(), 0);
        QCOMPARE(katAdlari(r), QStringList{"Tümü"});
        for (int k : {Qt::Key_Return, Qt::Key_Space, Qt::Key_PageDown, Qt::Key_Down})
            QVERIFY(r->tus(k, 0, {}, false));
        QVERIFY(oynatici(r)->opened.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstRadyo)
#include "tst_radyo.moc"
