/*
 * Tests the watch-progress store returned by Izleme::ornek(), which saves the "izleme" preference
 * key. The store keeps per-item playback positions and a capped list of continue-watching entries.
 * Positions go through finishing rules that turn a near-end position into a finished mark, and the
 * store keeps at most 500 keys, evicting the least recently written. The continue list holds JSON
 * entries, newest first, with at most 40 entries. Each test function loads the store with no
 * record on a fresh TestPlatform, then checks results, write counts and saved text.
 */
#include "izleme.h"
#include "testplatform.h"
#include "testutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace corvalis;

namespace {
// A continue-watching entry. id may be a string or a number, so tests can show both count as the
// same item.
QJsonObject giris(const char* tur, const QJsonValue& id, const char* ad = "") {
    return QJsonObject{{"tur", tur}, {"id", id}, {"ad", ad}};
}
// Formats entries as "tur:id". toVariant().toString() turns both 5 and "5" into "5".
QStringList idler(const QList<QJsonObject>& l) {
    QStringList s;
    for (const QJsonObject& o : l)
        s << o.value("tur").toString() + ':' + o.value("id").toVariant().toString();
    return s;
}
} // namespace

class TstIzleme : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> p;

    // Stores or removes the raw "izleme" record, then drives the asynchronous load to completion
    // on the test clock.
    void yukle(const std::optional<QString>& kayit) {
        if (kayit)
            p->preferences.values.insert(QStringLiteral("izleme"), *kayit);
        else
            p->preferences.values.remove(QStringLiteral("izleme"));
        auto t = Izleme::ornek().yukle();
        QVERIFY(test::drive(t, p->clock));
    }
    int yazilan() const { return p->preferences.writes.value(QStringLiteral("izleme")); }
    QString kayit() const { return p->preferences.values.value(QStringLiteral("izleme")); }

