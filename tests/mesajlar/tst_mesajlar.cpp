// Operator messages against the demo provider: poll timing, identifiers, duplicates, confirmation and read
// receipts, pings while a dialog is open, and the exit notice against a service that does not answer.

#include "demo/demoserver.h"
#include "dil.h"
#include "gezgin.h"
#include "http.h"
#include "mesajlar.h"
#include "soru.h"
#include "testplatform.h"
#include "testutil.h"
#include "yoklama.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

// Each test gets a fresh TestPlatform with its manual clock, no fault rule, an empty message list,
// a cleared request log and a Soru base screen.
class TstMesajlar : public QObject {
    Q_OBJECT
    DemoServer demo;
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    // A QPointer, so cleanup() skips cikar when the screen has been destroyed; noScreenNoDialog
    // removes it itself.
    QPointer<Soru> taban; // the screen the dialogs are shown over

    // The demo server's request log as a JSON array; each entry carries path, method, headers and
    // form, as read below.
    QJsonArray log() { return QJsonDocument::fromJson(demo.get(QStringLiteral("/__log")).body).array(); }
    // Requests to a path, in order, with their form fields.
    QList<QJsonObject> istekler(const QString& yol) {
        // Keeps log order, so first() is the earliest request to the path.
        QList<QJsonObject> out;
        for (const QJsonValue v : log())
            if (v.toObject().value("path").toString() == yol) out.append(v.toObject());
        return out;
    }
    // Number of logged requests to the path.
    int sayi(const QString& yol) { return int(istekler(yol).size()); }
    void mesajlar(const QByteArray& json) {
        // Replaces the messages the demo server hands out; the server must accept the list with
        // status 200.
        QCOMPARE(demo.postJson(QStringLiteral("/__messages"), json).status, 200);
    }
    // The top screen when it is a message dialog, null otherwise.
    MesajPenceresi* pencere() { return qobject_cast<MesajPenceresi*>(gezgin()->ust()); }
    // Lets the requests in flight arrive and answer.
    void bekle(int ms = 300) { QTest::qWait(ms); }
    // Moves the manual clock and lets the tick's request go out and come back.
    void ilerle(qint64 ms) {
        // Moves the manual clock, then waits 300 ms in real time for the request a timer tick sent
        // to get its answer.
        tp->clock.advance(ms);
        bekle();
    }

private slots:
    void initTestCase() {
        // The server starts with the --no-messages option; each test sets its own list through
        // /__messages.
        QVERIFY(demo.start({QStringLiteral("--no-messages")}));
        // Points the code under test at the demo server; exitNoticeWithoutService changes it and
        // puts it back.
        qputenv("TAVRIK_PANEL", demo.base().toUtf8());
        Dil::ornek().kur(QStringLiteral("tr"));
    }
    void cleanupTestCase() { qunsetenv("TAVRIK_PANEL"); }

    void init() {
        tp = std::make_unique<TestPlatform>();
        // The HTTP client runs on the platform's manual clock, so the request timeouts tested
        // below move only with tp->clock.
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->install();
        // The fault rule and the message list are reset before the log is cleared, so the counts
        // in each test start from zero.
        demo.deleteResource(QStringLiteral("/__fault"));
        mesajlar("[]");
        demo.deleteResource(QStringLiteral("/__log"));
        // The base screen dialogs open over; failedPollShowsNothing checks it is still on top.
        taban = new Soru(QStringLiteral("taban"));
        gezgin()->it(taban);
    }
    void cleanup() {
        // The base screen is removed only when it still exists.
        if (taban) gezgin()->cikar(taban);
        // Requests still running end first, while the clock and the server they use are still there.
        http.reset();
        // The platform goes after http, whose requests use its clock.
        tp.reset();
    }

    void kimlik_data() {
        QTest::addColumn<QJsonValue>("deger");
        // Rows with -1 expect no id at all.
        QTest::addColumn<qint64>("beklenen"); // -1: skipped
        QTest::newRow("number 7") << QJsonValue(7) << qint64(7);
        QTest::newRow("text 12") << QJsonValue("12") << qint64(12);
        // From here on no id: text that is not decimal digits, a fraction, hex text, empty text,
        // null and an object.
        QTest::newRow("abc") << QJsonValue("abc") << qint64(-1);
        QTest::newRow("7.5") << QJsonValue(7.5) << qint64(-1);
        QTest::newRow("hex text") << QJsonValue("0x10") << qint64(-1);
        QTest::newRow("empty") << QJsonValue("") << qint64(-1);
        QTest::newRow("null") << QJsonValue() << qint64(-1);
        QTest::newRow("object") << QJsonValue(QJsonObject{{"id", 1}}) << qint64(-1);
    }
    void kimlik() {
        QFETCH(QJsonValue, deger);
        QFETCH(qint64, beklenen);
        const std::optional<qint64> id = mesajKimligi(deger);
        // value_or(-1) folds "no id" into -1 so one column covers both outcomes.
        QCOMPARE(id.value_or(-1), beklenen);
    }

