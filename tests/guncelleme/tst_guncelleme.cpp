// The self-update against the demo provider: the check, version comparison, download addresses and file
// names, the verified download and what is left on disk, the hand-over to the desktop's opener, the update
// panel and the once-per-run automatic check.

#include "demo/demoserver.h"
#include "dil.h"
#include "gezgin.h"
#include "guncelleme.h"
#include "guncellepaneli.h"
#include "http.h"
#include "opener.h"
#include "soru.h"
#include "testplatform.h"
#include "testutil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {

// Hex SHA-256 of the file's contents, or an empty string when the file cannot be opened, so a
// missing file never matches a real digest.
QString sha256(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

// Outcome of one download: the file path on success or the error text on failure, with the other
// left empty.
struct Indirme {
    QString dosya;
    QString hata;
};

// Collects every progress value emitted while this download runs. A GuncellemeHatasi becomes text
// so tests can compare it; any other exception propagates.
QCoro::Task<Indirme> indir(YeniSurum y, QList<double>* ilerlemeler) {
    Indirme sonuc;
    const QMetaObject::Connection kaydet =
        QObject::connect(&Guncelleme::ornek(), &Guncelleme::indirmeIlerledi,
                         [ilerlemeler](double x) { ilerlemeler->append(x); });
    try {
        sonuc.dosya = co_await Guncelleme::ornek().indir(y);
    } catch (const GuncellemeHatasi& e) {
        sonuc.hata = e.metin();
    }
    // Reached after success and after a caught failure alike, so a later download cannot append to
    // a list that no longer exists.
    QObject::disconnect(kaydet);
    co_return sonuc;
}

struct Denetim {
    std::optional<YeniSurum> surum;
    QString hata;
};

// An empty hata with no surum means the check succeeded but offered nothing newer.
QCoro::Task<Denetim> denetle() {
    Denetim sonuc;
    try {
        sonuc.surum = co_await Guncelleme::ornek().denetle();
    } catch (const GuncellemeHatasi& e) {
        sonuc.hata = e.metin();
    }
    co_return sonuc;
}

// An empty string means the hand-over succeeded.
QCoro::Task<QString> kur(QString dosya) {
    try {
        co_await Guncelleme::ornek().kur(dosya);
    } catch (const GuncellemeHatasi& e) {
        co_return e.metin();
    }
    co_return QString();
}

} // namespace

// One demo server runs for the whole case. Each test gets a fresh temporary root, TestPlatform and
// real network client, and sets the demo's offer and faults through its control endpoints.
class TstGuncelleme : public QObject {
    Q_OBJECT
    DemoServer demo;
    std::unique_ptr<QTemporaryDir> kok;
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;

    // A failing QCOMPARE here returns only from this helper; the calling test keeps running.
    void teklif(const QJsonObject& o) {
        QCOMPARE(demo.postJson(QStringLiteral("/__update"), QJsonDocument(o).toJson()).status, 200);
    }
    QString gercekOzet() {
        // Posting an empty object returns the current settings, whose sha256 is the digest the
        // demo reports for the package it serves.
        return QString::fromLatin1(
            QJsonDocument::fromJson(demo.postJson(QStringLiteral("/__update"), "{}").body)
                .object()
                .value("sha256")
                .toString()
                .toLatin1());
    }
    // The update folders left in the temporary directory.
    QStringList kalanlar() const {
        return QDir(tp->paths->temporary()).entryList({QStringLiteral("corvalis-guncelleme-*")}, QDir::Dirs);
    }
    // The demo's request log, emptied by init() before each test.
    QJsonArray log() { return QJsonDocument::fromJson(demo.get(QStringLiteral("/__log")).body).array(); }
    // Drives the check on the real event loop. It returns an empty YeniSurum when the check failed
    // or offered nothing, which callers detect by an empty surum.
    YeniSurum denetlenmis() {
        auto t = denetle();
        std::optional<Denetim> d = driveResultReal(std::move(t));
        if (!d || !d->surum) return {};
        return *d->surum;
    }

private slots:
    // The variable points the update code at the demo server, and the language is set so the
    // expected messages match.
    void initTestCase() {
        QVERIFY(demo.start({QStringLiteral("--no-messages")}));
        qputenv("TAVRIK_PANEL", demo.base().toUtf8());
        Dil::ornek().kur(QStringLiteral("tr"));
    }
    void cleanupTestCase() { qunsetenv("TAVRIK_PANEL"); }

