// Catch-up: the channel and guide fields that tell what is recorded, the server's clock, both address forms,
// and finding and remembering the form an account's server answers.

#include "arsiv.h"
#include "cozumleyici.h"
#include "http.h"
#include "testplatform.h"
#include "testutil.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

using namespace corvalis;
using namespace corvalis::test;

// Registers std::optional<int> with Qt's meta-type system, so the fark data table can hold it as a
// column and QFETCH can read it back. Without this the column of guide offsets would not compile.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Reads the ISO text, then moves it into UTC while keeping the same date and clock digits. The
// digits therefore name a UTC moment whatever zone the machine is in: "2026-12-16T17:00:00"
// becomes 17:00 UTC, not 17:00 local time.
QDateTime utc(const QString& metin) {
    QDateTime z = QDateTime::fromString(metin, Qt::ISODate);
    z.setTimeZone(QTimeZone::utc());
    return z;
}

// A server behind the HTTP service: the account answer with a server clock, and a status per path prefix
// for the catch-up addresses (404 for any other).
class ArsivSunucusu : public Http {
public:
    // Placed under "server_info" in each account answer. The tests fill it with timezone, time_now
    // and timestamp_now so the code under test can work out the server's clock.
    QJsonObject sunucuBilgisi;
    QList<std::pair<QString, int>> durumlar; // path prefix -> status; 0: no answer (network failure)
    QStringList sorulan;                     // catch-up addresses asked
    // Counts requests to /player_api.php. It shows how often the account, and so the server clock,
    // was asked for; bicimBulunur expects exactly one across several opens.
    int hesapSorusu = 0;

    // Both plain requests are answered at once from cevap; headers and time-out are ignored.
    QCoro::Task<HttpResponse> get(QUrl url, HttpHeaders, int) override { co_return cevap(url); }
    QCoro::Task<HttpResponse> postForm(QUrl url, FormFields, HttpHeaders, int) override {
        co_return cevap(url);
    }
    // Hands the whole body to the chunk handler in one piece, and only for a 2xx answer with
    // content. The body is then cleared, so the caller sees the bytes only through the handler, as
    // with a streamed download.
    QCoro::Task<HttpResponse> download(QUrl url, HttpHeaders, DownloadLimits, ChunkHandler parca) override {
        HttpResponse r = cevap(url);
        if (r.status >= 200 && r.status < 300 && !r.body.isEmpty()) parca(r.body, r.body.size(), -1);
        r.body.clear();
        co_return r;
    }

private:
    // The account path is answered with auth 1 and the current sunucuBilgisi and is not added to
    // sorulan. Every other address is recorded, so sorulan holds only the catch-up probes, and it
    // starts as 404 before the prefix table is consulted.
    HttpResponse cevap(const QUrl& url) {
        HttpResponse r;
        if (url.path() == QLatin1String("/player_api.php")) {
            ++hesapSorusu;
            r.status = 200;
            r.body = QJsonDocument(
                         QJsonObject{{"user_info", QJsonObject{{"auth", 1}}}, {"server_info", sunucuBilgisi}})
                         .toJson();
            return r;
        }
        sorulan << url.toString();
        r.status = 404;
        // The loop does not stop at the first match, so when two prefixes match, the one later in
        // durumlar decides the status.
        for (const auto& [yol, durum] : durumlar)
            if (url.path().startsWith(yol)) {
                r.status = durum;
                // A status of 0 stands for no answer at all: the response carries a network error
                // with a refused connection instead of an HTTP status.
                if (durum == 0) {
                    r.error = HttpError::Network;
                    r.failure = NetworkFailure::Refused;
                }
            }
        // Only 200 and 206 get a body, so a redirect or error page never looks like recorded
        // content.
        if (r.status == 200 || r.status == 206) r.body = QByteArray(188, 'G');
        return r;
    }
};

} // namespace

class TstArsiv : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    // A member of the test object, so it outlives each test function; init clears its fields,
    // because earlier rows leave prefixes, asked addresses and counts behind.
    ArsivSunucusu sunucu;

