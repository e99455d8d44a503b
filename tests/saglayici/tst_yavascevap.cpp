// The Xtream client against the demo provider's slow answers: a time-out frees its connection, so a run of
// time-outs never keeps later requests from leaving.

#include "demo/demoserver.h"
#include "http.h"
#include "testplatform.h"
#include "testsunucu.h"
#include "xtream.h"

#include <QJsonArray>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

class TstYavasCevap : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    DemoServer demo;

    int kategoriIstekleri() {
        const DemoServer::Reply r = demo.get(QStringLiteral("/__log"));
        int n = 0;
        for (const QJsonValue v : QJsonDocument::fromJson(r.body).array())
            n += v.toObject().value("query").toObject().value("action").toString() == "get_live_categories";
        return n;
    }

private slots:
    void initTestCase() { QVERIFY(demo.start({QStringLiteral("--no-messages")})); }
    void init() {
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->install();
        demo.deleteResource(QStringLiteral("/__fault"));
        demo.deleteResource(QStringLiteral("/__log"));
    }
    void cleanup() {
        http.reset();
        tp.reset();
    }

    // The answer keeps coming, a byte at a time: only the time-out of the whole request can end it.
    void onZamanAsimiBaglantiBirakmaz() {
        const DemoServer::Reply kural =
            demo.postJson(QStringLiteral("/__fault"),
                          R"({"kind":"trickle","action":"get_live_categories","delay_ms":"100"})");
        QCOMPARE(kural.status, 200);
        const Xtream x(tp->services, demo.base(), QStringLiteral("demo"), QStringLiteral("demo"));
        for (int i = 1; i <= 10; ++i) {
            auto s = baslat(x.canliKategoriler());
            QVERIFY(QTest::qWaitFor([&] { return kategoriIstekleri() == i; }, 10000));
            tp->clock.advance(29000);
            // Pieces arrive meanwhile; a deadline re-armed by them must not outlive the request's 30 s.
            QTest::qWait(400);
            tp->clock.advance(1000);
            QVERIFY2(QTest::qWaitFor([&] { return s->bitti; }, 10000), qPrintable(QString::number(i)));
            QCOMPARE(s->tur, XtreamHatasi::Tur::ZamanAsimi);
        }
        QCOMPARE(demo.deleteResource(QStringLiteral("/__fault")).status, 200);
        // No time passes on the clock: the request must find a free connection and be answered.
        const auto son = calistir(x.canliKategoriler());
        QVERIFY2(son.deger, qPrintable(son.hata.value_or(QStringLiteral("no answer"))));
        QVERIFY(!son.deger->isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstYavasCevap)
#include "tst_yavascevap.moc"
