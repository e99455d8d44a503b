// The movie detail screen: the buttons by the saved position, what playing starts and records, the
// container extension, the redraw after the player, failed details and answers after the screen was closed.

#include "../../saglayici/testsunucu.h"
#include "dil.h"
#include "fakeplayer.h"
#include "filmdetay.h"
#include "gezgin.h"
#include "http.h"
#include "izleme.h"
#include "oynaticiekran.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {

// Builds a get_vod_info answer with the given text as movie_data's container_extension, so
// filmBilgisi("") gives details that name no extension and leave the choice to the catalogue entry
// or the default.
QByteArray filmBilgisi(const QString& uzanti) {
    return QStringLiteral(R"({"info":{"name":"Uzun Yol","plot":"Bir film","rating":"7.4","genre":"Dram",
        "duration_secs":7200,"director":"Y","cast":"A, B"},"movie_data":{"stream_id":5,"container_extension":"%1"}})")
        .arg(uzanti)
        .toUtf8();
}

// The catalogue entry for movie 5; its id gives the progress key "f5" and the stream address
// ending "/movie/kul/par/5." plus the extension, and an empty uzanti tests the fallback to the
// default.
Afis film(const QString& uzanti = QStringLiteral("mp4")) {
    Afis a;
    a.id = QStringLiteral("5");
    a.ad = QStringLiteral("Uzun Yol");
    a.resim = QStringLiteral("http://x/5.jpg");
    a.puan = QStringLiteral("7");
    a.uzanti = uzanti;
    return a;
}

// Returning true for DeferredDelete swallows the deleteLater of a closed screen, so gecCevap can
// still read it; the filter must be removed before the screen is deleted by hand.
class SilmeyiTut : public QObject {
public:
    bool eventFilter(QObject*, QEvent* olay) override { return olay->type() == QEvent::DeferredDelete; }
};

// A base screen with an empty view, so the detail screen can be closed and the stack falls back to
// a count of 1.
class Taban : public Ekran {
public:
    QUrl gorunum() const override { return {}; }
};

// The "metin" of each button in the order the screen lists them.
QStringList metinler(const FilmDetay& f) {
    QStringList out;
    for (const QVariant& v : f.dugmeler())
        out << v.toMap().value("metin").toString();
    return out;
}

} // namespace

class TstFilmDetay : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;
    FakePlayerFactory fabrika;

    // Returns nullptr when loading has not ended within 10 s, so the caller's QVERIFY fails
    // instead of testing a half-loaded screen.
    FilmDetay* ac(const Afis& afis = film()) {
        auto* f = new FilmDetay(afis);
        gezgin()->it(f);
        if (!QTest::qWaitFor([f] { return !f->yukleniyor(); }, 10000)) return nullptr;
        return f;
    }
    OynaticiEkran* oynatici() { return qobject_cast<OynaticiEkran*>(gezgin()->ust()); }
    // static_cast holds only because init installs fabrika as the player factory, so every player
    // the screen opens is a FakePlayer.
    FakePlayer* motor() { return static_cast<FakePlayer*>(oynatici()->oynatici()); }

