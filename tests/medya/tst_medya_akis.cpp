// The desktop's media controls end to end: the demo provider's streams play (the radio with the real engine,
// live TV over the fake player), the real MPRIS service offers them on a private session bus, and a client
// there sees what plays and controls it.
#include "ayar.h"
#include "canliekran.h"
#include "clock.h"
#include "demoserver.h"
#include "dil.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "http.h"
#include "mpris.h"
#include "mpvplayer.h"
#include "player.h"
#include "privatebus.h"
#include "radyoekran.h"
#include "testplatform.h"
#include "veri.h"

#include <QDBusObjectPath>
#include <QTest>

using namespace corvalis;

namespace {
// Upper bound in milliseconds for most waits in this test (catalogue load, the pause taking
// effect, mpv teardown); the first radio start gets three times this, 180000 ms.
const int kBekle = 60000;
// The bus name every property read and call is sent to; initTestCase does not go on until the
// service's serviceName() equals it.
const QString kAd = QStringLiteral("org.mpris.MediaPlayer2.corvalis_akis");
// Object path and interface shared by every property read, property write and method call below.
const QString kYol = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kOynatici = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A screen with nothing but its view, pushed onto gezgin before each screen under test so that
// screen sits on top of another.
class BosEkran : public Ekran {
public:
    QUrl gorunum() const override { return gorunumAdresi("EkranGorunumu.qml"); }
};
} // namespace

class TstMedyaAkis : public QObject {
    Q_OBJECT
    DemoServer sunucu;
    PrivateBus bus;
    // Starts as a connection built from an empty name and is replaced in initTestCase by a client
    // connection on the private bus, separate from the one the MPRIS service gets.
    QDBusConnection istemci{QString()};
    // Outlives every kur(): each TestPlatform holds a raw pointer to it as services.media, so
    // cleanupTestCase resets it only after the platform and the mpv teardown.
    std::unique_ptr<MprisService> mpris;
    std::unique_ptr<TestPlatform> tp;
    SystemClock saat;
    // Made once over the system clock and handed to the platform built by each kur().
    std::unique_ptr<NetworkHttp> http;
    // The real engine, used for the radio; sahte records each FakePlayer it creates, which the
    // live TV test reads back.
    MpvPlayerFactory motor;
    FakePlayerFactory sahte;

    // Reads one Player-interface property from the service through the client connection, as an
    // outside program on the bus would.
    QVariant ozellik(const QString& ad) { return PrivateBus::property(istemci, kAd, kYol, kOynatici, ad); }
    // Metadata decoded into a map; baslik() takes xesam:title out of it.
    QVariantMap bilgi() { return PrivateBus::asMap(ozellik(QStringLiteral("Metadata"))); }
    QString baslik() { return bilgi().value(QStringLiteral("xesam:title")).toString(); }
    QString durum() { return ozellik(QStringLiteral("PlaybackStatus")).toString(); }
    // True only when the bus answers with a reply message; an error reply or any other message
    // type gives false.
    bool komut(const QString& ad, const QVariantList& arguman = {}) {
        return PrivateBus::call(istemci, PrivateBus::method(kAd, kYol, kOynatici, ad, arguman)).type() ==
               QDBusMessage::ReplyMessage;
    }