    // The caller tries the next base address after an unreadable answer (a throw) and stops at any other.
    void yoklamaCevabiOkunur_data() {
        // beklenen separates a throw, nullopt ("none"), an empty list ("") and the ids in order.
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("beklenen"); // "throws", "none" or the ids read
        // The 0xff byte makes the body invalid UTF-8, which throws just like non-JSON text does.
        QTest::newRow("not UTF-8") << QByteArray("{\"durum\":\"ok\",\"x\":\"\xff\"}") << "throws";
        QTest::newRow("not JSON") << QByteArray("<html>") << "throws";
        // A JSON array, or durum other than "ok", gives nullopt: the answer was read but holds no
        // usable list.
        QTest::newRow("an array") << QByteArray(R"([{"id":1}])") << "none";
        QTest::newRow("durum is not ok") << QByteArray(R"({"durum":"hata","mesajlar":[{"id":1}]})") << "none";
        // durum "ok" without mesajlar gives an empty list, shown as the empty string.
        QTest::newRow("ok without a list") << QByteArray(R"({"durum":"ok"})") << "";
        QTest::newRow("odd elements left out, order kept")
            << QByteArray(R"({"durum":"ok","mesajlar":[{"id":"12"},5,{"id":"x"},{"id":-3},null,{"id":7}]})")
            << "12,-3,7";
    }
    void yoklamaCevabiOkunur() {
        QFETCH(QByteArray, govde);
        QFETCH(QString, beklenen);
        QString okunan;
        try {
            const std::optional<QList<Mesaj>> liste = yoklamaCevabi(govde);
            QStringList idler;
            for (const Mesaj& m : liste.value_or(QList<Mesaj>{}))
                idler << QString::number(m.id);
            // Distinguishes nullopt ("none") from a present but empty list (the empty string).
            okunan = liste ? idler.join(QLatin1Char(',')) : QStringLiteral("none");
        } catch (const std::runtime_error&) {
            okunan = QStringLiteral("throws");
        }
        QCOMPARE(okunan, beklenen);
    }

    void pollsAfter8sThenEvery60s() {
        // Clock totals: 7900 sends nothing; 8000 sends the first poll; 59000 still one; 60000 the
        // second; 120000 the third.
        Mesajlar& m = Mesajlar::ornek();
        m.baslat(gezgin());
        // Started a second time on purpose.
        m.baslat(gezgin());
        ilerle(7900);
        QCOMPARE(sayi("/api/v1/mesajlar"), 0);
        ilerle(100);
        QTRY_COMPARE(sayi("/api/v1/mesajlar"), 1);
        const QJsonObject ilk = istekler("/api/v1/mesajlar").first();
        // Each poll is a POST whose form carries non-empty mac, key and belirtec fields.
        QCOMPARE(ilk.value("method").toString(), QStringLiteral("POST"));
        QCOMPARE(ilk.value("headers").toObject().value("User-Agent").toString(),
                 QStringLiteral("CorvalisMasaustu/1.8.0 (mac)"));
        const QJsonObject form = ilk.value("form").toObject();
        QVERIFY(!form.value("mac").toString().isEmpty());
        QVERIFY(!form.value("key").toString().isEmpty());
        QVERIFY(!form.value("belirtec").toString().isEmpty());
        ilerle(51000);
        QCOMPARE(sayi("/api/v1/mesajlar"), 1);
        // The second start changed nothing: one poll per minute.
        ilerle(1000);
        QTRY_COMPARE(sayi("/api/v1/mesajlar"), 2);
        ilerle(60000);
        QTRY_COMPARE(sayi("/api/v1/mesajlar"), 3);
        // A further real wait without moving the clock must not bring a fourth poll.
        bekle();
        QCOMPARE(sayi("/api/v1/mesajlar"), 3);
    }