private slots:
    void init() {
        // Turkish is set first because every expected button text below is in Turkish.
        Dil::ornek().kur(QStringLiteral("tr"));
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        tp->services.players = &fabrika;
        tp->install();
        Veri::ornek()._sifirla();
        sunucu = std::make_unique<TestSunucu>();
        sunucu->ayarla("", R"({"user_info":{"username":"kul"}})");
        sunucu->ayarla("get_live_categories", "[]");
        sunucu->ayarla("get_live_streams", "[]");
        // The default details name mkv, which differs from the catalogue's default mp4, so a test
        // can tell which source the address used.
        sunucu->ayarla("get_vod_info", filmBilgisi("mkv").toStdString());
        QVERIFY(!calistir(Veri::ornek().yukle(
                              {{"domain", sunucu->adres()}, {"username", "kul"}, {"password", "par"}}))
                     .hata);
        gezgin()->it(new Taban);
    }
    void cleanup() {
        const auto ekranlar = gezgin()->ekranlar();
        if (!ekranlar.isEmpty()) gezgin()->cikar(ekranlar.first());
        // Runs deletions still pending from closed screens before the data store and the platform
        // are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Veri::ornek()._sifirla();
        // Requests still running end first, while the clock and the server they use are still there.
        http.reset();
        sunucu.reset();
        tp.reset();
    }

    void dugmeler_data() {
        QTest::addColumn<int>("konum"); // -1: nothing recorded
        QTest::addColumn<int>("sure");
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<int>("devamBaslangici"); // start of the first button, -1: the beginning
        // With nothing recorded the duration is unused, so 0 is passed.
        QTest::newRow("never played") << -1 << 0 << QStringList{"▶  İzle"} << -1;
        QTest::newRow("under 30 s") << 25 << 6000 << QStringList{"▶  İzle"} << -1;
        QTest::newRow("watched to the end") << 5900 << 6000 << QStringList{"▶  İzle"} << -1;
        // 1830 s is 30 min 30 s, shown as "30:30"; the rows under 30 s and at 5900 of 6000 offer
        // only "İzle".
        QTest::newRow("half way") << 1830 << 6000 << QStringList{"▶  Devam et  30:30", "↺  Baştan izle"}
                                  << 1830;
        // 3723 s is 1 h 2 min 3 s, so hours are shown as "1:02:03".
        QTest::newRow("over an hour")
            << 3723 << 7200 << QStringList{"▶  Devam et  1:02:03", "↺  Baştan izle"} << 3723;
    }
    // The buttons follow the saved position; the first resumes (or starts), "Baştan izle" starts over.
    void dugmeler() {
        QFETCH(int, konum);
        QFETCH(int, sure);
        QFETCH(int, devamBaslangici);
        // The key is "f" plus the movie id, the one the player reports under (see the anahtar
        // check in uzanti).
        if (konum >= 0) Izleme::ornek().konumYaz(QStringLiteral("f5"), konum, sure);
        FilmDetay* f = ac();
        QVERIFY(f);
        QTEST(metinler(*f), "metinler");
        QCOMPARE(f->dugmeler().first().toMap().value("birincil").toBool(), true);
        // Each button is pressed in turn; only the first one, and only with a saved position,
        // passes a start, while "İzle" and "Baştan izle" open with no start. The player is closed
        // and the detail screen must be on top again before the next press.
        for (int i = 0; i < f->dugmeler().size(); ++i) {
            f->dugmeBas(i);
            OynaticiEkran* o = oynatici();
            QVERIFY(o);
            QCOMPARE(o->parcalar().size(), 1);
            QCOMPARE(motor()->opened.first().start,
                     i == 0 && devamBaslangici >= 0 ? std::optional<double>(devamBaslangici) : std::nullopt);
            o->kapat();
            QTRY_COMPARE(gezgin()->ust(), f);
        }
    }

    void uzanti_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("afisUzantisi");
        QTest::addColumn<QString>("beklenen"); // in the address
        QTest::addColumn<QString>("kayitta");  // in the continue entry
        // The details' extension wins over the catalogue's.
        QTest::newRow("details") << filmBilgisi("mkv") << "mp4"
                                 << "mkv"
                                 << "mkv";
        QTest::newRow("details without one") << filmBilgisi("") << "avi"
                                             << "avi"
                                             << "avi";
        // With neither extension the address uses mp4, yet the continue entry keeps the empty
        // text.
        QTest::newRow("neither") << filmBilgisi("") << ""
                                 << "mp4"
                                 << "";
        // A 500 answer leaves the catalogue's extension in use.
        QTest::newRow("details failed") << QByteArray("oops") << "ts"
                                        << "ts"
                                        << "ts";
        // info and movie_data as arrays count as no details, so the catalogue's mkv is used.
        QTest::newRow("unknown movie") << QByteArray(R"({"info":[],"movie_data":[]})") << "mkv"
                                       << "mkv"
                                       << "mkv";
    }
    // Playing records the movie in the continue list first, then opens the player on the stream address in
    // the details' extension, else the catalogue's, else the default.
    void uzanti() {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, afisUzantisi);
        QFETCH(QString, beklenen);
        QFETCH(QString, kayitta);
        // Only the "oops" row fails with status 500; the others are valid answers.
        sunucu->ayarla("get_vod_info", cevap.toStdString(), cevap == "oops" ? 500 : 200);
        FilmDetay* f = ac(film(afisUzantisi));
        QVERIFY(f);
        QCOMPARE(metinler(*f), QStringList{"▶  İzle"}); // a failure shows nothing else
        f->dugmeBas(0);
        OynaticiEkran* o = oynatici();
        QVERIFY(o);
        const Parca p = o->parcalar().first();
        QCOMPARE(p.adres, sunucu->adres() + "/movie/kul/par/5." + beklenen);
        QCOMPARE(p.baslik, QStringLiteral("Uzun Yol"));
        QCOMPARE(p.altBaslik, QString());
        QCOMPARE(p.anahtar, QStringLiteral("f5"));
        QCOMPARE(motor()->opened.first().url, p.adres);
        // The newest continue entry is compared whole, so any extra field would fail the test.
        const QJsonObject kayit = Izleme::ornek().devam().first();
        QCOMPARE(kayit, (QJsonObject{{"tur", "film"},
                                     {"id", "5"},
                                     {"ad", "Uzun Yol"},
                                     {"resim", "http://x/5.jpg"},
                                     {"puan", "7"},
                                     {"uzanti", kayitta}}));
    }

    // Back from the player the buttons show the position it saved, without opening the page again.
    void donusteYeniKonum() {
        // Starts from 600 of 7200 s; the player then reports 4000 s, which is 1 h 6 min 40 s,
        // shown as "1:06:40".
        Izleme::ornek().konumYaz(QStringLiteral("f5"), 600, 7200);
        FilmDetay* f = ac();
        QVERIFY(f);
        QCOMPARE(f->bilgi()->ozet, QStringLiteral("Bir film"));
        f->dugmeBas(0);
        FakePlayer* m = motor();
        m->setDuration(7200);
        m->setPosition(4000);
        QSignalSpy degisti(f, &FilmDetay::degisti);
        oynatici()->kapat();
        // The redraw comes after the player closes, not during kapat, so the test waits for
        // degisti.
        QTRY_VERIFY(degisti.count() > 0);
        QCOMPARE(metinler(*f), (QStringList{"▶  Devam et  1:06:40", "↺  Baştan izle"}));
    }

    void geri_data() {
        QTest::addColumn<int>("tus");
        QTest::newRow("escape") << int(Qt::Key_Escape);
        QTest::newRow("backspace") << int(Qt::Key_Backspace);
    }
    void geri() {
        QFETCH(int, tus);
        FilmDetay* f = ac();
        QVERIFY(f);
        // Keys the screen does not handle return false, leaving them to others.
        QVERIFY(!f->tus(Qt::Key_Return, 0, {}, false));
        QVERIFY(f->tus(tus, 0, {}, false));
        // Closing the page leaves only the base screen on the stack.
        QVERIFY(QTest::qWaitFor([] { return gezgin()->sayi() == 1; }, 5000));
    }

    // Details that arrive after the page was closed are dropped.
    void gecCevap() {
        // The answer is held back until serbestBirak, so the page can be closed while its request
        // is still open.
        sunucu->ayarla("get_vod_info", Cevap{200, filmBilgisi("mkv").toStdString(), true});
        auto* f = new FilmDetay(film());
        QPointer<FilmDetay> p(f);
        gezgin()->it(f);
        SilmeyiTut tut;
        f->installEventFilter(&tut);
        // Closing only after the server has counted the request makes sure the answer arrives late
        // rather than never being asked for.
        QVERIFY(QTest::qWaitFor([&] { return sunucu->sayi("get_vod_info") == 1; }, 5000));
        QSignalSpy degisti(f, &FilmDetay::degisti);
        f->kapat();
        sunucu->serbestBirak();
        // A second request for the same movie; once it finishes, the first one's answer has been
        // handed back too, and processEvents delivers anything still queued.
        auto ikinci = Veri::ornek().xtream()->filmBilgi(QStringLiteral("5"));
        QVERIFY(finishes(ikinci));
        QCoreApplication::processEvents();
        QVERIFY(p);
        // Still loading, with no details and no degisti: the closed page dropped the late answer.
        QVERIFY(p->yukleniyor());
        QVERIFY(!p->bilgi());
        QCOMPARE(degisti.count(), 0);
        // Removing the filter first lets the delete go through normally.
        p->removeEventFilter(&tut);
        delete p.data();
    }
};

QTEST_MAIN(TstFilmDetay)
#include "tst_filmdetay.moc"