    // The services over the given player factory, with the demo catalogue loaded.
    void kur(PlayerFactory* oynaticilar) {
        // The previous platform is released before the new one is constructed and installed, so at
        // most one TestPlatform exists at a time.
        tp.reset();
        tp = std::make_unique<TestPlatform>();
        tp->services.clock = &saat;
        tp->services.http = http.get();
        tp->services.players = oynaticilar;
        tp->services.media = mpris.get();
        tp->install();
        auto yukleme = Ayar::ornek().yukle();
        Dil::ornek().kur(QStringLiteral("tr"));
        // The demo account, logged in against the local demo server's base address.
        const QVariantMap hesap{{"domain", sunucu.base()}, {"username", "demo"}, {"password", "demo"}};
        auto katalog = Veri::ornek().yukle(hesap);
        // Waits up to kBekle for the catalogue; the next line then requires at least one radio
        // station in it.
        QVERIFY(QTest::qWaitFor([&] { return katalog.isReady(); }, kBekle));
        QVERIFY(!Veri::ornek().radyolar().isEmpty());
    }
    void bosalt() {
        // Removes only the first screen in gezgin's list, then delivers pending deferred deletes
        // so objects released with deleteLater are gone before the next test or the teardown.
        const auto ekranlar = gezgin()->ekranlar();
        if (!ekranlar.isEmpty()) gezgin()->cikar(ekranlar.first());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() {
        // Without a dbus-daemon the whole test case is skipped rather than failed.
        if (!bus.start()) QSKIP("no dbus-daemon to run a private session bus");
        QVERIFY(sunucu.start());
        http = std::make_unique<NetworkHttp>(&saat);
        istemci = bus.connect(QStringLiteral("istemci"));
        mpris = std::make_unique<MprisService>(
            bus.connect(QStringLiteral("oynatici")), QStringLiteral("corvalis_akis"),
            QStringLiteral("Corvalis Player"), QStringLiteral("org.corvalis.Player"));
        // Retried until the service reports kAd, so no test talks to the bus before the name is in
        // place.
        QTRY_COMPARE(mpris->serviceName(), kAd);
    }
    void cleanupTestCase() {
        // Teardown order: screens out, platform gone, mpv teardown awaited up to kBekle, and the
        // MPRIS service last.
        bosalt();
        tp.reset();
        QVERIFY(waitForMpvTeardown(kBekle));
        mpris.reset();
    }

    void radioPlaysAndIsControlledFromTheBus() {
        kur(&motor);
        const QList<Kanal>& radyolar = Veri::ornek().radyolar();
        QVERIFY(radyolar.size() >= 2);
        // Stores the first station as the last one played, which is the station Play on the bus is
        // then expected to start.
        Ayar::ornek().setSonRadyo(radyolar.at(0).sid);
        gezgin()->it(new BosEkran);
        auto* r = new RadyoEkran;
        gezgin()->it(r);
        Player* p = r->oynatici();
        QVERIFY(p && p->hasEngine());
        // Before any bus command the status is Stopped, even though the radio screen is already
        // open.
        QCOMPARE(durum(), QStringLiteral("Stopped"));
        QVERIFY(ozellik(QStringLiteral("CanPlay")).toBool());

        // Play starts the selected station.
        QVERIFY(komut(QStringLiteral("Play")));
        // Right after Play returns, the screen names the station and the status is Playing, before
        // the audio is confirmed a few lines down.
        QCOMPARE(r->calanSid(), radyolar.at(0).sid);
        QCOMPARE(durum(), QStringLiteral("Playing"));
        // Under load the first start of a station may take a reconnection or two.
        QTRY_VERIFY_WITH_TIMEOUT(r->oynuyor(), 3 * kBekle);
        QCOMPARE(durum(), QStringLiteral("Playing"));
        QCOMPARE(baslik(), radyolar.at(0).ad);
        // The artist comes as a list of strings holding the single entry "Radyo".
        QCOMPARE(PrivateBus::asStrings(bilgi().value(QStringLiteral("xesam:artist"))), QStringList{"Radyo"});
        QVERIFY(!ozellik(QStringLiteral("CanSeek")).toBool());

        QVERIFY(komut(QStringLiteral("Pause")));
        // Pause marks the screen stopped at once, while the player itself may stop later, within
        // kBekle.
        QVERIFY(r->durduruldu());
        QTRY_VERIFY_WITH_TIMEOUT(!p->playing(), kBekle);
        QCOMPARE(durum(), QStringLiteral("Paused"));
        // From Paused, PlayPause resumes.
        QVERIFY(komut(QStringLiteral("PlayPause")));
        QVERIFY(!r->durduruldu());
        QCOMPARE(durum(), QStringLiteral("Playing"));

        const QString ilk = r->calanSid();
        // Next must move to a different station, and the title on the bus follows the new
        // station's name.
        QVERIFY(komut(QStringLiteral("Next")));
        QTRY_VERIFY(r->calanSid() != ilk);
        QCOMPARE(baslik(), r->calanAd());
        QCOMPARE(durum(), QStringLiteral("Playing"));

        // A volume of 0.3 set over the bus appears as 30 in the player and in the stored radio
        // volume, and reads back as 0.3.
        QCOMPARE(PrivateBus::setProperty(istemci, kAd, kYol, kOynatici, QStringLiteral("Volume"), 0.3).type(),
                 QDBusMessage::ReplyMessage);
        QTRY_COMPARE(qRound(p->volume()), 30);
        QTRY_COMPARE(ozellik(QStringLiteral("Volume")).toDouble(), 0.3);
        QCOMPARE(Ayar::ornek().radyoSes(), 30.0);

        // Closing the screen leaves nothing playing.
        r->kapat();
        // Once the screen is closed, the status is Stopped and the track id is the NoTrack path.
        QCOMPARE(durum(), QStringLiteral("Stopped"));
        QCOMPARE(bilgi().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
                 QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
        bosalt();
    }

    void liveTvFollowsTheChannel() {
        // Live TV runs over the fake factory, so channel switches can be counted through
        // FakePlayer::opened.
        kur(&sahte);
        gezgin()->it(new BosEkran);
        auto* c = new CanliEkran;
        gezgin()->it(c);
        QTRY_VERIFY(c->oynuyor());
        QTRY_COMPARE(baslik(), c->oynayanAd());
        QCOMPARE(durum(), QStringLiteral("Playing"));
        QCOMPARE(PrivateBus::asStrings(bilgi().value(QStringLiteral("xesam:artist"))),
                 QStringList{"Canlı TV"});
        // A live stream reports no length.
        QVERIFY(!bilgi().contains(QStringLiteral("mpris:length")));
        // The last player the fake factory created is taken as the one the live screen plays
        // through.
        FakePlayer* p = sahte.created.last();

        QVERIFY(komut(QStringLiteral("PlayPause")));
        QTRY_VERIFY(c->duraklatildi());
        QVERIFY(!p->playing());
        QCOMPARE(durum(), QStringLiteral("Paused"));
        QVERIFY(komut(QStringLiteral("Play")));
        QTRY_VERIFY(!c->duraklatildi());

        const QString ilk = c->oynayanSid();
        // Media opened so far on this player; Next must open exactly one more on the same player.
        const int acilis = p->opened.size();
        QVERIFY(komut(QStringLiteral("Next")));
        QTRY_VERIFY(c->oynayanSid() != ilk);
        QTRY_COMPARE(p->opened.size(), acilis + 1);
        QTRY_COMPARE(baslik(), c->oynayanAd());
        // Previous returns to the channel that was playing before Next.
        QVERIFY(komut(QStringLiteral("Previous")));
        QTRY_COMPARE(c->oynayanSid(), ilk);

        c->kapat();
        QCOMPARE(durum(), QStringLiteral("Stopped"));
        bosalt();
    }
};

QTEST_MAIN(TstMedyaAkis)
#include "tst_medya_akis.moc"
