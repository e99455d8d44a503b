// The radio screen with the real engine against the demo provider: a station plays without a video output,
// is cut by a fault and comes back by itself.
#include "ayar.h"
#include "clock.h"
#include "demoserver.h"
#include "dil.h"
#include "gezgin.h"
#include "gorunumadresi.h"
#include "http.h"
#include "mpvplayer.h"
#include "player.h"
#include "radyoekran.h"
#include "testplatform.h"
#include "veri.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <clocale>

using namespace corvalis;

namespace {
// Upper limit in milliseconds for each wait in this file; the wait for the station to come back
// uses three times this.
const int kBekle = 60000;

class BosEkran : public Ekran {
public:
    QUrl gorunum() const override { return gorunumAdresi("EkranGorunumu.qml"); }
};

// bitir drives a coroutine task to its end by wrapping it in a second task that stores the result,
// then spins the event loop until the wrapper is ready or kBekle passes; after a timeout the
// returned optional is empty.
template <typename T> std::optional<T> bitir(QCoro::Task<T> task) {
    std::optional<T> out;
    // The task and the output pointer are passed as parameters rather than captured, because
    // parameters are moved into the coroutine frame, while the temporary lambda's captures end
    // with the full expression even if the coroutine is still suspended.
    auto w = [](QCoro::Task<T> t, std::optional<T>* o) -> QCoro::Task<> {
        *o = co_await std::move(t);
    }(std::move(task), &out);
    (void)QTest::qWaitFor([&] { return w.isReady(); }, kBekle);
    return out;
}
} // namespace

class TstRadyoAkis : public QObject {
    Q_OBJECT
    DemoServer sunucu;
    std::unique_ptr<TestPlatform> tp;
    SystemClock saat;
    std::unique_ptr<NetworkHttp> http;
    MpvPlayerFactory fabrika;

    // Reads the demo server's request log, a JSON array at /__log, and counts the entries whose
    // "path" field equals the given path exactly.
    int istekSayisi(const QString& yol) {
        const auto cevap = sunucu.get(QStringLiteral("/__log"));
        int n = 0;
        for (const QJsonValue& v : QJsonDocument::fromJson(cevap.body).array())
            n += v.toObject().value("path").toString() == yol ? 1 : 0;
        return n;
    }

private slots:
    // Installs a platform with a real clock, real HTTP and the mpv player factory, so playback
    // goes through the real engine; the catalog must finish loading and hold radio stations before
    // the test runs.
    void initTestCase() {
        QVERIFY(sunucu.start());
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&saat);
        tp->services.clock = &saat;
        tp->services.http = http.get();
        tp->services.players = &fabrika;
        tp->install();
        auto yukleme = Ayar::ornek().yukle();
        Dil::ornek().kur(QStringLiteral("tr"));
        const QVariantMap hesap{{"domain", sunucu.base()}, {"username", "demo"}, {"password", "demo"}};
        auto katalog = Veri::ornek().yukle(hesap);
        QVERIFY(QTest::qWaitFor([&] { return katalog.isReady(); }, kBekle));
        QVERIFY(!Veri::ornek().radyolar().isEmpty());
    }
    void cleanupTestCase() {
        const auto ekranlar = gezgin()->ekranlar();
        if (!ekranlar.isEmpty()) gezgin()->cikar(ekranlar.first());
        // Pending deferred deletions are run at once, so the wait below covers objects released by
        // the removal.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(waitForMpvTeardown(kBekle));
    }

    void kesilenIstasyonKendiligindenDoner() {
        // The first connection is cut after 3 s; the next attempts (the engine's own quick ones and the
        // screen's first) are refused; then the station is back.
        sunucu.postJson(QStringLiteral("/__fault"),
                        R"([{"kind":"drop","stream":"7","after":3,"times":1},
                            {"kind":"status","stream":"7","status":503,"times":5}])");
        // Clearing the log first means the request count below covers this test only.
        sunucu.deleteResource(QStringLiteral("/__log"));
        Ayar::ornek().setSonRadyo(QStringLiteral("7"));
        // A blank screen is pushed first, so the radio screen is not the only one on the stack.
        gezgin()->it(new BosEkran);
        auto* r = new RadyoEkran;
        gezgin()->it(r);
        Player* p = r->oynatici();
        QVERIFY(p && p->hasEngine());
        QSignalSpy oynuyor(p, &Player::playingChanged);

        r->duraklat();
        // On a fresh screen with nothing playing, this call starts the stored last station, 7.
        QCOMPARE(r->calanSid(), QStringLiteral("7"));
        QTRY_VERIFY_WITH_TIMEOUT(r->oynuyor(), kBekle);
        // No picture is made for the radio.
        QCOMPARE(bitir(p->engineProperty("vo")).value_or(std::nullopt), std::optional<QString>("null"));
        QCOMPARE(bitir(p->engineProperty("vo-configured")).value_or(std::nullopt),
                 std::optional<QString>("no"));

        // The drop after 3 s stops playback; the next wait allows three times as long for the
        // refused attempts to pass.
        QTRY_VERIFY_WITH_TIMEOUT(!r->oynuyor(), kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(r->oynuyor(), 3 * kBekle);
        QVERIFY(r->hata().isEmpty());
        QCOMPARE(r->calanSid(), QStringLiteral("7"));
        QVERIFY(!r->durduruldu());
        // The refused attempts were made, and the playing one after them.
        QVERIFY2(istekSayisi(QStringLiteral("/live/demo/<correct>/7.ts")) >= 7,
                 qPrintable(QString::number(istekSayisi(QStringLiteral("/live/demo/<correct>/7.ts")))));
        // At least three changes are expected (start, stop, restart), and the last one must report
        // playing.
        QVERIFY(oynuyor.size() >= 3);
        QCOMPARE(oynuyor.last().at(0).toBool(), true);
        r->kapat();
        QVERIFY(!r->oynatici());
    }
};

int main(int argc, char** argv) {
    // Set before the application exists, so the mpv audio output is null and no sound device is
    // needed.
    qputenv("CORVALIS_MPV_AO", "null");
    QGuiApplication app(argc, argv);
    // libmpv requires the C numeric locale, and QGuiApplication's construction can change the
    // locale, so this must come after it.
    std::setlocale(LC_NUMERIC, "C");
    TstRadyoAkis t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_radyo_akis.moc"