    void init() {
        kok = std::make_unique<QTemporaryDir>();
        tp = std::make_unique<TestPlatform>();
        // The paths and the services record must be replaced before install(), which builds the
        // services over whatever the record points at then.
        tp->paths = std::make_unique<FixedPaths>(kok->path());
        tp->services.paths = tp->paths.get();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->install();
        // The download makes its own folder under this one, so it has to exist.
        QDir().mkpath(tp->paths->temporary());
        demo.deleteResource(QStringLiteral("/__fault"));
        demo.deleteResource(QStringLiteral("/__log"));
        // Every test starts from the same offer: version 1.9.0, 2 MiB + 17 bytes, correct digest,
        // no faults.
        teklif({{"surum", "1.9.0"},
                {"size", 2 * 1048576 + 17},
                {"durum", "ok"},
                {"boyut", -1},
                {"wrong_sha256", false},
                {"omit_sha256", false},
                {"absolute_url", false},
                {"tampered", false},
                {"chunked", false},
                {"url", ""}});
    }
    void cleanup() {
        // Requests still running end first, while the clock and the server they use are still there.
        http.reset();
        tp.reset();
    }

    // Each row is compared against 1.8.0 and expects 1, 0 or -1. Pieces compare as numbers (1.10
    // beats 1.8), a non-numeric piece counts as 0, 1.8.0+5 ranks above 1.8.0 while a fifth piece
    // in 1.8.0.0.9 changes nothing, and text or an empty string ranks below.
    void karsilastir_data() {
        QTest::addColumn<QString>("surum");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("1.8.1") << "1.8.1" << 1;
        QTest::newRow("1.9") << "1.9" << 1;
        QTest::newRow("2") << "2" << 1;
        QTest::newRow("1.8.0+5") << "1.8.0+5" << 1;
        QTest::newRow("1.10 is a number, not a text") << "1.10" << 1;
        QTest::newRow("1.8.0") << "1.8.0" << 0;
        QTest::newRow("1.8.0-beta: the word counts as 0") << "1.8.0-beta" << 0;
        QTest::newRow("1.8") << "1.8" << 0;
        QTest::newRow("1.8.0.0.9: four pieces count") << "1.8.0.0.9" << 0;
        QTest::newRow("1.7.99") << "1.7.99" << -1;
        QTest::newRow("abc") << "abc" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void karsilastir() {
        QFETCH(QString, surum);
        QFETCH(int, beklenen);
        QCOMPARE(Guncelleme::karsilastir(surum, QStringLiteral("1.8.0")), beklenen);
        // The instance form compares against the running version, so these rows hold only while it
        // is 1.8.0.
        QCOMPARE(Guncelleme::ornek().karsilastir(surum), beklenen);
    }

    // Below 1 MiB there is no text; larger sizes round to whole MiB. Example: 2621440 bytes is 2.5
    // MiB and shows as 3 MB.
    void boyutMetni_data() {
        QTest::addColumn<qint64>("boyut");
        QTest::addColumn<QString>("metin");
        QTest::newRow("none") << qint64(0) << "";
        QTest::newRow("one byte below 1 MiB") << qint64(1048575) << "";
        QTest::newRow("exactly 1 MiB") << qint64(1048576) << " (1 MB)";
        QTest::newRow("150 MiB") << qint64(150) * 1048576 << " (150 MB)";
        QTest::newRow("2.5 MiB rounds") << qint64(2621440) << " (3 MB)";
    }
    void boyutMetni() {
        QFETCH(qint64, boyut);
        QFETCH(QString, metin);
        QCOMPARE(Guncelleme::boyutMetni(boyut), metin);
    }

    // A path is joined under the base, keeping the base's own path; an absolute http or https
    // address is kept. Other schemes, an address without a host, and an http address under an
    // https base all give an empty result.
    void indirmeAdresi_data() {
        QTest::addColumn<QString>("taban");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("adres");
        QTest::newRow("path after the base") << "http://op.example:8080"
                                             << "/download/p.deb"
                                             << "http://op.example:8080/download/p.deb";
        QTest::newRow("path after a base with a path") << "https://op.example/panel"
                                                       << "/download/p.deb"
                                                       << "https://op.example/panel/download/p.deb";
        QTest::newRow("relative path not glued onto the host") << "http://op.example:8080"
                                                               << "download/p.deb"
                                                               << "http://op.example:8080/download/p.deb";
        QTest::newRow("relative path under a base with a path") << "https://op.example/panel"
                                                                << "dl/p.deb"
                                                                << "https://op.example/panel/dl/p.deb";
        QTest::newRow("absolute kept") << "http://op.example"
                                       << "http://cdn.example/x/p.deb"
                                       << "http://cdn.example/x/p.deb";
        QTest::newRow("absolute https under https") << "https://op.example"
                                                    << "https://cdn.example/p.deb"
                                                    << "https://cdn.example/p.deb";
        QTest::newRow("https base never goes to http") << "https://op.example"
                                                       << "http://cdn.example/p.deb"
                                                       << "";
        QTest::newRow("another scheme") << "http://op.example"
                                        << "file:///etc/passwd"
                                        << "";
        QTest::newRow("script") << "http://op.example"
                                << "javascript:alert(1)"
                                << "";
        QTest::newRow("no host") << "http://op.example"
                                 << "http:/p.deb"
                                 << "";
    }
    void indirmeAdresi() {
        QFETCH(QString, taban);
        QFETCH(QString, url);
        QFETCH(QString, adres);
        QCOMPARE(Guncelleme::indirmeAdresi(taban, url), adres);
    }

    // Slashes, backslashes, colons and spaces are removed while dots stay, an empty remainder
    // becomes 0, and the version is cut to 64 characters.
    void dosyaAdi_data() {
        QTest::addColumn<QString>("surum");
        QTest::addColumn<QString>("ad");
        QTest::newRow("plain") << "1.9.0"
                               << "corvalis-player-1.9.0.deb";
        QTest::newRow("parent folders") << "../../../home/u/.bashrc"
                                        << "corvalis-player-......homeu.bashrc.deb";
        QTest::newRow("separators and spaces") << "1.9 /\\x:y"
                                               << "corvalis-player-1.9xy.deb";
        QTest::newRow("nothing left") << "/"
                                      << "corvalis-player-0.deb";
        QTest::newRow("too long") << QString(300, 'a') << "corvalis-player-" + QString(64, 'a') + ".deb";
    }
    void dosyaAdi() {
        QFETCH(QString, surum);
        QFETCH(QString, ad);
        QCOMPARE(Guncelleme::dosyaAdi(surum), ad);
    }

    // Checks both the offer parsed from the demo and the one request sent: its path, its platform
    // query and its User-Agent, which carries the version and the (mac) suffix.
    void denetimOffersANewerVersion() {
        const YeniSurum y = denetlenmis();
        QCOMPARE(y.surum, QStringLiteral("1.9.0"));
        QCOMPARE(y.url, demo.base() + "/download/corvalis-player-1.9.0-" + Guncelleme::anahtar() + ".bin");
        QCOMPARE(y.boyut, qint64(2 * 1048576 + 17));
        QCOMPARE(y.sha256, gercekOzet());
        const QJsonArray l = log();
        QCOMPARE(l.size(), 1);
        const QJsonObject istek = l.first().toObject();
        QCOMPARE(istek.value("path").toString(), QStringLiteral("/api/v1/surum-platform"));
        QCOMPARE(istek.value("query").toObject().value("platform").toString(), Guncelleme::anahtar());
        QCOMPARE(istek.value("headers").toObject().value("User-Agent").toString(),
                 QStringLiteral("CorvalisMasaustu/1.8.0 (mac)"));
    }

    // Each row changes one setting of the default offer; none may produce an error or an offer.
    void denetimWithoutOffer_data() {
        QTest::addColumn<QJsonObject>("ayar");
        QTest::newRow("same version") << QJsonObject{{"surum", "1.8.0"}};
        QTest::newRow("older") << QJsonObject{{"surum", "1.7.9"}};
        QTest::newRow("durum not ok") << QJsonObject{{"durum", "yok"}};
        QTest::newRow("empty version") << QJsonObject{{"surum", ""}};
    }
    void denetimWithoutOffer() {
        QFETCH(QJsonObject, ayar);
        teklif(ayar);
        auto t = denetle();
        const std::optional<Denetim> d = driveResultReal(std::move(t));
        QVERIFY(d);
        QVERIFY(d->hata.isEmpty());
        QVERIFY(!d->surum);
    }

    // The fault rule makes the demo answer the check path with a bad status or a body that is not
    // JSON; the error text names the cause.
    void denetimFails_data() {
        QTest::addColumn<QString>("kural");
        QTest::addColumn<QString>("hata");
        QTest::newRow("HTTP 503") << R"({"kind":"status","path":"/api/v1/surum-platform","status":503})"
                                  << "Güncelleme sunucusuna ulaşılamadı (HTTP 503)";
        QTest::newRow("not JSON") << R"({"kind":"malformed","path":"/api/v1/surum-platform"})"
                                  << "Güncelleme sunucusuna ulaşılamadı (geçersiz yanıt)";
    }
    void denetimFails() {
        QFETCH(QString, kural);
        QFETCH(QString, hata);
        demo.postJson(QStringLiteral("/__fault"), kural.toUtf8());
        auto t = denetle();
        const std::optional<Denetim> d = driveResultReal(std::move(t));
        QVERIFY(d);
        QVERIFY(!d->surum);
        QCOMPARE(d->hata, hata);
    }

    // The demo holds its reply for 20 s, longer than the timeout, so only the manual clock decides
    // the outcome. The real waits let the request reach the server before the clock moves. At 14.9
    // s the check is still pending, and 200 ms more crosses 15 s.
    void denetimTimesOutAfter15s() {
        demo.postJson(QStringLiteral("/__fault"),
                      R"({"kind":"delay","path":"/api/v1/surum-platform","delay_ms":20000})");
        std::optional<Denetim> d;
        auto t = storeInto(denetle(), &d);
        QTest::qWait(200);
        tp->clock.advance(14900);
        QTest::qWait(50);
        QVERIFY(!t.isReady());
        tp->clock.advance(200);
        QVERIFY(finishes(t));
        QCOMPARE(d->hata, QStringLiteral("Güncelleme sunucusuna ulaşılamadı (zaman aşımı)"));
    }

    // Besides size and digest, this checks that the file sits in a new folder directly under the
    // temporary directory, that neither the folder nor the file is readable by group or others,
    // and that progress never falls and ends at exactly 1.
    void goodPackageIsKeptWithItsDigest() {
        const YeniSurum y = denetlenmis();
        QList<double> ilerlemeler;
        const std::optional<Indirme> s = driveResultReal(indir(y, &ilerlemeler));
        QVERIFY(s);
        QCOMPARE(s->hata, QString());
        const QFileInfo bilgi(s->dosya);
        QCOMPARE(bilgi.fileName(), QStringLiteral("corvalis-player-1.9.0.deb"));
        QCOMPARE(bilgi.size(), y.boyut);
        QCOMPARE(sha256(s->dosya), y.sha256);
        // A fresh folder of its own, only for this user, in the temporary directory.
        QCOMPARE(QDir(bilgi.absolutePath() + "/..").canonicalPath(),
                 QDir(tp->paths->temporary()).canonicalPath());
        QCOMPARE(QFileInfo(bilgi.absolutePath()).permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());
        QCOMPARE(bilgi.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QVERIFY(!ilerlemeler.isEmpty());
        QCOMPARE(ilerlemeler.last(), 1.0);
        for (qsizetype i = 0; i < ilerlemeler.size(); ++i) {
            QVERIFY(ilerlemeler.at(i) >= 0 && ilerlemeler.at(i) <= 1.0);
            if (i) QVERIFY(ilerlemeler.at(i) >= ilerlemeler.at(i - 1));
        }
        const QJsonObject istek = log().last().toObject();
        // The download request carries the version without the suffix sent with the check.
        QCOMPARE(istek.value("headers").toObject().value("User-Agent").toString(),
                 QStringLiteral("CorvalisMasaustu/1.8.0"));
        // Exactly one folder remains: the one this download made.
        QCOMPARE(kalanlar().size(), 1);
    }

    // Every failure (a bad or missing digest, an HTTP error, a dropped connection or a body larger
    // than announced) must end with no file path and no update folder left.
    void failedDownloadLeavesNothing_data() {
        QTest::addColumn<QJsonObject>("ayar");
        QTest::addColumn<QString>("kural");
        QTest::addColumn<QString>("hata");
        const QString bozuk = QStringLiteral("İndirilen dosya bozuk (SHA-256 tutmadı)");
        QTest::newRow("tampered package") << QJsonObject{{"tampered", true}} << "" << bozuk;
        QTest::newRow("wrong digest") << QJsonObject{{"wrong_sha256", true}} << "" << bozuk;
        QTest::newRow("no digest") << QJsonObject{{"omit_sha256", true}} << "" << bozuk;
        QTest::newRow("HTTP 404") << QJsonObject{} << R"({"kind":"status","path":"/download/","status":404})"
                                  << "HTTP 404";
        QTest::newRow("dropped") << QJsonObject{} << R"({"kind":"truncate","path":"/download/"})"
                                 << "bağlantı koptu";
        // Chunked sending gives no length up front, so only the announced 1 MiB can catch the body
        // of 2 MiB + 17 bytes.
        QTest::newRow("more than announced") << QJsonObject{{"chunked", true}, {"boyut", 1048576}} << ""
                                             << "İndirilen dosya duyurulan boyutu aştı";
    }
    void failedDownloadLeavesNothing() {
        QFETCH(QJsonObject, ayar);
        QFETCH(QString, kural);
        QFETCH(QString, hata);
        teklif(ayar);
        if (!kural.isEmpty()) demo.postJson(QStringLiteral("/__fault"), kural.toUtf8());
        const YeniSurum y = denetlenmis();
        QVERIFY(!y.surum.isEmpty());
        QList<double> ilerlemeler;
        const std::optional<Indirme> s = driveResultReal(indir(y, &ilerlemeler));
        QVERIFY(s);
        QCOMPARE(s->hata, hata);
        QVERIFY(s->dosya.isEmpty());
        // Compared with an empty list, so a leftover folder of any name fails the test.
        QCOMPARE(kalanlar(), QStringList());
        for (double x : std::as_const(ilerlemeler))
            QVERIFY(x <= 1.0);
    }

    // With chunked sending and an announced size of 0, no progress is reported at all, yet the
    // file still arrives and verifies.
    void withoutAnySizeTheBarWaitsForTheEnd() {
        teklif({{"chunked", true}, {"boyut", 0}});
        const YeniSurum y = denetlenmis();
        QCOMPARE(y.boyut, qint64(0));
        QList<double> ilerlemeler;
        const std::optional<Indirme> s = driveResultReal(indir(y, &ilerlemeler));
        QVERIFY(s);
        QCOMPARE(s->hata, QString());
        QCOMPARE(ilerlemeler, QList<double>());
        QCOMPARE(sha256(s->dosya), y.sha256);
    }

    // The demo sends about half the body and then goes silent. 59 s of manual time leaves the
    // download waiting; 60.5 s ends it with a timeout, and its folder is removed.
    void silentServerTimesOutAfter60s() {
        demo.postJson(QStringLiteral("/__fault"), R"({"kind":"stall","path":"/download/"})");
        const YeniSurum y = denetlenmis();
        QList<double> ilerlemeler;
        std::optional<Indirme> s;
        auto t = storeInto(indir(y, &ilerlemeler), &s);
        // Half arrives, then nothing.
        QTRY_VERIFY(!ilerlemeler.isEmpty() && ilerlemeler.last() >= 0.49);
        // Real time passes so the stall is in place before manual time moves.
        QTest::qWait(300);
        tp->clock.advance(59000);
        QTest::qWait(50);
        QVERIFY(!t.isReady());
        tp->clock.advance(1500);
        QVERIFY(finishes(t));
        QCOMPARE(s->hata, QStringLiteral("zaman aşımı"));
        QCOMPARE(kalanlar(), QStringList());
    }

    void serverCannotChooseTheFile() {
        // The offered version and address try to leave the folder; the file stays where it belongs.
        teklif({{"surum", "9.0/../../../../tmp/evil"},
                {"url", "/download/corvalis-player.bin?name=../../../../tmp/evil.deb"}});
        const YeniSurum y = denetlenmis();
        QCOMPARE(y.surum, QStringLiteral("9.0/../../../../tmp/evil"));
        QList<double> ilerlemeler;
        const std::optional<Indirme> s = driveResultReal(indir(y, &ilerlemeler));
        QVERIFY(s);
        QCOMPARE(s->hata, QString());
        const QFileInfo bilgi(s->dosya);
        // The name comes from the sanitized version alone; the name in the url's query plays no
        // part.
        QCOMPARE(bilgi.fileName(), QStringLiteral("corvalis-player-9.0........tmpevil.deb"));
        QCOMPARE(kalanlar().size(), 1);
        // The file lies in the single update folder under the temporary directory.
        QCOMPARE(bilgi.absolutePath(), QDir(tp->paths->temporary()).absoluteFilePath(kalanlar().first()));
    }

    void openerGetsOnlyPackages() {
        const QString yol = kok->filePath(QStringLiteral("p.deb"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // An existing .deb given by an absolute path reaches the opener unchanged.
        QCOMPARE(*driveResultReal(kur(yol)), QString());
        QCOMPARE(tp->opener.opened, QStringList{yol});

        // Another file type, a relative path or a missing file never reach the opener.
        const QString betik = kok->filePath(QStringLiteral("p.sh"));
        QFile b(betik);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.close();
        for (const QString& dosya :
             {betik, QStringLiteral("p.deb"), kok->filePath(QStringLiteral("yok.deb"))})
            QCOMPARE(*driveResultReal(kur(dosya)), QStringLiteral("Bu dosya bir kurulum paketi değil"));
        // Still one: none of the rejected files reached the opener.
        QCOMPARE(tp->opener.opened.size(), 1);

        // A failing opener is a failure.
        tp->opener.exitCode = 4;
        // The opener's own error text is carried into the message.
        QCOMPARE(*driveResultReal(kur(yol)), QStringLiteral("Kurulum penceresi açılamadı (fake-open 4)"));
    }

    // Runs real programs: true exits 0, false exits 1, and a program that does not exist never
    // starts, with an error text that begins with its path.
    void processOpenerWaitsAndReportsTheExitStatus() {
        ProcessOpener dogru(QStringLiteral("true"));
        const std::optional<OpenResult> a = driveResultReal(dogru.open(QStringLiteral("/tmp/x.deb")));
        QVERIFY(a && a->ok());
        ProcessOpener yanlis(QStringLiteral("false"));
        const std::optional<OpenResult> b = driveResultReal(yanlis.open(QStringLiteral("/tmp/x.deb")));
        QVERIFY(b && b->started && !b->ok());
        QCOMPARE(b->exitCode, 1);
        ProcessOpener yok(QStringLiteral("/nonexistent/corvalis-opener"));
        const std::optional<OpenResult> c = driveResultReal(yok.open(QStringLiteral("/tmp/x.deb")));
        QVERIFY(c && !c->started && !c->ok());
        QVERIFY(c->errorText.startsWith(QStringLiteral("/nonexistent/corvalis-opener: ")));
    }

    // ---- The panel

    void panelChecksAndOffers() {
        GuncellePaneli panel;
        // denetleniyor is already true when the call returns, before the answer arrives.
        auto t = panel._denetle();
        QVERIFY(panel.denetleniyor());
        QVERIFY(finishes(t));
        QVERIFY(!panel.denetleniyor());
        QCOMPARE(panel.mesaj(), QStringLiteral("Yeni sürüm var: 1.9.0"));
        QVERIFY(panel.teklifVar());
        QCOMPARE(panel.dugmeler(), (QStringList{"indir", "denetle"}));
        // The offered size of 2 MiB + 17 bytes shows as 2 MB.
        QCOMPARE(panel.indirYazisi(), QStringLiteral("İndir ve kur 1.9.0 (2 MB)"));

        teklif({{"surum", "1.8.0"}});
        auto u = panel._denetle();
        // A new check clears the previous offer before its own answer arrives.
        QVERIFY(!panel.teklifVar());
        QVERIFY(finishes(u));
        QCOMPARE(panel.mesaj(), QStringLiteral("Uygulama güncel (1.8.0)."));
        QCOMPARE(panel.dugmeler(), QStringList{"denetle"});

        demo.postJson(QStringLiteral("/__fault"),
                      R"({"kind":"status","path":"/api/v1/surum-platform","status":500})");
        auto v = panel._denetle();
        QVERIFY(finishes(v));
        // A server error is shown without its HTTP status.
        QCOMPARE(panel.mesaj(), QStringLiteral("Denetlenemedi: güncelleme sunucusuna ulaşılamadı."));
    }

    void panelDownloadsAndHandsOver_data() {
        QTest::addColumn<QJsonObject>("ayar");
        QTest::addColumn<int>("cikis");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("acildi");
        QTest::addColumn<bool>("dosyaKalir");
        QTest::addColumn<bool>("hata");
        QTest::newRow("good") << QJsonObject{} << 0 << "İndirildi. Açılan pencerede kurulumu tamamlayın."
                              << true << true << false;
        QTest::newRow("tampered") << QJsonObject{{"tampered", true}} << 0
                                  << "İndirilen dosya bozuk (SHA-256 tutmadı)" << false << false << true;
        QTest::newRow("no digest") << QJsonObject{{"omit_sha256", true}} << 0
                                   << "İndirilen dosya bozuk (SHA-256 tutmadı)" << false << false << true;
        QTest::newRow("opener fails")
            << QJsonObject{} << 3 << "Kurulum penceresi açılamadı (fake-open 3)" << true << false << true;
    }
    void panelDownloadsAndHandsOver() {
        QFETCH(QJsonObject, ayar);
        QFETCH(int, cikis);
        QFETCH(QString, mesaj);
        QFETCH(bool, acildi);
        QFETCH(bool, dosyaKalir);
        QFETCH(bool, hata);
        teklif(ayar);
        tp->opener.exitCode = cikis;
        GuncellePaneli panel;
        auto t = panel._denetle();
        QVERIFY(finishes(t));
        QVERIFY(panel.teklifVar());
        QList<double> goruldu;
        // Progress is recorded from every change signal, but only while the panel is downloading.
        connect(&panel, &GuncellePaneli::degisti, this, [&] {
            if (panel.indiriliyor()) goruldu.append(panel.ilerleme());
        });
        auto u = panel._indirKur();
        QVERIFY(panel.indiriliyor());
        // While downloading, the panel offers no buttons.
        QCOMPARE(panel.dugmeler(), QStringList());
        QVERIFY(finishes(u));
        QCOMPARE(panel.mesaj(), mesaj);
        // A failure is not shown in the colour of good news, though the offer stays.
        QCOMPARE(panel.mesajHata(), hata);
        QVERIFY(!panel.indiriliyor());
        // The offer stays: the user can try again.
        QVERIFY(panel.teklifVar());
        QCOMPARE(panel.dugmeler(), (QStringList{"indir", "denetle"}));
        QVERIFY(!goruldu.isEmpty());
        for (double x : std::as_const(goruldu))
            QVERIFY(x >= 0 && x <= 1.0);
        QCOMPARE(tp->opener.opened.size(), acildi ? 1 : 0);
        if (acildi) {
            // Only a file whose digest matched is ever opened.
            QCOMPARE(tp->opener.openedDigests.first(), gercekOzet());
            QVERIFY(tp->opener.opened.first().endsWith(QStringLiteral("/corvalis-player-1.9.0.deb")));
        }
        // A good download leaves its folder for the installer; a failed digest or a failed opener
        // leaves none.
        QCOMPARE(kalanlar().size(), dosyaKalir ? 1 : 0);
    }

    // Closing the panel while the download runs must end it without opening anything or leaving a
    // folder behind.
    void closedPanelDropsItsDownload() {
        GuncellePaneli panel;
        auto t = panel._denetle();
        QVERIFY(finishes(t));
        auto u = panel._indirKur();
        panel.kapat();
        QVERIFY(finishes(u));
        QVERIFY(tp->opener.opened.isEmpty());
        QCOMPARE(kalanlar(), QStringList());
    }

    // The first call shows the update window over the context once a newer version is found. Its
    // panel checks again, so the log holds two check requests. Escape closes the window and ends
    // the first call, and any later call returns at once.
    void automaticCheckRunsOncePerRun() {
        auto* baglam = new Soru(QStringLiteral("?"));
        gezgin()->it(baglam);
        auto t = otomatikGuncellemeDenetle(baglam);
        // A second call while the first waits returns at once.
        auto u = otomatikGuncellemeDenetle(baglam);
        QVERIFY(u.isReady());
        QTRY_VERIFY(qobject_cast<GuncellemePenceresi*>(gezgin()->ust()));
        auto* pencere = qobject_cast<GuncellemePenceresi*>(gezgin()->ust());
        // The dialog's panel makes its own check.
        QTRY_COMPARE(pencere->panel()->mesaj(), QStringLiteral("Yeni sürüm var: 1.9.0"));
        int denetimler = 0;
        for (const QJsonValue v : log())
            denetimler += v.toObject().value("path").toString() == QLatin1String("/api/v1/surum-platform");
        QCOMPARE(denetimler, 2);
        // tus answers true when it handled the key.
        QVERIFY(pencere->tus(Qt::Key_Escape, 0, {}, false));
        QVERIFY(finishes(t));
        QCOMPARE(gezgin()->ust(), baglam);
        auto v = otomatikGuncellemeDenetle(baglam);
        QVERIFY(v.isReady());
        gezgin()->cikar(baglam);
    }

    // With the check failing, the automatic check ends without putting anything over the context.
    void automaticCheckStaysSilent() {
        auto* baglam = new Soru(QStringLiteral("?"));
        gezgin()->it(baglam);
        demo.postJson(QStringLiteral("/__fault"),
                      R"({"kind":"status","path":"/api/v1/surum-platform","status":500})");
        auto t = otomatikGuncellemeDenetle(baglam);
        QVERIFY(finishes(t));
        QCOMPARE(gezgin()->ust(), baglam);
        gezgin()->cikar(baglam);
    }

    // Focus wraps: two Rights from 0 reach the last option, and a third returns to 0. Return on
    // the first option starts the download. Afterwards Left wraps from 0 to 2, the close option,
    // and Return there hides the window.
    void dialogKeyboard() {
        auto* pencere = new GuncellemePenceresi;
        gezgin()->it(pencere);
        QTRY_VERIFY(pencere->panel()->teklifVar());
        // Download, check, close.
        QCOMPARE(pencere->secenekSayisi(), 3);
        QCOMPARE(pencere->odak(), 0);
        pencere->tus(Qt::Key_Right, 0, {}, false);
        pencere->tus(Qt::Key_Right, 0, {}, false);
        QCOMPARE(pencere->odak(), 2);
        pencere->tus(Qt::Key_Right, 0, {}, false);
        QCOMPARE(pencere->odak(), 0);
        pencere->tus(Qt::Key_Return, 0, {}, false);
        QVERIFY(pencere->panel()->indiriliyor());
        QTRY_VERIFY(!pencere->panel()->indiriliyor());
        QCOMPARE(tp->opener.opened.size(), 1);
        pencere->tus(Qt::Key_Left, 0, {}, false);
        pencere->tus(Qt::Key_Return, 0, {}, false);
        QVERIFY(!pencere->gosteriliyor());
    }
};

QTEST_MAIN(TstGuncelleme)
#include "tst_guncelleme.moc"