    void messagesShownConfirmedAndShownAgain() {
        // Six entries: id "abc", id 7 with an empty title and markup, "7" again with a new title,
        // 8, 9, and a bare string.
        mesajlar(R"([{"id":"abc","baslik":"Atla","metin":"x"},)"
                 R"({"id":7,"baslik":"","metin":"<b>kalın değil</b> & <a href='http://x'>bağ</a>"},)"
                 R"({"id":"7","baslik":"Aynı","metin":"yine"},)"
                 R"({"id":8,"baslik":"Sekiz","metin":"ikinci"},)"
                 R"({"id":9,"baslik":"Dokuz","metin":"üçüncü"},)"
                 R"("bir metin"])");
        Mesajlar& m = Mesajlar::ornek();
        m.baslat(gezgin());
        // _yokla starts one poll at once, without waiting for the timer; t finishes only after the
        // dialogs are closed.
        auto t = m._yokla();
        QTRY_VERIFY(pencere());
        QVERIFY(m.pencereAcik());
        // "abc" skipped; an empty title is "Mesaj"; the body comes as it was sent.
        QCOMPARE(pencere()->baslik(), QStringLiteral("Mesaj"));
        QCOMPARE(pencere()->metin(), QStringLiteral("<b>kalın değil</b> & <a href='http://x'>bağ</a>"));
        // Return on the first dialog confirms 7, which sends exactly one receipt, with id "7".
        pencere()->tus(Qt::Key_Return, 0, {}, false);
        // The duplicate 7 is not shown; 8 is.
        QTRY_VERIFY(pencere() && pencere()->baslik() == QLatin1String("Sekiz"));
        QTRY_COMPARE(sayi("/api/v1/mesaj-okundu"), 1);
        QCOMPARE(istekler("/api/v1/mesaj-okundu").first().value("form").toObject().value("id").toString(),
                 QStringLiteral("7"));
        // Closed without the button: no receipt, and 9 waits for the next poll.
        pencere()->tus(Qt::Key_Escape, 0, {}, false);
        // Escape ends the run: the poll finishes, the dialog is gone, and the service is neither
        // showing nor polling.
        QVERIFY(finishes(t));
        QVERIFY(!pencere());
        QVERIFY(!m.pencereAcik());
        QVERIFY(!m.yoklaniyor());
        bekle();
        QCOMPARE(sayi("/api/v1/mesaj-okundu"), 1);
        // The shown set holds 7 and 8: 9 was never reached, and 8 was shown but not confirmed.
        QCOMPARE(m._gosterilen(), (QSet<qint64>{7, 8}));

        // Next poll: 7 is read and no longer sent; 8 comes back.
        auto u = m._yokla();
        QTRY_VERIFY(pencere());
        QCOMPARE(pencere()->baslik(), QStringLiteral("Sekiz"));
        // okudum() confirms like the Return key did, moving on to 9.
        pencere()->okudum();
        QTRY_VERIFY(pencere() && pencere()->baslik() == QLatin1String("Dokuz"));
        pencere()->okudum();
        QVERIFY(finishes(u));
        // Three receipts in total: 7 from the first round, and 8 and 9 from this one.
        QTRY_COMPARE(sayi("/api/v1/mesaj-okundu"), 3);
        QStringList okunan;
        for (const QJsonObject& o : istekler("/api/v1/mesaj-okundu"))
            okunan << o.value("form").toObject().value("id").toString();
        // Receipts are not awaited: they may arrive in any order.
        okunan.sort();
        QCOMPARE(okunan, (QStringList{"7", "8", "9"}));
    }

    void ticksPingWhileADialogIsOpen() {
        mesajlar(R"([{"id":1,"baslik":"Bir","metin":"x"}])");
        Mesajlar& m = Mesajlar::ornek();
        m.baslat(gezgin());
        // 8000 ms brings the first poll and its dialog; each further minute adds a poll while that
        // dialog stays open.
        ilerle(8000);
        QTRY_VERIFY(pencere());
        // Screen count with the first dialog open; later ticks must not change it.
        const int ekranlar = gezgin()->sayi();
        QCOMPARE(sayi("/api/v1/mesajlar"), 1);
        ilerle(60000);
        QTRY_COMPARE(sayi("/api/v1/mesajlar"), 2);
        ilerle(60000);
        QTRY_COMPARE(sayi("/api/v1/mesajlar"), 3);
        // Pings only: no second dialog over the first.
        QCOMPARE(gezgin()->sayi(), ekranlar);
        // The poll stays in progress while its dialog is open, and ends only after okudum().
        QVERIFY(m.yoklaniyor());
        pencere()->okudum();
        QTRY_VERIFY(!m.yoklaniyor());
        QTRY_COMPARE(sayi("/api/v1/mesaj-okundu"), 1);
    }

