// The playing event of the real engine on live streams of the demo provider: when a stream counts as
// playing, through cache refills, drops, failures, stops and a change of stream.
#include "demoserver.h"
#include "mpvplayer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <clocale>

using namespace corvalis;

namespace {
const int kBekle = 30000;

template <typename T> std::optional<T> bitir(QCoro::Task<T> task) {
    std::optional<T> out;
    auto w = [](QCoro::Task<T> t, std::optional<T>* o) -> QCoro::Task<> {
        *o = co_await std::move(t);
    }(std::move(task), &out);
    (void)QTest::qWaitFor([&] { return w.isReady(); }, kBekle);
    return out;
}

QList<bool> degerler(const QSignalSpy& spy) {
    QList<bool> out;
    for (const auto& args : spy)
        out.append(args.at(0).toBool());
    return out;
}
} // namespace

class TestMpvAkis : public QObject {
    Q_OBJECT
    DemoServer sunucu;

    static std::unique_ptr<MpvPlayer> yeni() {
        PlayerConfig cfg;
        cfg.videoOutput = QStringLiteral("null");
        return std::make_unique<MpvPlayer>(cfg, nullptr);
    }
    // A radio station of the demo catalogue (every 7th stream).
    QString istasyon(int id) const { return sunucu.base() + QStringLiteral("/live/demo/demo/%1.ts").arg(id); }
    void ariza(const QByteArray& kural) {
        QCOMPARE(sunucu.postJson(QStringLiteral("/__fault"), kural).status, 200);
    }

private slots:
    void initTestCase() { QVERIFY(sunucu.start()); }
    void cleanup() { sunucu.deleteResource(QStringLiteral("/__fault")); }

    void akisBaslayincaOynar() {
        auto p = yeni();
        QSignalSpy oynuyor(p.get(), &Player::playingChanged);
        QVERIFY(bitir(p->open(istasyon(7))).value_or(false));
        // Connecting is buffering, not playing.
        QVERIFY(p->buffering());
        QVERIFY(!p->playing());
        QTRY_VERIFY_WITH_TIMEOUT(p->playing(), kBekle);
        QVERIFY(p->position() >= 0);
        QCOMPARE(degerler(oynuyor), QList<bool>{true});
    }

    void acilamayanAkisHicOynamaz_data() {
        QTest::addColumn<QByteArray>("kural");
        QTest::newRow("status 503") << QByteArray(R"({"kind":"status","stream":"7","status":503})");
        QTest::newRow("closed at once") << QByteArray(R"({"kind":"drop","stream":"7","after":0})");
    }
    void acilamayanAkisHicOynamaz() {
        QFETCH(QByteArray, kural);
        ariza(kural);
        auto p = yeni();
        QSignalSpy oynuyor(p.get(), &Player::playingChanged);
        QSignalSpy bitti(p.get(), &Player::completedChanged);
        QSignalSpy hata(p.get(), &Player::errorOccurred);
        QVERIFY(bitir(p->open(istasyon(7))).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(!p->buffering() && (!hata.isEmpty() || p->completed()), kBekle);
        QVERIFY(!p->playing());
        QVERIFY2(!degerler(oynuyor).contains(true), qPrintable(p->recentLog().join('\n')));
    }

    // A silent connection empties the cache: the player waits for it and still plays.
    void dolumSirasindaOynamayaDevamEder() {
        ariza(R"({"kind":"stall","stream":"7","after":2})");
        auto p = yeni();
        QVERIFY(bitir(p->setEngineProperty(QStringLiteral("network-timeout"), QStringLiteral("120")))
                    .value_or(false));
        QVERIFY(bitir(p->open(istasyon(7))).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->playing() && !p->buffering(), kBekle);
        QSignalSpy oynuyor(p.get(), &Player::playingChanged);
        QTRY_VERIFY_WITH_TIMEOUT(p->buffering(), kBekle);
        QVERIFY(p->playing());
        QVERIFY(!p->completed());
        QVERIFY(oynuyor.isEmpty());
        p->release();
        QCOMPARE(degerler(oynuyor), QList<bool>{false});
    }

    // A stream that is cut, or silent beyond the network time-out, stops playing.
    void kopanAkisDurur_data() {
        QTest::addColumn<QByteArray>("kural");
        QTest::newRow("dropped") << QByteArray(R"({"kind":"drop","stream":"7","after":2,"times":1})");
        QTest::newRow("silent past the time-out")
            << QByteArray(R"({"kind":"stall","stream":"7","after":2,"times":1})");
    }
    void kopanAkisDurur() {
        QFETCH(QByteArray, kural);
        ariza(kural);
        auto p = yeni();
        QVERIFY(bitir(p->setEngineProperty(QStringLiteral("network-timeout"), QStringLiteral("2")))
                    .value_or(false));
        QSignalSpy oynuyor(p.get(), &Player::playingChanged);
        QVERIFY(bitir(p->open(istasyon(7))).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->playing(), kBekle);
        QTRY_VERIFY_WITH_TIMEOUT(!p->playing(), kBekle);
        QCOMPARE(degerler(oynuyor), (QList<bool>{true, false}));
        // Opening the station again plays it (the fault was used up).
        QVERIFY(bitir(p->open(istasyon(7))).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->playing(), kBekle);
        QVERIFY(!p->completed());
    }

    void durdurulanVeDegisenAkis() {
        auto p = yeni();
        QSignalSpy oynuyor(p.get(), &Player::playingChanged);
        QVERIFY(bitir(p->open(istasyon(7))).value_or(false));
        QTRY_VERIFY_WITH_TIMEOUT(p->playing(), kBekle);
        // Another station: the first stops at once, the second plays once it has begun.
        QVERIFY(bitir(p->open(istasyon(14))).value_or(false));
        QCOMPARE(degerler(oynuyor), (QList<bool>{true, false}));
        QTRY_VERIFY_WITH_TIMEOUT(p->playing(), kBekle);
        p->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!p->playing(), kBekle);
        QCOMPARE(degerler(oynuyor), (QList<bool>{true, false, true, false}));
        QVERIFY(!p->buffering());
    }
};

int main(int argc, char** argv) {
    qputenv("CORVALIS_MPV_AO", "null");
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    TestMpvAkis t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mpvakis.moc"