private slots:
    // Qt Test runs init before each test function and each data row. A fresh platform is built,
    // pointed at sunucu for HTTP and installed, so every row starts from the same services.
    void init() {
        tp = std::make_unique<TestPlatform>();
        tp->services.http = &sunucu;
        tp->install();
        sunucu.sunucuBilgisi = {};
        sunucu.durumlar.clear();
        sunucu.sorulan.clear();
        sunucu.hesapSorusu = 0;
    }

    // Both forms, the container extension, and credentials and ids that must not change the address.
    void adresler_data() {
        // When yol is true the path form is built, otherwise the query form; parola and sid vary,
        // and the user name stays "demo".
        QTest::addColumn<bool>("yol");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QString>("uzanti");
        QTest::addColumn<QString>("beklenen");
        const QString t = QStringLiteral("http://h:8080/");
        QTest::newRow("yol ts") << true << "demo"
                                << "12"
                                << "ts" << t + "timeshift/demo/demo/75/2026-12-16:19-00/12.ts";
        QTest::newRow("yol m3u8") << true << "demo"
                                  << "12"
                                  << "m3u8" << t + "timeshift/demo/demo/75/2026-12-16:19-00/12.m3u8";
        // The id is percent-encoded into one path segment ("../../x" becomes "..%2F..%2Fx"), so it
        // cannot climb out of the timeshift path.
        QTest::newRow("yol, a path in the id")
            << true << "demo"
            << "../../x"
            << "ts" << t + "timeshift/demo/demo/75/2026-12-16:19-00/..%2F..%2Fx.ts";
        // In the query form the start's colon is encoded ("19-00" after "%3A") and the length goes
        // in duration=75.
        QTest::newRow("sorgu") << false << "demo"
                               << "12"
                               << "ts"
                               << t + "streaming/timeshift.php?username=demo&password=demo&stream=12&start="
                                      "2026-12-16%3A19-00&duration=75";
        // '&', '=', space and '#' in the password are encoded, so the password stays one value and
        // cannot add a stream parameter or cut the query.
        QTest::newRow("sorgu, a password that would add parameters")
            << false << "p&stream=9 #"
            << "12"
            << "ts"
            << t + "streaming/timeshift.php?username=demo&password=p%26stream%3D9%20%23&stream=12&start="
                   "2026-12-16%3A19-00&duration=75";
    }
    void adresler() {
        QFETCH(bool, yol);
        QFETCH(QString, parola);
        QFETCH(QString, sid);
        QFETCH(QString, uzanti);
        QFETCH(QString, beklenen);
        const Xtream x(tp->services, QStringLiteral("http://h:8080"), QStringLiteral("demo"), parola);
        QCOMPARE(x.arsivAdresi(yol ? Xtream::ArsivBicimi::Yol : Xtream::ArsivBicimi::Sorgu, sid,
                               QStringLiteral("2026-12-16:19-00"), 75, uzanti),
                 beklenen);
    }

    // The start in the server's wall clock (its minute) and the length in whole minutes.
    void baslangic_data() {
        // fark is the server's offset from UTC in seconds; metin is the start as yyyy-MM-dd:HH-mm
        // in the server's wall clock.
        QTest::addColumn<QDateTime>("an");
        QTest::addColumn<int>("fark");
        QTest::addColumn<QString>("metin");
        QTest::newRow("UTC+3") << utc("2026-12-16T17:00:00") << 10800 << "2026-12-16:20-00";
        // 17:05:59 UTC plus 3 h is 20:05:59; the seconds are dropped rather than rounded, giving
        // 20-05.
        QTest::newRow("seconds dropped") << utc("2026-12-16T17:05:59") << 10800 << "2026-12-16:20-05";
        // −18000 s is five hours west: 02:10 UTC becomes 21:10 on the day before.
        QTest::newRow("west, the day before") << utc("2026-12-16T02:10:00") << -18000 << "2026-12-15:21-10";
        // 19800 s is 5 h 30 min: 20:00 UTC on 31 December becomes 01:30 on the next day and year.
        QTest::newRow("half hour east") << utc("2026-12-31T20:00:00") << 19800 << "2027-01-01:01-30";
    }
    void baslangic() {
        QFETCH(QDateTime, an);
        QFETCH(int, fark);
        QFETCH(QString, metin);
        QCOMPARE(Arsiv::baslangicMetni(an, fark), metin);
    }

    // The length in minutes: 17:00 to 18:15 is 75.
    void dakika() {
        QCOMPARE(Arsiv::dakika(utc("2026-12-16T17:00:00"), utc("2026-12-16T18:15:00")), 75);
        // From the start's minute to the end, rounded up: 17:00 to 18:15:20 needs 76 minutes.
        QCOMPARE(Arsiv::dakika(utc("2026-12-16T17:00:40"), utc("2026-12-16T18:15:20")), 76);
        // An empty span still gives one minute, not zero.
        QCOMPARE(Arsiv::dakika(utc("2026-12-16T17:00:00"), utc("2026-12-16T17:00:00")), 1);
    }

    // The server's offset: the account's clock, a non-standard zone name, the guide's own local text, and the
    // days the clocks change (Europe/Berlin: 2026-03-29 02:00 CET -> 03:00 CEST).
    void fark_data() {
        // bolge is the account's timezone text; saat and damga are the server's wall clock and the
        // same moment as a Unix time; programFarki is the offset read from a guide entry, if any;
        // an is the programme start.
        QTest::addColumn<QString>("bolge");
        QTest::addColumn<QString>("saat"); // time_now
        QTest::addColumn<qint64>("damga"); // timestamp_now
        QTest::addColumn<std::optional<int>>("programFarki");
        QTest::addColumn<QDateTime>("an");
        QTest::addColumn<int>("fark");
        // d is 17:00 UTC; a time_now of 20:00 against it puts the server three hours east.
        const qint64 d = utc("2026-12-16T17:00:00").toSecsSinceEpoch();
        // yaz is 10:00 UTC on 30 March, after the change; a time_now of 12:00 against it gives +2
        // h (CEST).
        const qint64 yaz = utc("2026-03-30T10:00:00").toSecsSinceEpoch();
        const auto yok = std::optional<int>();
        QTest::newRow("non-standard name, the clock tells")
            << "UTC+3"
            << "2026-12-16 20:00:00" << d << yok << utc("2026-12-15T18:00:00") << 10800;
        // 19:59:20 against 17:00 is 2 h 59 min 20 s; rounded to the nearest quarter hour it is 3
        // h, so 10800.
        QTest::newRow("clock a moment apart rounds to the quarter hour")
            << "UTC+3"
            << "2026-12-16 19:59:20" << d << yok << utc("2026-12-15T18:00:00") << 10800;
        QTest::newRow("half-hour zone")
            << "Asia/Kolkata"
            << "2026-12-16 22:30:00" << d << yok << utc("2026-12-15T18:00:00") << 19800;
        // The name would give 0 in December, but the clock says +3 h, and the clock's 10800 is
        // expected.
        QTest::newRow("a zone name the clock denies is not believed")
            << "Europe/London"
            << "2026-12-16 20:00:00" << d << yok << utc("2026-12-15T18:00:00") << 10800;
        QTest::newRow("named zone: yesterday before the change, now after it")
            << "Europe/Berlin"
            << "2026-03-30 12:00:00" << yaz << std::optional<int>(3600) << utc("2026-03-28T19:00:00") << 3600;
        // 00:30 UTC on the change day is 01:30 CET, still before 02:00, so 3600.
        QTest::newRow("named zone: change day, before 02:00")
            << "Europe/Berlin"
            << "2026-03-30 12:00:00" << yaz << yok << utc("2026-03-29T00:30:00") << 3600;
        // 01:30 UTC is 03:30 CEST, after the change, so 7200, although today's clock also gives
        // 7200.
        QTest::newRow("named zone: change day, after 03:00")
            << "Europe/Berlin"
            << "2026-03-30 12:00:00" << yaz << yok << utc("2026-03-29T01:30:00") << 7200;
        QTest::newRow("unnamed zone: the guide's own text of the programme wins over today's offset")
            << "CET/CEST"
            << "2026-03-30 12:00:00" << yaz << std::optional<int>(3600) << utc("2026-03-28T19:00:00") << 3600;
        // The programme is before the change, yet with an unnamed zone and no guide offset the
        // clock's present 7200 is used.
        QTest::newRow("unnamed zone without a guide text: today's offset")
            << "CET/CEST"
            << "2026-03-30 12:00:00" << yaz << yok << utc("2026-03-28T19:00:00") << 7200;
        // Without time_now the offset comes from the name: GMT−05:30 is −19800 s.
        QTest::newRow("no clock: the offset in the name")
            << "GMT-05:30"
            << "" << qint64(0) << yok << utc("2026-12-15T18:00:00") << -19800;
        QTest::newRow("nothing known: UTC, not the viewer's zone")
            << ""
            << "" << qint64(0) << yok << utc("2026-12-15T18:00:00") << 0;
    }
    void fark() {
        QFETCH(QString, bolge);
        QFETCH(QString, saat);
        QFETCH(qint64, damga);
        QFETCH(std::optional<int>, programFarki);
        QFETCH(QDateTime, an);
        QFETCH(int, fark);
        // The clock fields are added only when a time is given, so the clock-less rows test an
        // account answer that has neither field.
        QJsonObject b{{"timezone", bolge}};
        if (!saat.isEmpty()) {
            b.insert("time_now", saat);
            b.insert("timestamp_now", damga);
        }
        // SunucuSaati is built from the server_info object alone; fark gets the programme moment
        // and the guide's offset and returns seconds east of UTC.
        QCOMPARE(SunucuSaati::bilgiden(b).fark(an, programFarki), fark);
    }

    // What the channel list and the full guide say about recordings.
    void kanalArsivi_data() {
        // alanlar is spliced into a channel object; gun is the arsivGun the parser must give.
        QTest::addColumn<QString>("alanlar");
        QTest::addColumn<int>("gun");
        QTest::newRow("numbers") << R"("tv_archive":1,"tv_archive_duration":3)" << 3;
        QTest::newRow("texts") << R"("tv_archive":"1","tv_archive_duration":"7")" << 7;
        // The day count may arrive as text with a decimal part: "2.0" gives 2.
        QTest::newRow("a real number of days") << R"("tv_archive":1,"tv_archive_duration":"2.0")" << 2;
        // A switched-off archive gives 0 days even when a duration is present, as do zero days, a
        // non-number and missing fields.
        QTest::newRow("switched off") << R"("tv_archive":0,"tv_archive_duration":3)" << 0;
        QTest::newRow("no days") << R"("tv_archive":1,"tv_archive_duration":0)" << 0;
        QTest::newRow("days not a number") << R"("tv_archive":1,"tv_archive_duration":"x")" << 0;
        QTest::newRow("absent") << R"("x":1)" << 0;
    }
    void kanalArsivi() {
        QFETCH(QString, alanlar);
        QFETCH(int, gun);
        // Builds a one-channel list, so each row changes only the archive fields.
        const QByteArray json = R"([{"stream_id":5,"name":"A",)" + alanlar.toUtf8() + "}]";
        const QList<Kanal> l = cozum::kanallar(json);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().arsivGun, gun);
    }

    void rehberArsivi() {
        // Three entries: has_archive as the number 1, as the text "0", and missing, which must
        // give true, false and an unset value.
        const QByteArray json = R"({"epg_listings":[
            {"title":"A","start":"2026-12-16 20:00:00","end":"2026-12-16 21:00:00",
             "start_timestamp":"1797440400","stop_timestamp":"1797444000","has_archive":1},
            {"title":"B","start":"2026-12-16 21:00:00","start_timestamp":"1797444000",
             "stop_timestamp":"1797447600","has_archive":"0"},
            {"title":"C","start_timestamp":"1797447600","stop_timestamp":"1797451200"}]})";
        // An invalid QDateTime is passed as the current time; every entry here has timestamps.
        const QList<Program> l = cozum::epg(json, QDateTime());
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.at(0).arsiv, std::optional<bool>(true));
        QCOMPARE(l.at(1).arsiv, std::optional<bool>(false));
        // A missing has_archive stays unknown instead of defaulting to false.
        QCOMPARE(l.at(2).arsiv, std::optional<bool>());
        // 1797440400 is 17:00 UTC: the text shows a server three hours east.
        QCOMPARE(l.at(0).sunucuFarki, std::optional<int>(10800));
        // The third entry has no start text, so no server offset can be derived from it.
        QCOMPARE(l.at(2).sunucuFarki, std::optional<int>());
    }

    // Which programmes can be played from the recordings, and which restarted.
    void oynatilabilir_data() {
        // gun is the channel's archive days; basSa and sonSa are the programme's start and end in
        // hours from now; oynar means playable from the recording; basaSarar means it can be
        // restarted from its beginning.
        QTest::addColumn<int>("gun");
        QTest::addColumn<int>("basSa"); // hours from now
        QTest::addColumn<int>("sonSa");
        QTest::addColumn<int>("arsiv"); // has_archive: -1 not given
        QTest::addColumn<bool>("oynar");
        QTest::addColumn<bool>("basaSarar");
        QTest::newRow("ended an hour ago") << 3 << -2 << -1 << -1 << true << false;
        QTest::newRow("ended, marked recorded") << 3 << -2 << -1 << 1 << true << false;
        QTest::newRow("ended, marked unrecorded") << 3 << -2 << -1 << 0 << false << false;
        // Three days is 72 hours: a programme that started 73 hours ago is outside the window,
        // while one that started 71 hours ago is inside it.
        QTest::newRow("started before the window") << 3 << -73 << -71 << -1 << false << false;
        QTest::newRow("just inside the window") << 3 << -71 << -70 << -1 << true << false;
        // A programme still on air is not played as a recording but can be restarted.
        QTest::newRow("on air") << 3 << -1 << 1 << -1 << false << true;
        // One day is 24 hours; a start 25 hours ago is too old even to restart.
        QTest::newRow("on air, started before the window") << 1 << -25 << 1 << -1 << false << false;
        QTest::newRow("still to come") << 3 << 1 << 2 << -1 << false << false;
        // With no archive days nothing plays, even when the guide marks the programme as recorded.
        QTest::newRow("channel without archive") << 0 << -2 << -1 << 1 << false << false;
    }
    void oynatilabilir() {
        QFETCH(int, gun);
        QFETCH(int, basSa);
        QFETCH(int, sonSa);
        QFETCH(int, arsiv);
        QFETCH(bool, oynar);
        QFETCH(bool, basaSarar);
        // The programme times and the check use one moment from the test clock, so the result does
        // not depend on time passing while the test runs.
        const QDateTime simdi = tp->clock.now();
        Kanal k;
        k.arsivGun = gun;
        Program p;
        p.bas = simdi.addSecs(basSa * 3600);
        p.son = simdi.addSecs(sonSa * 3600);
        // −1 leaves the optional unset, so the guide's mark is unknown rather than false.
        if (arsiv >= 0) p.arsiv = arsiv == 1;
        QCOMPARE(Arsiv::oynatilabilir(k, p, simdi), oynar);
        QCOMPARE(Arsiv::basaSarilabilir(k, p, simdi), basaSarar);
    }

    // The path form first, then the query form; the form that answered is remembered for the account and
    // used without asking again; the server's clock is asked once.
    void bicimBulunur_data() {
        // yolDurumu and sorguDurumu are the statuses for the two catch-up forms (0 means no
        // answer); adresBasi is the path the chosen address must start with; soru is how many
        // catch-up addresses must be asked.
        QTest::addColumn<int>("yolDurumu");
        QTest::addColumn<int>("sorguDurumu");
        QTest::addColumn<int>("sonuc"); // Arsiv::Sonuc
        QTest::addColumn<QString>("adresBasi");
        QTest::addColumn<int>("soru");
        QTest::newRow("path form plays") << 200 << 200 << int(Arsiv::Sonuc::Tamam) << "/timeshift/" << 1;
        // 206 counts as a playable answer, so the query form is never tried and one address is
        // asked.
        QTest::newRow("partial content counts")
            << 206 << 404 << int(Arsiv::Sonuc::Tamam) << "/timeshift/" << 1;
        QTest::newRow("path form missing, query form plays")
            << 404 << 200 << int(Arsiv::Sonuc::Tamam) << "/streaming/timeshift.php" << 2;
        // A 302 is not taken as a recording, so the query form is asked next: two addresses.
        QTest::newRow("a redirect page is not a recording")
            << 302 << 200 << int(Arsiv::Sonuc::Tamam) << "/streaming/timeshift.php" << 2;
        // When both forms fail the result is Yok and, further down, the status reported is the
        // query form's 403.
        QTest::newRow("neither has it") << 404 << 403 << int(Arsiv::Sonuc::Yok) << "" << 2;
        // Two refused connections give Ag and a status of 0.
        QTest::newRow("no answer at all") << 0 << 0 << int(Arsiv::Sonuc::Ag) << "" << 2;
    }
    void bicimBulunur() {
        QFETCH(int, yolDurumu);
        QFETCH(int, sorguDurumu);
        QFETCH(int, sonuc);
        QFETCH(QString, adresBasi);
        QFETCH(int, soru);
        // time_now 23:00 against 20:00 UTC puts the server at +3 h, so the programme at 17:00 UTC
        // is named 20-00 in each address.
        sunucu.sunucuBilgisi = {{"timezone", "UTC+3"},
                                {"time_now", "2026-12-16 23:00:00"},
                                {"timestamp_now", utc("2026-12-16T20:00:00").toSecsSinceEpoch()}};
        // Routes the two forms' paths to the row's statuses; any other path would be answered with
        // 404.
        sunucu.durumlar = {{"/timeshift/", yolDurumu}, {"/streaming/timeshift.php", sorguDurumu}};
        const Xtream x(tp->services, QStringLiteral("http://h:8080"), QStringLiteral("demo"),
                       QStringLiteral("demo"));
        Kanal k;
        k.sid = QStringLiteral("7");
        k.arsivGun = 3;
        Program p;
        p.bas = utc("2026-12-16T17:00:00");
        p.son = utc("2026-12-16T18:00:00");
        // driveResult runs the task on the test clock until it finishes. The programme is opened
        // at its own start with the ts extension; the last argument is false, unlike the
        // deliberate retry further on.
        const auto a = driveResult(Arsiv::ornek().ac(x, k, p, p.bas, QStringLiteral("ts"), false), tp->clock);
        QVERIFY(a);
        QCOMPARE(int(a->sonuc), sonuc);
        QCOMPARE(sunucu.sorulan.size(), soru);
        // The start is named in the server's clock (UTC+3), whatever the viewer's zone is.
        for (const QString& s : sunucu.sorulan)
            QVERIFY2(s.contains(QLatin1String("2026-12-16:20-00")) ||
                         s.contains(QLatin1String("2026-12-16%3A20-00")),
                     qPrintable(s));
        // Opened at the programme's start, the stream begins there.
        QCOMPARE(a->akisBasi, p.bas);
        if (a->sonuc != Arsiv::Sonuc::Tamam) {
            // For Yok the status is that of the last form tried, the query form; for Ag there is
            // no HTTP status.
            QCOMPARE(a->status, sonuc == int(Arsiv::Sonuc::Yok) ? sorguDurumu : 0);
            // A failed probe leaves nothing remembered for the account, so a later open starts
            // probing again.
            QVERIFY(!Arsiv::ornek()._hesaplar().value(Arsiv::_anahtar(x)).bicim);
            return;
        }
        QCOMPARE(QUrl(a->adres).path().left(adresBasi.size()), adresBasi);

        // Remembered: the next programme opens without a probe and without asking the clock again.
        sunucu.sorulan.clear();
        // The next programme runs 18:00–18:30 UTC and is opened 95 s in, at 18:01:35.
        Program sonraki = p;
        sonraki.bas = p.son;
        sonraki.son = p.son.addSecs(1800);
        const auto b = driveResult(
            Arsiv::ornek().ac(x, k, sonraki, sonraki.bas.addSecs(95), QStringLiteral("ts"), false),
            tp->clock);
        QVERIFY(b);
        QCOMPARE(int(b->sonuc), int(Arsiv::Sonuc::Tamam));
        QVERIFY(sunucu.sorulan.isEmpty());
        // Still one account request across both opens: the server clock is remembered along with
        // the form.
        QCOMPARE(sunucu.hesapSorusu, 1);
        QCOMPARE(QUrl(b->adres).path().left(adresBasi.size()), adresBasi);
        // Opened a minute and 35 s in: the recording starts at that minute, for the rest of the programme.
        QVERIFY2(b->adres.contains(QLatin1String("21-01")), qPrintable(b->adres));
        // 18:01 to 18:30 is 29 minutes, which appears as /29/ in the path form or as duration=29
        // in the query form.
        QVERIFY2(b->adres.contains(QLatin1String("/29/")) || b->adres.contains(QLatin1String("duration=29")),
                 qPrintable(b->adres));
        // The stream starts at the minute floor of 18:01:35, which is 18:01, one minute after the
        // programme's start.
        QCOMPARE(b->akisBasi, sonraki.bas.addSecs(60));

        // Asked again on purpose (after a failed open): the remembered form first.
        const auto c = driveResult(Arsiv::ornek().ac(x, k, p, p.bas, QStringLiteral("ts"), true), tp->clock);
        QVERIFY(c);
        QCOMPARE(sunucu.sorulan.size(), 1);
        QCOMPARE(QUrl(sunucu.sorulan.first()).path().left(adresBasi.size()), adresBasi);
    }

    // Another account on the same server learns its own form.
    void hesapBasina() {
        // The path form fails and the query form plays, so the account's remembered form must be
        // Sorgu.
        sunucu.durumlar = {{"/timeshift/", 404}, {"/streaming/timeshift.php", 200}};
        // Two accounts on the same host and password, told apart only by user name.
        const Xtream a(tp->services, QStringLiteral("http://h:8080"), QStringLiteral("a"),
                       QStringLiteral("p"));
        const Xtream b(tp->services, QStringLiteral("http://h:8080"), QStringLiteral("b"),
                       QStringLiteral("p"));
        Kanal k;
        k.sid = QStringLiteral("7");
        k.arsivGun = 3;
        Program p;
        p.bas = utc("2026-12-16T17:00:00");
        p.son = utc("2026-12-16T18:00:00");
        // An empty extension is passed; the open must still succeed.
        QVERIFY(driveResult(Arsiv::ornek().ac(a, k, p, p.bas, {}, false), tp->clock));
        QCOMPARE(Arsiv::ornek()._hesaplar().value(Arsiv::_anahtar(a)).bicim,
                 std::optional(Xtream::ArsivBicimi::Sorgu));
        // Account b was never opened, so nothing is remembered under its key despite sharing the
        // server with a.
        QVERIFY(!Arsiv::ornek()._hesaplar().value(Arsiv::_anahtar(b)).bicim);
    }
};

// Creates a QCoreApplication rather than a GUI one and runs every private slot as a test.
QTEST_GUILESS_MAIN(TstArsiv)
#include "tst_arsiv.moc"