    void noScreenNoDialog() {
        mesajlar(R"([{"id":1,"baslik":"Bir","metin":"x"}])");
        // With the base screen removed, gezgin holds no screens, so a poll with a message must
        // finish without adding one.
        gezgin()->cikar(taban);
        Mesajlar::ornek().baslat(gezgin());
        auto t = Mesajlar::ornek()._yokla();
        QVERIFY(finishes(t));
        QCOMPARE(gezgin()->sayi(), 0);
        QVERIFY(!Mesajlar::ornek().yoklaniyor());
    }

    void failedPollShowsNothing_data() {
        // Three failures on the poll path: HTTP 500, a malformed body and a dropped connection.
        QTest::addColumn<QString>("kural");
        QTest::newRow("HTTP 500") << R"({"kind":"status","path":"/api/v1/mesajlar","status":500})";
        QTest::newRow("not JSON") << R"({"kind":"malformed","path":"/api/v1/mesajlar"})";
        QTest::newRow("dropped") << R"({"kind":"drop","path":"/api/v1/mesajlar"})";
    }
    void failedPollShowsNothing() {
        QFETCH(QString, kural);
        mesajlar(R"([{"id":1,"baslik":"Bir","metin":"x"}])");
        // The fault is installed after a message is set, so a poll that got through would open a
        // dialog.
        demo.postJson(QStringLiteral("/__fault"), kural.toUtf8());
        Mesajlar::ornek().baslat(gezgin());
        auto t = Mesajlar::ornek()._yokla();
        QVERIFY(finishes(t));
        // The base screen is still on top: nothing was shown.
        QCOMPARE(gezgin()->ust(), taban.data());
        QVERIFY(!Mesajlar::ornek().yoklaniyor());
    }

    void pollTimesOutAfter10s() {
        // The server holds the answer 30 s, while the poll gives up at 10 s on the manual clock:
        // 9900 ms is not yet enough, 10100 ms ends it.
        demo.postJson(QStringLiteral("/__fault"),
                      R"({"kind":"delay","path":"/api/v1/mesajlar","delay_ms":30000})");
        auto t = Mesajlar::ornek()._yokla();
        // Real time for the request to reach the server before the manual clock moves.
        bekle();
        tp->clock.advance(9900);
        bekle(50);
        QVERIFY(!t.isReady());
        tp->clock.advance(200);
        QVERIFY(finishes(t));
        QVERIFY(!Mesajlar::ornek().yoklaniyor());
    }

    void exitNoticeBoundedBy2s() {
        // The exit notice is held 30 s by the server but ends by 2 s on the manual clock: 1900 ms
        // still running, 2100 ms finished.
        demo.postJson(QStringLiteral("/__fault"),
                      R"({"kind":"delay","path":"/api/v1/cikis","delay_ms":30000})");
        Mesajlar& m = Mesajlar::ornek();
        m.baslat(gezgin());
        auto t = m.cikis();
        QTRY_COMPARE(sayi("/api/v1/cikis"), 1);
        tp->clock.advance(1900);
        bekle(50);
        QVERIFY(!t.isReady());
        tp->clock.advance(200);
        QVERIFY(finishes(t));
        // Stopped: neither the first poll nor a periodic one goes out.
        ilerle(130000);
        // The 130000 ms covers the 8 s first poll and both minute ticks, yet none went out after
        // cikis().
        QCOMPARE(sayi("/api/v1/mesajlar"), 0);
        const QJsonObject form = istekler("/api/v1/cikis").first().value("form").toObject();
        // The exit notice carries a non-empty belirtec.
        QVERIFY(!form.value("belirtec").toString().isEmpty());
    }

    void exitNoticeWithoutService() {
        // A base address where no service answers.
        qputenv("TAVRIK_PANEL", "http://127.0.0.1:9");
        auto t = Mesajlar::ornek().cikis();
        const bool bitti = drive(t, tp->clock, 2000);
        // Restored before QVERIFY, which returns on failure, so later tests never run against the
        // dead address.
        qputenv("TAVRIK_PANEL", demo.base().toUtf8());
        QVERIFY(bitti);
    }
};

QTEST_MAIN(TstMesajlar)
#include "tst_mesajlar.moc"