private slots:
    void init() {
        p = std::make_unique<TestPlatform>();
        yukle(std::nullopt);
    }
    void cleanup() { p.reset(); }

    // In these rows a position is saved in whole seconds, truncated, so 474.9 gives 474. An item
    // is marked finished, stored as -1, at 95 % or more of its duration. An item longer than 600 s
    // is also marked finished with less than 120 s left, so 780 of 900 is not finished but 800 is.
    // Resume needs at least 30 s, so 25 s is saved but gives no resume. A negative position saves
    // 0. Progress is the saved position over the saved duration, and 0 when finished.
    void finishingRules_data() {
        QTest::addColumn<double>("konum");
        QTest::addColumn<double>("sure");
        QTest::addColumn<qint64>("saklanan"); // stored position
        QTest::addColumn<qint64>("saklananSure");
        QTest::addColumn<qint64>("devam"); // resume position, -1 for none
        QTest::addColumn<double>("ilerleme");
        QTest::newRow("100 min movie at 96 min")
            << 5760.0 << 6000.0 << qint64(-1) << qint64(6000) << qint64(-1) << 0.0;
        QTest::newRow("100 min movie at 94 min")
            << 5640.0 << 6000.0 << qint64(5640) << qint64(6000) << qint64(5640) << 0.94;
        QTest::newRow("15 min episode, 100 s left")
            << 800.0 << 900.0 << qint64(-1) << qint64(900) << qint64(-1) << 0.0;
        QTest::newRow("15 min episode, 120 s left")
            << 780.0 << 900.0 << qint64(780) << qint64(900) << qint64(780) << 780.0 / 900;
        QTest::newRow("9 min episode, 100 s left")
            << 440.0 << 540.0 << qint64(440) << qint64(540) << qint64(440) << 440.0 / 540;
        QTest::newRow("exactly 95 %") << 475.0 << 500.0 << qint64(-1) << qint64(500) << qint64(-1) << 0.0;
        QTest::newRow("just under 95 %")
            << 474.9 << 500.9 << qint64(474) << qint64(500) << qint64(474) << 0.948;
        QTest::newRow("after 25 s") << 25.0 << 3600.0 << qint64(25) << qint64(3600) << qint64(-1)
                                    << 25.0 / 3600;
        QTest::newRow("after 30 s") << 30.0 << 3600.0 << qint64(30) << qint64(3600) << qint64(30)
                                    << 30.0 / 3600;
        QTest::newRow("past the end") << 4000.0 << 3600.0 << qint64(-1) << qint64(3600) << qint64(-1) << 0.0;
        QTest::newRow("negative position")
            << -1.0 << 3600.0 << qint64(0) << qint64(3600) << qint64(-1) << 0.0;
        // The 120 s rule holds only for items longer than 600 s.
        QTest::newRow("600 s item, 100 s left")
            << 500.0 << 600.0 << qint64(500) << qint64(600) << qint64(500) << 500.0 / 600;
        QTest::newRow("601 s item, 100 s left")
            << 501.0 << 601.0 << qint64(-1) << qint64(601) << qint64(-1) << 0.0;
        // Durations past any real item are held at 2^53 s, where whole seconds are still exact.
        const double enUzun = 9007199254740992.0;
        QTest::newRow("huge duration")
            << 5000.0 << 1e300 << qint64(5000) << qint64(enUzun) << qint64(5000) << 5000.0 / enUzun;
        QTest::newRow("huge position and duration")
            << 1e300 << 1e300 << qint64(-1) << qint64(enUzun) << qint64(-1) << 0.0;
    }
    // Every konumYaz in these rows writes exactly once.
    void finishingRules() {
        QFETCH(double, konum);
        QFETCH(double, sure);
        QFETCH(qint64, saklanan);
        QFETCH(qint64, saklananSure);
        QFETCH(qint64, devam);
        QFETCH(double, ilerleme);
        Izleme& iz = Izleme::ornek();
        iz.konumYaz("f1", konum, sure);
        QCOMPARE(iz.kayit("f1"), std::optional(Izleme::Konum{saklanan, saklananSure}));
        QCOMPARE(iz.konum("f1"), devam < 0 ? std::nullopt : std::optional(devam));
        QCOMPARE(iz.bitti("f1"), saklanan == Izleme::kBitti);
        QCOMPARE(iz.ilerleme("f1"), ilerleme);
        QCOMPARE(yazilan(), 1);
    }

    void unknownItem() {
        Izleme& iz = Izleme::ornek();
        QCOMPARE(iz.konum("f9"), std::nullopt);
        QVERIFY(!iz.bitti("f9"));
        QCOMPARE(iz.ilerleme("f9"), 0.0);
    }

    // Durations under one second, non-positive, NaN or infinite are ignored: the earlier position
    // stays and there is no second write.
    void noDurationChangesNothing_data() {
        QTest::addColumn<double>("sure");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("under a second") << 0.9;
        QTest::newRow("negative") << -60.0;
        QTest::newRow("not a number") << qQNaN();
        QTest::newRow("infinite") << qInf();
    }
    void noDurationChangesNothing() {
        QFETCH(double, sure);
        Izleme& iz = Izleme::ornek();
        iz.konumYaz("f1", 100, 3600);
        iz.konumYaz("f1", 10, sure);
        QCOMPARE(iz.konum("f1"), std::optional<qint64>(100));
        QCOMPARE(yazilan(), 1);
    }

    // A finished mark is not permanent: writing an earlier position makes the item resumable
    // again.
    void finishedItemCanBeResumedAgain() {
        Izleme& iz = Izleme::ornek();
        iz.konumYaz("b7", 2950, 3000);
        QVERIFY(iz.bitti("b7"));
        iz.konumYaz("b7", 600, 3000);
        QVERIFY(!iz.bitti("b7"));
        QCOMPARE(iz.konum("b7"), std::optional<qint64>(600));
    }

    // After f0 is rewritten, f1 is the least recently written key, so adding f500 evicts it.
    void oldestPositionsAreForgotten() {
        Izleme& iz = Izleme::ornek();
        for (int i = 0; i < 500; ++i)
            iz.konumYaz("f" + QString::number(i), 100, 3600);
        iz.konumYaz("f0", 200, 3600); // written again: now the newest
        QCOMPARE(iz.anahtarlar().size(), 500);
        iz.konumYaz("f500", 100, 3600);
        QCOMPARE(iz.anahtarlar().size(), 500);
        QVERIFY(!iz.kayit("f1"));
        QCOMPARE(iz.konum("f0"), std::optional<qint64>(200));
        QCOMPARE(iz.anahtarlar().first(), "f2");
        QCOMPARE(iz.anahtarlar().last(), "f500");

        // The order survives a reload: the next eviction still takes the oldest.
        yukle(kayit());
        QCOMPARE(iz.anahtarlar().first(), "f2");
        iz.konumYaz("f501", 100, 3600);
        QVERIFY(!iz.kayit("f2"));
        QVERIFY(iz.kayit("f0"));
    }

    // New entries go to the front. An entry with the same tur and an equal id, string or number,
    // replaces the old one and moves to the front with the new data. devamListesi keeps only one
    // tur, in list order. There are four writes, one per devamEkle.
    void continueWatching() {
        Izleme& iz = Izleme::ornek();
        iz.devamEkle(giris("dizi", "5", "eski"));
        iz.devamEkle(giris("film", "5"));
        iz.devamEkle(giris("film", "8"));
        QCOMPARE(idler(iz.devam()), QStringList({"film:8", "film:5", "dizi:5"}));
        iz.devamEkle(giris("dizi", 5, "yeni")); // the same series, id as a number
        QCOMPARE(idler(iz.devam()), QStringList({"dizi:5", "film:8", "film:5"}));
        QCOMPARE(iz.devam().first().value("ad").toString(), "yeni");
        QCOMPARE(idler(iz.devamListesi("film")), QStringList({"film:8", "film:5"}));
        QCOMPARE(idler(iz.devamListesi("dizi")), QStringList({"dizi:5"}));
        QCOMPARE(yazilan(), 4);
    }

    // Entries 0..40 alternate dizi and film. The 41st addition drops the oldest, dizi:0, which
    // leaves dizi:40 first and film:1 last.
    void continueWatchingKeepsForty() {
        Izleme& iz = Izleme::ornek();
        for (int i = 0; i < 41; ++i)
            iz.devamEkle(giris(i % 2 ? "film" : "dizi", QString::number(i)));
        QCOMPARE(iz.devam().size(), 40);
        QCOMPARE(idler(iz.devam()).first(), "dizi:40");
        QCOMPARE(idler(iz.devam()).last(), "film:1");
    }

    // sifirla writes once more, after the two earlier writes, and saves an empty record.
    void reset() {
        Izleme& iz = Izleme::ornek();
        iz.konumYaz("f1", 100, 3600);
        iz.devamEkle(giris("film", "1"));
        iz.sifirla();
        QVERIFY(iz.anahtarlar().isEmpty());
        QVERIFY(iz.devam().isEmpty());
        QCOMPARE(kayit(), R"({"konum":{},"devam":[]})");
        QCOMPARE(yazilan(), 3);
    }

    // These rows expect a malformed position member to discard all positions and the continue list
    // too. That includes a non-object, a non-integer, a text value and a one-element array. A
    // malformed continue list, or a bad entry in it, drops only the list. Entries need no tur to
    // be kept.
    void loading_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("beklenen"); // what the loaded store writes back
        const QString bos = R"({"konum":{},"devam":[]})";
        QTest::newRow("not JSON") << R"({"konum":{"f1":[100,3600]})" << bos;
        QTest::newRow("not an object") << "7" << bos;
        QTest::newRow("positions not an object")
            << R"({"konum":[],"devam":[{"tur":"film","id":"1"}]})" << bos;
        QTest::newRow("real position")
            << R"({"konum":{"f1":[100,3600],"f2":[1.5,20]},"devam":[{"id":"1"}]})" << bos;
        QTest::newRow("text position") << R"({"konum":{"f1":["100",3600]}})" << bos;
        QTest::newRow("one number") << R"({"konum":{"f1":[100]}})" << bos;
        QTest::newRow("entry not an object") << R"({"konum":{"f1":[100,3600]},"devam":[{"id":"1"},2]})"
                                             << R"({"konum":{"f1":[100,3600]},"devam":[]})";
        QTest::newRow("list not an array") << R"({"konum":{"f1":[100,3600]},"devam":{}})"
                                           << R"({"konum":{"f1":[100,3600]},"devam":[]})";
        QTest::newRow("only the list") << R"({"devam":[{"id":"1"}]})"
                                       << R"({"konum":{},"devam":[{"id":"1"}]})";
    }
    void loading() {
        QFETCH(QString, kayit);
        QFETCH(QString, beklenen);
        yukle(kayit);
        QCOMPARE(Izleme::ornek().kayitMetni(), beklenen);
    }

    // Positions are written in whole seconds and in write order, and 890 of 900 is saved as
    // finished (-1). Continue entries keep nested objects and fractional numbers. The record has
    // only the two top-level members.
    void recordRoundTrip() {
        Izleme& iz = Izleme::ornek();
        iz.konumYaz("f9", 100.7, 3600.2);
        iz.konumYaz("b2", 890, 900);
        iz.konumYaz("f\"ç", 40, 60);
        iz.devamEkle(
            QJsonObject{{"tur", "dizi"}, {"id", "3"}, {"bolum", QJsonObject{{"sezon", 1}}}, {"puan", 7.5}});
        const QString yazilan = kayit();
        QCOMPARE(yazilan.section(",\"devam\"", 0, 0),
                 QStringLiteral("{\"konum\":{\"f9\":[100,3600],\"b2\":[-1,900],\"f\\\"ç\":[40,60]}"));
        const QJsonObject o = QJsonDocument::fromJson(yazilan.toUtf8()).object();
        QCOMPARE(o.size(), 2);
        QCOMPARE(
            o.value("devam").toArray().first().toObject().value("bolum").toObject().value("sezon").toInt(),
            1);
        yukle(yazilan);
        QCOMPARE(iz.anahtarlar(), QStringList({"f9", "b2", "f\"ç"}));
        QCOMPARE(iz.devam().first().value("puan").toDouble(), 7.5);
        QCOMPARE(iz.kayitMetni(), yazilan);
    }
};

QTEST_MAIN(TstIzleme)
#include "tst_izleme.moc"
