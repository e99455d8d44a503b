// The live TV screen's controller over the fake player and the manual clock: start-up, the columns, the
// reconnect protection, the playback controls and the keyboard.

#include "ayar.h"
#include "ayarlarekran.h"
#include "canliekran.h"
#include "dil.h"
#include "duzen.h"
#include "epg.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "http.h"
#include "orgu.h"
#include "preferences.h"
#include "saglayici/testsunucu.h"
#include "tema.h"
#include "testplatform.h"
#include "testutil.h"
#include "veri.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

using namespace corvalis;
using namespace corvalis::test;

namespace {
// Log lines of the corvalis.ekranlar category, kept in order; init clears them, so each test sees
// only its own reconnect messages.
QStringList g_satirlar;
// The handler that was installed before yakala; everything yakala does not keep is passed on to
// it.
QtMessageHandler g_onceki = nullptr;
void yakala(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only messages whose category is exactly corvalis.ekranlar are kept, and these are not
    // forwarded. Messages with no category or another category go to the previous handler, or
    // nowhere if there was none.
    if (context.category && QByteArray(context.category) == "corvalis.ekranlar")
        g_satirlar.append(text);
    else if (g_onceki)
        g_onceki(type, context, text);
}

// Haber 1..14 (ids 101..114, "Haber 3" is "Çocuk TV"), Spor 201..203 ("KIDS" among them), one adult
// channel 301.
std::string kanallarJson() {
    // Builds the provider's live stream list as JSON text by hand, with ids and category ids
    // written as strings.
    std::string s = "[";
    auto ekle = [&](int id, const std::string& ad, int kat) {
        // A comma goes before every entry but the first: s holds only "[" until the first entry is
        // added.
        s += std::string(s.size() > 1 ? "," : "") + "{\"stream_id\":\"" + std::to_string(id) +
             "\",\"name\":\"" + ad + "\",\"category_id\":\"" + std::to_string(kat) +
             "\",\"stream_type\":\"live\"}";
    };
    // Fourteen channels in category 1 with ids 101 to 114; the third, 103, is named "Çocuk TV"
    // instead of "Haber 3".
    for (int i = 1; i <= 14; ++i)
        ekle(100 + i, i == 3 ? "Çocuk TV" : "Haber " + std::to_string(i), 1);
    ekle(201, "Spor 1", 2);
    ekle(202, "KIDS", 2);
    ekle(203, "Spor 3", 2);
    // Channel 301 sits in category 3. With adult content off, the lists show 17 of the 18
    // channels.
    ekle(301, "Gece", 3);
    // Eighteen entries in all, which is the count katalogYukle checks.
    return s + "]";
}
const char* kKategoriler = R"([{"category_id":"1","category_name":"Haber"},
    {"category_id":"2","category_name":"Spor"},{"category_id":"3","category_name":"XXX Gece"}])";

using Programlar = QList<std::pair<QDateTime, QDateTime>>;

// The stream id is the last path segment up to its first dot: ".../live/kul/par/101.m3u8" gives
// "101", whatever the extension.
QString sid(const FakePlayer::Opened& o) {
    return o.url.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
}
} // namespace

// Each test gets a new platform, HTTP client, local provider server and screen from init and ac,
// and cleanup tears them down again. The player factory, the notice list and the captured log
// lines are members kept across tests; the last two are cleared in init.
class TstCanli : public QObject {
    Q_OBJECT
    std::unique_ptr<TestPlatform> tp;
    // A real HTTP client running on the platform's manual clock and talking to the local server.
    std::unique_ptr<NetworkHttp> http;
    std::unique_ptr<TestSunucu> sunucu;
    // Makes the fake players the screen gets. As a member, it outlives every screen.
    FakePlayerFactory oynaticilar;
    // QPointer turns null if the screen is deleted, which cleanup relies on before closing it.
    QPointer<CanliEkran> ekran;
    // Notices in the order they appeared, one entry per notice shown.
    QStringList bildirimler;
    // Sequence number of the last notice seen, -1 before any.
    int bildirimSira = -1;
    // value() with index -1 gives an empty string when no notice has been recorded.
    QString sonBildirim() const { return bildirimler.value(bildirimler.size() - 1); }

    // The screen's current player as the fake type; null when there is none or it is of another
    // type.
    FakePlayer* oynatici() const { return qobject_cast<FakePlayer*>(ekran->oynatici()); }
    // Opens are counted per player object, so a new player starts again from zero.
    int acilisSayisi() const { return oynatici() ? int(oynatici()->opened.size()) : 0; }
    QString sonAcilan() const {
        return oynatici() && !oynatici()->opened.isEmpty() ? sid(oynatici()->opened.last()) : QString();
    }

    // Pushes a new live screen onto the navigator. Both checks run at once, so the screen must be
    // shown and have a player as soon as it is pushed.
    void ac(const QString& kanal = {}, const QString& kat = {}) {
        ekran = new CanliEkran(kanal, kat);
        gezgin()->it(ekran);
        QVERIFY(ekran->gosteriliyor());
        QVERIFY(oynatici());
    }
    // Moves the manual clock in one-second steps.
    void ilerle(int ms) {
        // Moves in 100 ms steps, the last one shorter: ilerle(250) advances 100, 100 and then 50.
        // Events are processed after each step, so due timers fire in order before the clock moves
        // on.
        for (int i = 0; i < ms; i += 100) {
            tp->clock.advance(std::min(100, ms - i));
            QCoreApplication::processEvents();
        }
    }
    // Runs until the next open and returns the manual milliseconds that took (-1 when none within sinir).
    qint64 sonrakiAcilis(qint64 sinir = 120000) {
        // The open count is taken first, so the result is the manual time from the call to the
        // first open after it: a multiple of 100 ms, and never 0.
        const int n = acilisSayisi();
        for (qint64 t = 0; t <= sinir; t += 100) {
            if (acilisSayisi() > n) return t;
            tp->clock.advance(100);
            QCoreApplication::processEvents();
        }
        return -1;
    }
    // Returns whether the screen consumed the key. The screen's own argument order is key,
    // modifiers, text, repeat.
    bool tus(int key, const QString& text = {}, bool tekrar = false, int mod = Qt::NoModifier) {
        return ekran->tus(key, mod, text, tekrar);
    }
    // Position of a category in the screen's current category list, or -1 when it is not listed,
    // for example when it is hidden.
    int katYeri(const QString& id) const {
        for (int i = 0; i < ekran->_kategorilerListesi().size(); ++i)
            if (ekran->_kategorilerListesi().at(i).id == id) return i;
        return -1;
    }
    // Acts as a click on that category's row.
    void katSec(const QString& id) {
        const int i = katYeri(id);
        QVERIFY(i >= 0);
        ekran->katTiklandi(i);
    }
    // Stream ids of the channel column as it now stands, in its order.
    QStringList sidler() const {
        QStringList out;
        for (const Kanal& k : ekran->_kanallar())
            out << k.sid;
        return out;
    }
    void katalogYukle() {
        // The account points at the local server, so every catalogue and guide request goes to it.
        const QVariantMap hesap{{"domain", sunucu->adres()}, {"username", "kul"}, {"password", "par"}};
        auto yukleme = Veri::ornek().yukle(hesap);
        QVERIFY(finishes(yukleme, 10000));
        // 18 is every channel kanallarJson lists, the adult one included.
        QCOMPARE(Veri::ornek().kanallar().size(), 18);
    }
    // A short guide answer of the provider: (title, start, end) per entry.
    static std::string kisaAkisJson(const QList<std::tuple<QString, QDateTime, QDateTime>>& liste) {
        std::string j = "{\"epg_listings\":[";
        for (int i = 0; i < liste.size(); ++i) {
            const auto& [ad, bas, son] = liste.at(i);
            j += std::string(i ? "," : "") + "{\"title\":\"" + ad.toUtf8().toBase64().toStdString() +
                 "\",\"description\":\"\",\"start_timestamp\":\"" + std::to_string(bas.toSecsSinceEpoch()) +
                 "\",\"stop_timestamp\":\"" + std::to_string(son.toSecsSinceEpoch()) + "\"}";
        }
        return j + "]}";
    }

private slots:
    void initTestCase() {
        // Turns on debug output for the corvalis.ekranlar category, so the reconnect lines are
        // logged for yakala.
        QLoggingCategory::setFilterRules(QStringLiteral("corvalis.ekranlar.debug=true"));
        // Installed once for the whole run; the previous handler is kept for the other categories.
        g_onceki = qInstallMessageHandler(yakala);
    }

    void init() {
        // All expected texts are Turkish, so the language is set before anything is built.
        Dil::ornek().kur(QStringLiteral("tr"));
        tp = std::make_unique<TestPlatform>();
        http = std::make_unique<NetworkHttp>(&tp->clock);
        tp->services.http = http.get();
        // Screens get their players from the member factory, so oynatici can cast them to
        // FakePlayer.
        tp->services.players = &oynaticilar;
        tp->install();
        // Only visible notices are recorded, and only when the list is empty or the sequence
        // number differs from the last one seen. Repeated degisti signals for one notice therefore
        // add one entry, while the same text shown again under a new number adds another.
        connect(&Bildirim::ornek(), &Bildirim::degisti, this, [this] {
            if (Bildirim::ornek().gorunur() &&
                (bildirimler.isEmpty() || Bildirim::ornek().sira() != bildirimSira))
                bildirimler.append(Bildirim::ornek().metin());
            bildirimSira = Bildirim::ornek().sira();
        });
        sunucu = std::make_unique<TestSunucu>();
        // Sets this environment variable to the local server's address.
        qputenv("TAVRIK_PANEL", sunucu->adres().toUtf8());
        sunucu->ayarla("get_live_categories", kKategoriler);
        sunucu->ayarla("get_live_streams", kanallarJson());
        // Requests without a named action get the account answer with its user_info.
        sunucu->ayarla("", R"({"user_info":{"username":"kul"}})");
        // The layout, the adult setting and the stream format are reset, so no test depends on
        // what an earlier one left behind.
        Duzen::ornek().sifirla();
        Ayar::ornek().setYetiskin(false);
        Ayar::ornek().setBicim(QStringLiteral("ts"));
        katalogYukle();
        // Cleared after the catalogue load, so only the lines and notices of the test itself are
        // counted.
        g_satirlar.clear();
        bildirimler.clear();
    }

    void cleanup() {
        // Closing first and processing events lets the screen's closing work run before it is
        // deleted.
        if (ekran) ekran->kapat();
        QCoreApplication::processEvents();
        delete ekran.data();
        // A short guide the provider does not have leads to the next request.
        sunucu->sakinlesinceyeDek();
        // Clears the loaded catalogue, so the next init loads it again from its own server.
        Veri::ornek()._sifirla();
        // Requests still running end first, while the clock and the server they use are still there.
        http.reset();
        sunucu.reset();
        tp.reset();
    }

    // Each row gives the recently watched list, the channel and category the screen is opened
    // with, and what should play, in which category, and whether in fullscreen.
    void acilis_data() {
        QTest::addColumn<QStringList>("son");
        QTest::addColumn<QString>("ilkKanal");
        QTest::addColumn<QString>("ilkKategori");
        QTest::addColumn<QString>("oynayan");
        QTest::addColumn<QString>("kategori");
        QTest::addColumn<bool>("tamEkran");
        // With no history and nothing given, the first channel, 101, plays in "Tümü".
        QTest::newRow("home menu, nothing watched: first category with channels") << QStringList{} << ""
                                                                                  << ""
                                                                                  << "101"
                                                                                  << "__tum__" << false;
        // The last watched channel, 202, opens in its own provider category "2".
        QTest::newRow("home menu: the last channel in its own category") << QStringList{"202"} << ""
                                                                         << ""
                                                                         << "202"
                                                                         << "2" << false;
        // Opened from the recent row with 102: it is found in "__son__" and shown fullscreen.
        QTest::newRow("recent row: found in the recently watched, picture alone")
            << QStringList{"203", "102"} << "102"
            << "__son__"
            << "102"
            << "__son__" << true;
        // 999 is not in the catalogue, so 203, the first entry of the list, plays in "__son__",
        // still in fullscreen.
        QTest::newRow("recent row with a channel that is gone: first category, still fullscreen")
            << QStringList{"203"} << "999"
            << "__son__"
            << "203"
            << "__son__" << true;
    }
    void acilis() {
        QFETCH(QStringList, son);
        QFETCH(QString, ilkKanal);
        QFETCH(QString, ilkKategori);
        QFETCH(QString, oynayan);
        QFETCH(QString, kategori);
        QFETCH(bool, tamEkran);
        // The list is fed from the back, so the first entry of `son` is the last one passed to
        // izlendi.
        for (auto it = son.crbegin(); it != son.crend(); ++it)
            Duzen::ornek().izlendi(*it);
        ac(ilkKanal, ilkKategori);
        QCOMPARE(ekran->oynayanSid(), oynayan);
        // value_or gives an empty string when nothing plays.
        QCOMPARE(ekran->oynayanKat().value_or(QString()), kategori);
        QCOMPARE(ekran->katId(), kategori);
        QCOMPARE(ekran->tamEkranda(), tamEkran);
        // Confirms the player really opened that channel, not only that the screen marks it as
        // playing.
        QCOMPARE(sonAcilan(), oynayan);
        // The window itself is never switched by opening.
        QVERIFY(!tp->window.fullScreen);
    }

    void yayinIstegi() {
        Ayar::ornek().setBicim(QStringLiteral("m3u8"));
        ac();
        const FakePlayer::Opened o = oynatici()->opened.last();
        // The stream URL is server/live/user/password/id, with the chosen format as the extension.
        QCOMPARE(o.url, sunucu->adres() + "/live/kul/par/101.m3u8");
        QCOMPARE(o.headers.value("User-Agent"), QStringLiteral("Corvalis.Mac.1.8.0"));
        // The buffer setting is in megabytes: a value of 2 would give 2097152 bytes.
        QCOMPARE(oynatici()->config.cacheBytes, qint64(Ayar::ornek().tampon()) * 1048576);
        // The live options add to the creation options instead of replacing them.
        const QString lavf = oynatici()->properties.value("demuxer-lavf-o");
        for (const char* parca :
             {"protocol_whitelist=[udp,rtp,tcp,tls,data,file,http,https,crypto]", "allowed_extensions=ALL",
              "strict=experimental", "seg_max_retry=3", "m3u8_hold_counters=10", "reconnect_delay_max=4"})
            QVERIFY2(lavf.contains(QLatin1String(parca)), parca);
        // seg_max_retry appears only with the live value 3, not also with 5.
        QVERIFY(!lavf.contains(QLatin1String("seg_max_retry=5")));
        // network-timeout is given as text, in seconds.
        QCOMPARE(oynatici()->properties.value("network-timeout"), QStringLiteral("10"));
        QVERIFY(
            oynatici()->properties.value("stream-lavf-o").contains(QLatin1String("reconnect_streamed=1")));
    }

    void hicBaslamayanYayin() {
        ac();
        // Manual milliseconds between consecutive opens, measured with sonrakiAcilis.
        QList<qint64> araliklar;
        for (int i = 0; i < 6; ++i)
            araliklar << sonrakiAcilis();
        // 20 s without progress, then 20 s + the growing pause.
        QCOMPARE(araliklar, (QList<qint64>{20000, 22000, 24000, 28000, 36000, 36000}));
        // Every reopen is of the same channel, 101.
        QCOMPARE(sonAcilan(), QStringLiteral("101"));
        // Each line carries the reason, the attempt number and the pause in seconds; indexes 0, 1
        // and 5 are the first, second and sixth attempts.
        QCOMPARE(g_satirlar.value(0),
                 QStringLiteral("canlı: yeniden bağlanılıyor (takıldı, 1. deneme, 0 sn)"));
        QCOMPARE(g_satirlar.value(1),
                 QStringLiteral("canlı: yeniden bağlanılıyor (takıldı, 2. deneme, 2 sn)"));
        QCOMPARE(g_satirlar.value(5),
                 QStringLiteral("canlı: yeniden bağlanılıyor (takıldı, 6. deneme, 16 sn)"));
    }

    // The first reconnect is silent; the notice comes only with the second attempt.
    void ilkDenemeSessiz() {
        ac();
        QVERIFY(sonrakiAcilis() >= 0);
        QVERIFY(!bildirimler.contains(QStringLiteral("Bağlantı yenileniyor…")));
        // After the first reopen, 20 more seconds without progress start the second attempt, which
        // shows "Bağlantı yenileniyor…".
        ilerle(20000);
        QCOMPARE(sonBildirim(), QStringLiteral("Bağlantı yenileniyor…"));
    }

    void oynadiktanSonraDonma() {
        ac();
        // The position advances one second per manual second up to 10 s, so the stream counts as
        // playing.
        for (int i = 1; i <= 10; ++i) {
            oynatici()->setPosition(i);
            ilerle(1000);
        }
        // The position last moved at 10 s; the watchdog sees it at its 10 s tick.
        const qint64 t = sonrakiAcilis();
        QVERIFY2(t >= 8000 && t <= 10000, qPrintable(QString::number(t)));
        // There is only one reconnect line: the first attempt.
        QCOMPARE(g_satirlar.size(), 1);
    }

    // Two freezes make deneme 2; the opens come after 20 s and then 22 s, the second after a 2 s
    // pause.
    void saglikliOyunDenemeleriSifirlar() {
        ac();
        QCOMPARE(sonrakiAcilis(), 20000);
        QCOMPARE(sonrakiAcilis(), 22000);
        QCOMPARE(ekran->deneme(), 2);
        // Playing well for more than 30 s after the last open.
        for (int i = 1; i <= 34; ++i) {
            oynatici()->setPosition(i);
            ilerle(1000);
        }
        QCOMPARE(ekran->deneme(), 0);
        // The next freeze reconnects without a pause again.
        ilerle(8000);
        QVERIFY(g_satirlar.last().contains(QLatin1String("1. deneme, 0 sn")));
    }

    void acilistanHemenSonraOlaylar_data() {
        QTest::addColumn<bool>("hata");
        QTest::newRow("error") << true;
        QTest::newRow("end of stream") << false;
    }
    // An error or an end of stream is raised once 1000 ms after the open and again 600 ms later.
    // The open count is still 1 after the first event and 2 after the second, with one log line
    // naming the reason as "hata" or "bitti".
    void acilistanHemenSonraOlaylar() {
        QFETCH(bool, hata);
        ac();
        const auto olay = [&] {
            if (hata) {
                oynatici()->raiseError(QStringLiteral("stream: failed"));
            } else {
                // Going through false first sets completion from false to true even if it was
                // already true.
                oynatici()->setCompleted(false);
                oynatici()->setCompleted(true);
            }
            QCoreApplication::processEvents();
        };
        ilerle(1000);
        olay();
        QCOMPARE(acilisSayisi(), 1);
        ilerle(600);
        olay();
        QCOMPARE(acilisSayisi(), 2);
        QCOMPARE(g_satirlar.size(), 1);
        QVERIFY(g_satirlar.first().contains(hata ? QLatin1String("(hata,") : QLatin1String("(bitti,")));
    }

    // After four seconds of progress, Space pauses. While paused, neither an error nor a full
    // minute of standstill opens anything, and resuming starts no reconnect within 4 s.
    void birDakikaDuraklatma() {
        ac();
        for (int i = 1; i <= 4; ++i) {
            oynatici()->setPosition(i);
            ilerle(1000);
        }
        QVERIFY(tus(Qt::Key_Space));
        QVERIFY(ekran->duraklatildi());
        QCOMPARE(sonBildirim(), QStringLiteral("Duraklatıldı"));
        oynatici()->raiseError(QStringLiteral("x"));
        ilerle(60000);
        QVERIFY(tus(Qt::Key_Space));
        QCOMPARE(sonBildirim(), QStringLiteral("Devam"));
        ilerle(4000);
        QCOMPARE(acilisSayisi(), 1);
        QVERIFY(g_satirlar.isEmpty());
    }

    // The second freeze is in its 2 s pause when PageDown changes channel: 102 opens at once as
    // the third open, deneme is back to 0, and the pending reopen of 101 never happens.
    void beklemedeKanalDegisimi() {
        ac();
        QCOMPARE(sonrakiAcilis(), 20000);
        ilerle(20000); // second attempt: now in its 2 s pause
        QVERIFY(ekran->baglaniyor());
        QCOMPARE(acilisSayisi(), 2);
        QVERIFY(tus(Qt::Key_PageDown));
        QCOMPARE(sonAcilan(), QStringLiteral("102"));
        QCOMPARE(ekran->deneme(), 0);
        ilerle(5000);
        QCOMPARE(acilisSayisi(), 3);
        QCOMPARE(sonAcilan(), QStringLiteral("102"));
        QVERIFY(!ekran->baglaniyor());
    }

    void beklemedeKendiliginden_data() {
        QTest::addColumn<bool>("ilerledi");
        QTest::newRow("the engine's own reconnect brought the stream back: left playing") << true;
        QTest::newRow("still frozen at the end of the pause: reopened") << false;
    }
    // A freeze after 5 s of progress enters the second attempt's pause. Whether the position moves
    // during that pause decides between keeping the same open and reopening.
    void beklemedeKendiliginden() {
        QFETCH(bool, ilerledi);
        ac();
        QCOMPARE(sonrakiAcilis(), 20000);
        for (int i = 1; i <= 5; ++i) {
            oynatici()->setPosition(i);
            ilerle(1000);
        }
        // Frozen at 5 s: the second attempt waits its 2 s pause.
        for (int t = 0; t < 12000 && !ekran->baglaniyor(); t += 100)
            ilerle(100);
        QVERIFY(ekran->baglaniyor());
        QVERIFY(g_satirlar.last().contains(QLatin1String("2. deneme, 2 sn")));
        // 5.4 is past the frozen 5 s, as if the player had recovered by itself.
        if (ilerledi) oynatici()->setPosition(5.4);
        // 2.5 s covers the 2 s pause.
        ilerle(2500);
        QVERIFY(!ekran->baglaniyor());
        QCOMPARE(acilisSayisi(), ilerledi ? 2 : 3);
        if (!ilerledi) return;
        // It plays on; the next freeze is the third attempt, as after a reopen: recovery is not lost.
        for (int i = 6; i <= 10; ++i) {
            oynatici()->setPosition(i);
            ilerle(1000);
        }
        QCOMPARE(acilisSayisi(), 2);
        QVERIFY(sonrakiAcilis() >= 0);
        QVERIFY(g_satirlar.last().contains(QLatin1String("3. deneme, 4 sn")));
    }

    // With adult content allowed, the adult channel 301 plays but is written neither to the
    // recently watched list nor as the last channel.
    void yetiskinKayitEdilmez() {
        Ayar::ornek().setYetiskin(true);
        Duzen::ornek().izlendi(QStringLiteral("102"));
        ac();
        // _konumla finds 301 (it returns true) and _oynat plays it, as oynayanSid then shows.
        QVERIFY(ekran->_konumla(QStringLiteral("301")));
        ekran->_oynat();
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("301"));
        QCOMPARE(Duzen::ornek().son, QStringList{"102"});
        QCOMPARE(Duzen::ornek().sonKanal.value_or(QString()), QStringLiteral("102"));
        // Nor is it listed among the recently watched, adult content allowed or not.
        Duzen::ornek().son.prepend(QStringLiteral("301"));
        katSec(Duzen::kSon);
        QCOMPARE(ekran->kanalSayisi(), 1);
        QCOMPARE(ekran->_kanallar().first().sid, QStringLiteral("102"));
    }

    void sessiz_data() {
        QTest::addColumn<double>("ses");
        QTest::addColumn<double>("kapaliSonra");
        QTest::addColumn<double>("acikSonra");
        // A volume of 35 mutes to 0 and unmutes back to 35.
        QTest::newRow("35 and back") << 35.0 << 0.0 << 35.0;
        // At 0 there is no volume to return to, so M sets 100 and says "Ses açık"; the second M
        // goes back to 0.
        QTest::newRow("slider at 0, nothing remembered") << 0.0 << 100.0 << 0.0;
    }
    void sessiz() {
        QFETCH(double, ses);
        QFETCH(double, kapaliSonra);
        QFETCH(double, acikSonra);
        ac();
        ekran->sesAyarla(ses);
        QVERIFY(tus(Qt::Key_M));
        QCOMPARE(oynatici()->volume(), kapaliSonra);
        QCOMPARE(sonBildirim(), kapaliSonra == 0 ? QStringLiteral("Ses kapalı") : QStringLiteral("Ses açık"));
        QVERIFY(tus(Qt::Key_M));
        QCOMPARE(oynatici()->volume(), acikSonra);
    }

    // F4 moves to the next audio track in list order and wraps to the first. The notice uses "tur"
    // rather than "Türkçe" for the first track, "Deutsch" for the third, and the id "2" for the
    // one with neither.
    void sesDili_data() {
        QTest::addColumn<QList<PlayerTrack>>("izler");
        QTest::addColumn<QString>("secili");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("bildirim");
        const PlayerTrack tr{"1", "audio", "Türkçe", "tur", ""}, en{"2", "audio", "", "", ""},
            de{"3", "audio", "Deutsch", "", ""};
        // A single track leaves the selection at "auto" and only shows a notice.
        QTest::newRow("one track") << QList{tr} << "auto"
                                   << "auto"
                                   << "Bu kanalda tek ses dili var";
        QTest::newRow("next by language") << QList{en, tr} << "2"
                                          << "1"
                                          << "Ses: tur";
        // From the last track, 3, F4 wraps to the first in the list, 2.
        QTest::newRow("last to first, by id") << QList{en, tr, de} << "3"
                                              << "2"
                                              << "Ses: 2";
        QTest::newRow("by title") << QList{tr, de} << "1"
                                  << "3"
                                  << "Ses: Deutsch";
        // With "auto" selected, the first listed track is chosen.
        QTest::newRow("auto selected: the first") << QList{en, tr} << "auto"
                                                  << "2"
                                                  << "Ses: 2";
    }
    void sesDili() {
        QFETCH(QList<PlayerTrack>, izler);
        QFETCH(QString, secili);
        QFETCH(QString, yeni);
        QFETCH(QString, bildirim);
        ac();
        oynatici()->setTracks(izler, {});
        oynatici()->setAudioTrack(secili);
        QVERIFY(tus(Qt::Key_F4));
        QCOMPARE(oynatici()->audioTrack(), yeni);
        QCOMPARE(sonBildirim(), bildirim);
    }

    // Each row scripts what the two frame-rate properties return per read. The text rounds the
    // rate: 25.02 gives 25 and 29.97 gives 30.
    void goruntuBilgisi_data() {
        QTest::addColumn<QList<std::optional<QString>>>("fps");
        QTest::addColumn<QList<std::optional<QString>>>("kap");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("okuma");
        const std::optional<QString> yok;
        QTest::newRow("estimated rate") << QList<std::optional<QString>>{QString("25.02")}
                                        << QList<std::optional<QString>>{} << "720×576 · 25 fps" << 1;
        // An estimate of "0" is not used, and the container rate is shown instead.
        QTest::newRow("container rate when the estimate is 0")
            << QList<std::optional<QString>>{QString("0")} << QList<std::optional<QString>>{QString("29.97")}
            << "720×576 · 30 fps" << 1;
        // With no estimate and a container rate of "nan", the text shows the size alone, and
        // reading stops after 8 tries even though 20 s pass.
        QTest::newRow("never known: size alone, 8 reads in 12 s")
            << QList<std::optional<QString>>(8, yok) << QList<std::optional<QString>>(8, QString("nan"))
            << "720×576" << 8;
    }
    void goruntuBilgisi() {
        QFETCH(QList<std::optional<QString>>, fps);
        QFETCH(QList<std::optional<QString>>, kap);
        QFETCH(QString, metin);
        QFETCH(int, okuma);
        ac();
        oynatici()->scriptReads("estimated-vf-fps", fps);
        oynatici()->scriptReads("container-fps", kap);
        oynatici()->setVideoSize(720, 576);
        // 20 s of manual time covers every read the screen makes.
        ilerle(20000);
        QCOMPARE(ekran->goruntuBilgisi(), metin);
        QCOMPARE(int(oynatici()->reads.count("estimated-vf-fps")), okuma);
    }

    // Starting point: 102 plays fullscreen in category 1 (101, 102, 103, …), and 101 was played
    // before it.
    void tamEkranTuslari_data() {
        QTest::addColumn<int>("tus");
        QTest::addColumn<bool>("tuketildi");
        QTest::addColumn<QString>("oynayan");
        QTest::addColumn<bool>("tamEkran");
        // Up goes to the next channel, 103; Down and PageUp go to the previous one, 101.
        QTest::newRow("up: next channel") << int(Qt::Key_Up) << true << "103" << true;
        QTest::newRow("down: previous channel") << int(Qt::Key_Down) << true << "101" << true;
        QTest::newRow("page up: previous channel") << int(Qt::Key_PageUp) << true << "101" << true;
        // Right recalls the channel played before, 101.
        QTest::newRow("right: recall") << int(Qt::Key_Right) << true << "101" << true;
        // Left is not consumed in fullscreen and changes nothing.
        QTest::newRow("left: not consumed") << int(Qt::Key_Left) << false << "102" << true;
        QTest::newRow("enter: list mode") << int(Qt::Key_Return) << true << "102" << false;
        QTest::newRow("escape: list mode") << int(Qt::Key_Escape) << true << "102" << false;
    }
    void tamEkranTuslari() {
        QFETCH(int, tus);
        QFETCH(bool, tuketildi);
        QFETCH(QString, oynayan);
        QFETCH(bool, tamEkran);
        ac();
        // In category 1, Down to row 1 and Return plays 102; F then switches to fullscreen.
        katSec(QStringLiteral("1"));
        QVERIFY(this->tus(Qt::Key_Down));
        QVERIFY(this->tus(Qt::Key_Return)); // plays 102
        QVERIFY(this->tus(Qt::Key_F));
        QVERIFY(ekran->tamEkranda());
        QCOMPARE(this->tus(tus), tuketildi);
        QCOMPARE(ekran->oynayanSid(), oynayan);
        QCOMPARE(ekran->tamEkranda(), tamEkran);
        QVERIFY(ekran->gosteriliyor());
    }

    // Category 2 has three channels, 201 to 203, with the cursor on the first.
    void listeTuslari() {
        ac();
        katSec(QStringLiteral("2"));
        // ↑ on the first channel wraps to the last; nothing plays.
        QVERIFY(tus(Qt::Key_Up));
        // The cursor wraps to row 2; moving the cursor does not play anything, so 101 still plays.
        QCOMPARE(ekran->kanalSira(), 2);
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("101"));
        // ← hands the arrows to the categories: ↓ selects the next category with the cursor at 0.
        QVERIFY(tus(Qt::Key_Left));
        QVERIFY(tus(Qt::Key_Down));
        // Expects the category after "2" in the list, or the first one when "2" is last.
        QCOMPARE(ekran->katId(), katYeri("2") + 1 < ekran->_kategorilerListesi().size()
                                     ? ekran->_kategorilerListesi().at(katYeri("2") + 1).id
                                     : ekran->_kategorilerListesi().first().id);
        // Up returns to "2", Return moves the keys to its channels, then Down to row 1 and Return
        // plays 202.
        QVERIFY(tus(Qt::Key_Up));
        QVERIFY(tus(Qt::Key_Return)); // enters the category
        QVERIFY(!ekran->katOdakta());
        QVERIFY(tus(Qt::Key_Down));
        QVERIFY(tus(Qt::Key_Return));
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("202"));
        QVERIFY(!ekran->tamEkranda());
        // Enter on the playing channel: fullscreen mode.
        QVERIFY(tus(Qt::Key_Return));
        QVERIFY(ekran->tamEkranda());
        // In fullscreen the key A is not consumed.
        QVERIFY(!tus(Qt::Key_A));
    }

    // Digits typed close together form one number, the 1-based place in the category: "1" and "2"
    // typed 500 ms apart play the 12th channel, 112.
    void kanalNumarasi_data() {
        QTest::addColumn<QStringList>("rakamlar");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<QStringList>("oynayanlar");
        QTest::newRow("1 then 2 within 900 ms") << QStringList{"1", "2"} << 500 << QStringList{"112"};
        // With 1000 ms between them, each digit stands alone: 101, then 102.
        QTest::newRow("1, a second, then 2") << QStringList{"1", "2"} << 1000 << QStringList{"101", "102"};
        // Leading zeros drop out: "007" is 7, which is channel 107.
        QTest::newRow("leading zeros") << QStringList{"0", "0", "7"} << 100 << QStringList{"107"};
        // 99 is past the 14 channels of category 1, so nothing opens.
        QTest::newRow("beyond the list") << QStringList{"9", "9"} << 100 << QStringList{};
        // With eleven nines, the number stops growing at kNumaraEnCok digits and, being past the
        // list, opens nothing.
        QTest::newRow("capped at five digits, no overflow")
            << QStringList{"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"} << 50 << QStringList{};
    }
    void kanalNumarasi() {
        QFETCH(QStringList, rakamlar);
        QFETCH(int, araMs);
        QFETCH(QStringList, oynayanlar);
        ac();
        katSec(QStringLiteral("1"));
        const int once = acilisSayisi();
        for (const QString& r : rakamlar) {
            QVERIFY(tus(Qt::Key_0 + r.toInt(), r));
            // The typed number never holds more than kNumaraEnCok characters.
            QVERIFY(ekran->numara().size() <= CanliEkran::kNumaraEnCok);
            ilerle(araMs);
        }
        // The last second lets a pending number take effect and then clear.
        ilerle(1000);
        QStringList acilan;
        for (int i = once; i < acilisSayisi(); ++i)
            acilan << sid(oynatici()->opened.at(i));
        QCOMPARE(acilan, oynayanlar);
        QVERIFY(ekran->numara().isEmpty());
    }

    // Searching in "Tümü" ignores leading spaces and case, so " haber 1" finds Haber 1 and Haber
    // 10 to 14, six channels.
    void aramadaNumaralarSiradir() {
        ac();
        katSec(Duzen::kTum);
        ekran->_sorguDegis(QStringLiteral("  haber 1"));
        // Haber 1, Haber 10 .. Haber 14: the third match is Haber 11.
        QCOMPARE(ekran->kanalSayisi(), 6);
        // Digit 3 picks the third match in the filtered list, 111.
        QVERIFY(tus(Qt::Key_3, QStringLiteral("3")));
        ilerle(1000);
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("111"));
        // "cocuk" finds "Çocuk TV" and "kids" finds "KIDS", so the field folds letters such as Ç
        // to c and ignores case.
        ekran->_sorguDegis(QStringLiteral("cocuk"));
        QCOMPARE(ekran->_kanallar().value(0).ad, QStringLiteral("Çocuk TV"));
        ekran->_sorguDegis(QStringLiteral("kids"));
        QCOMPARE(ekran->_kanallar().value(0).ad, QStringLiteral("KIDS"));
        ekran->_sorguDegis(QStringLiteral("zzz"));
        QCOMPARE(ekran->kanalSayisi(), 0);
        QCOMPARE(ekran->bosMetin(), QStringLiteral("Bu adla kanal bulunamadı"));
        // An empty query shows all 17 channels of "Tümü" again: the 18 channels less the adult
        // one.
        ekran->_sorguDegis(QString());
        QCOMPARE(ekran->kanalSayisi(), 17);
    }

    // Category 2 holds 201, 202 and 203. Each row plays the channel at baslangic, then presses one
    // paging key.
    void sayfaAtlama_data() {
        QTest::addColumn<int>("baslangic");
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("oynayan");
        // PageDown on 203 wraps to 201, PageUp on 201 wraps to 203, and ChannelUp on 201 goes to
        // 202.
        QTest::newRow("page down on the last plays the first") << 2 << int(Qt::Key_PageDown) << "201";
        QTest::newRow("page up on the first plays the last") << 0 << int(Qt::Key_PageUp) << "203";
        QTest::newRow("channel up") << 0 << int(Qt::Key_ChannelUp) << "202";
    }
    void sayfaAtlama() {
        QFETCH(int, baslangic);
        QFETCH(int, tus);
        QFETCH(QString, oynayan);
        ac();
        katSec(QStringLiteral("2"));
        for (int i = 0; i < baslangic; ++i)
            this->tus(Qt::Key_Down);
        this->tus(Qt::Key_Return);
        QVERIFY(this->tus(tus));
        QCOMPARE(ekran->oynayanSid(), oynayan);
    }

    // Paging steps within the playing channel's category, "2", even while "1" is shown, and brings
    // the view back to "2": 202 → 203.
    void oynayaninKategorisindeAdim() {
        ac();
        katSec(QStringLiteral("2"));
        tus(Qt::Key_Down);
        tus(Qt::Key_Return); // 202 in Spor
        katSec(QStringLiteral("1"));
        QVERIFY(tus(Qt::Key_PageDown));
        QCOMPARE(ekran->katId(), QStringLiteral("2"));
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("203"));
    }

    // R with no earlier channel only shows a notice.
    void geriCagir() {
        ac();
        QVERIFY(tus(Qt::Key_R));
        QCOMPARE(sonBildirim(), QStringLiteral("Önceki kanal yok"));
        katSec(QStringLiteral("2"));
        tus(Qt::Key_Return); // 201, after 101 in "Tümü"
        // R swaps between the last two channels, each in the category it was played in: 101 in
        // "Tümü" and 201 in "2".
        QVERIFY(tus(Qt::Key_R));
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("101"));
        QCOMPARE(ekran->katId(), Duzen::kTum);
        QVERIFY(tus(Qt::Key_R));
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("201"));
        QCOMPARE(ekran->katId(), QStringLiteral("2"));
        // A channel deleted from its category cannot be recalled there.
        Duzen::ornek().kanalSil(QStringLiteral("1"), QStringLiteral("101"));
        QVERIFY(tus(Qt::Key_R));
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("201"));
        QCOMPARE(sonBildirim(), QStringLiteral("Önceki kanal listede yok"));
    }

    // Holding PageDown: the first press opens at once, repeats only move the cursor, and the
    // channel under the cursor opens about a second after the last repeat.
    void basiliTutulanZapTusu() {
        ac(); // 101 plays in "Tümü" (17 channels)
        tus(Qt::Key_F);
        const int once = acilisSayisi();
        const QStringList sonOnce = Duzen::ornek().son;
        QVERIFY(tus(Qt::Key_PageDown));
        QCOMPARE(acilisSayisi(), once + 1); // a single press opens at once
        for (int i = 0; i < 30; ++i) {
            QVERIFY(tus(Qt::Key_PageDown, {}, true));
            ilerle(30);
        }
        QCOMPARE(acilisSayisi(), once + 1);
        // The cursor started at 0: 1 press + 30 repeats = 31 steps, which over 17 channels wrap to
        // 31 % 17 = 14.
        QCOMPARE(ekran->kanalSira(), 31 % 17);
        ilerle(1000);
        QCOMPARE(acilisSayisi(), once + 2);
        // Index 14 of "Tümü" is 201, after 101 to 114 at indexes 0 to 13.
        QCOMPARE(sonAcilan(), QStringLiteral("201"));
        // Only two channels reach the recently watched list: the first press's and the final one.
        QCOMPARE(Duzen::ornek().son.size(), sonOnce.size() + 2);
    }

    // Each row starts one sub-state (guide, move or search) and presses one key. It then checks
    // whether the key was consumed, whether the sub-state is still on, and whether fullscreen was
    // entered.
    void asamalar_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("tuketildi");
        QTest::addColumn<bool>("sonraDurum"); // the sub-state still on afterwards
        QTest::addColumn<bool>("tamEkran");
        QTest::newRow("guide: escape closes the panel, not the screen")
            << "akis" << int(Qt::Key_Escape) << "" << true << false << false;
        QTest::newRow("guide: G closes") << "akis" << int(Qt::Key_G) << "" << true << false << false;
        QTest::newRow("guide: left changes the day, not the column")
            << "akis" << int(Qt::Key_Left) << "" << true << true << false;
        QTest::newRow("guide: F still works") << "akis" << int(Qt::Key_F) << "" << true << true << true;
        QTest::newRow("move: escape ends move mode")
            << "tasi" << int(Qt::Key_Escape) << "" << true << false << false;
        QTest::newRow("move: F does nothing") << "tasi" << int(Qt::Key_F) << "" << true << true << false;
        QTest::newRow("move: digits do nothing") << "tasi" << int(Qt::Key_5) << "5" << true << true << false;
        QTest::newRow("search: letters go to the field")
            << "ara" << int(Qt::Key_A) << "a" << false << true << false;
        QTest::newRow("search: F goes to the field")
            << "ara" << int(Qt::Key_F) << "f" << false << true << false;
        QTest::newRow("search: down hands back the keys")
            << "ara" << int(Qt::Key_Down) << "" << true << false << false;
    }
    void asamalar() {
        QFETCH(QString, durum);
        QFETCH(int, tus);
        QFETCH(QString, metin);
        QFETCH(bool, tuketildi);
        QFETCH(bool, sonraDurum);
        QFETCH(bool, tamEkran);
        ac();
        const auto acik = [&] {
            // Reads back from the screen whether the sub-state the row tests is on.
            return durum == "akis"   ? ekran->akisAcik()
                   : durum == "tasi" ? ekran->tasiyor()
                                     : ekran->aramaOdakta();
        };
        if (durum == "akis") {
            QVERIFY(this->tus(Qt::Key_G));
        } else if (durum == "tasi") {
            katSec(QStringLiteral("1")); // "Tümü" has no move mode
            QVERIFY(this->tus(Qt::Key_T));
        } else
            QVERIFY(this->tus(Qt::Key_F, {}, false, Qt::ControlModifier));
        if (durum == "ara") ekran->setAramaOdakta(true); // the view reports the field's focus
        QVERIFY(acik());
        const int kat = ekran->katSira();
        const bool katOdakta = ekran->katOdakta();
        QCOMPARE(this->tus(tus, metin), tuketildi);
        QCOMPARE(acik(), sonraDurum);
        QCOMPARE(ekran->tamEkranda(), tamEkran);
        // None of these keys may move the category cursor or its focus, or leave digits pending.
        QCOMPARE(ekran->katSira(), kat);
        QCOMPARE(ekran->katOdakta(), katOdakta);
        QVERIFY(ekran->numara().isEmpty());
        QVERIFY(ekran->gosteriliyor());
    }

    // Ctrl+F from category 2 switches to "Tümü" and asks for the search field.
    void aramaEnter() {
        ac();
        katSec(QStringLiteral("2"));
        QVERIFY(tus(Qt::Key_F, {}, false, Qt::ControlModifier));
        QCOMPARE(ekran->katId(), Duzen::kTum);
        ekran->setAramaOdakta(true);
        ekran->_sorguDegis(QStringLiteral("spor"));
        // Return in the field plays the first match, 201, and hands the keys back to the list.
        QVERIFY(tus(Qt::Key_Return));
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("201"));
        QVERIFY(!ekran->aramaOdakta());
        // Escape in the field clears the search first.
        ekran->setAramaOdakta(true);
        QVERIFY(tus(Qt::Key_Escape));
        QVERIFY(ekran->sorgu().isEmpty());
        // The cleared query shows all 17 channels again.
        QCOMPARE(ekran->kanalSayisi(), 17);
    }

    void katmanZamanlayicilari() {
        ac();
        QVERIFY(!ekran->listeGizli());
        // With no input, the list hides after 3 s.
        ilerle(3000);
        QVERIFY(ekran->listeGizli());
        // Any key brings it back and has its normal effect.
        QVERIFY(tus(Qt::Key_Down));
        QVERIFY(!ekran->listeGizli());
        // The key both brings the list back and moves the cursor from 0 to 1.
        QCOMPARE(ekran->kanalSira(), 1);
        // Not while a menu is open.
        ekran->pencereAcildi();
        ilerle(10000);
        QVERIFY(!ekran->listeGizli());
        ekran->pencereKapandi();
        ilerle(3000);
        QVERIFY(ekran->listeGizli());
        // Fullscreen: the info box goes after 5 s and comes back with the pointer.
        ekran->fareHareketi();
        QVERIFY(tus(Qt::Key_F));
        QVERIFY(ekran->bilgiGorunur());
        // In fullscreen the info box hides 5 s after appearing, and fareUzerinde shows it again.
        ilerle(5000);
        QVERIFY(!ekran->bilgiGorunur());
        ekran->fareUzerinde();
        QVERIFY(ekran->bilgiGorunur());
    }

    void ciftTiklama() {
        ac();
        katSec(QStringLiteral("2"));
        const int once = acilisSayisi();
        // The platform's double-click interval. Every wait below is a fraction or multiple of it,
        // so the test follows the machine's setting.
        const int aralik = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // Double click on a row: plays it and goes fullscreen, without the single click's action first.
        ekran->kanalTiklandi(1);
        ilerle(aralik / 4);
        ekran->kanalCiftTiklandi(1);
        // Twice the interval lets any delayed single-click action fire, yet only one open
        // happened: 202, in fullscreen.
        ilerle(aralik * 2);
        QCOMPARE(acilisSayisi(), once + 1);
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("202"));
        QVERIFY(ekran->tamEkranda());
        // Double click on the picture toggles once.
        ekran->resimCiftTiklandi();
        QVERIFY(!ekran->tamEkranda());
        // A single click followed within a quarter interval by a double click toggles only once,
        // back to fullscreen.
        ekran->resimTiklandi();
        ilerle(aralik / 4);
        ekran->resimCiftTiklandi();
        ilerle(aralik * 2);
        QVERIFY(ekran->tamEkranda());
        // A single click on another row plays it once the interval has passed.
        ekran->listeModu();
        ekran->kanalTiklandi(2);
        // The single click does not play at once; 203 starts only after the interval has passed,
        // and list mode stays.
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("202"));
        ilerle(aralik + 100);
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("203"));
        QVERIFY(!ekran->tamEkranda());
    }

    void geriIstegi() {
        ac();
        QVERIFY(tus(Qt::Key_F));
        // In fullscreen the back request is refused (false), and the screen goes to list mode
        // instead.
        auto izin = ekran->geriIzni();
        QCOMPARE(*driveResult(std::move(izin), tp->clock), false);
        QVERIFY(!ekran->tamEkranda());
        // List mode: Esc leaves the screen, releasing the player and the window's fullscreen.
        QPointer<FakePlayer> p = oynatici();
        // Marks the window as fullscreen, to check that leaving the screen resets it.
        tp->window.fullScreen = true;
        QVERIFY(tus(Qt::Key_Escape));
        ilerle(1000);
        QVERIFY(!ekran->gosteriliyor());
        // Either the player object is gone or it was released.
        QVERIFY(!p || p->released);
        QVERIFY(!tp->window.fullScreen);
    }

    // The Menu key asks for a context menu at a point, given as whether it is for a category, then
    // x and y.
    void menuTusuKonumu_data() {
        QTest::addColumn<bool>("kategori");
        QTest::addColumn<int>("sira");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // Category column: x = 0.12 × 1280 = 153.6 and y = 2 × 46 + 105 + 46 = 243 for the third
        // row.
        QTest::newRow("category column, third row, no size yet")
            << true << 2 << 0.12 * 1280 << 2 * 46.0 + 105 + 46;
        // Channel column: x = 0.3 × 1280 = 384 and y = 105 + 46 = 151 for the first row.
        QTest::newRow("channel column, first row") << false << 0 << 0.3 * 1280 << 105.0 + 46;
    }
    void menuTusuKonumu() {
        QFETCH(bool, kategori);
        QFETCH(int, sira);
        QFETCH(double, x);
        QFETCH(double, y);
        ac();
        QSignalSpy menu(ekran.data(), &CanliEkran::menuIstegi);
        if (kategori) {
            // Left hands the keys to the categories, then Down moves until the wanted row.
            QVERIFY(tus(Qt::Key_Left));
            while (ekran->katSira() != sira)
                QVERIFY(tus(Qt::Key_Down));
        }
        QVERIFY(tus(Qt::Key_Menu));
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu.first().at(0).toBool(), kategori);
        QCOMPARE(menu.first().at(1).toDouble(), x);
        QCOMPARE(menu.first().at(2).toDouble(), y);
    }

    // The guide panel's days and programmes (the provider's full guide of the playing channel).
    void rehberVer(const QList<std::pair<QDateTime, QDateTime>>& programlar) {
        // Programmes are titled "Program 0", "Program 1" and so on, base64-encoded, with times as
        // epoch seconds. This one answer serves every get_simple_data_table request.
        std::string j = "{\"epg_listings\":[";
        for (int i = 0; i < programlar.size(); ++i) {
            const QByteArray ad = QStringLiteral("Program %1").arg(i).toUtf8().toBase64();
            j += std::string(i ? "," : "") + "{\"title\":\"" + ad.toStdString() + "\",\"description\":\"\"," +
                 "\"start_timestamp\":\"" + std::to_string(programlar.at(i).first.toSecsSinceEpoch()) +
                 "\"," + "\"stop_timestamp\":\"" +
                 std::to_string(programlar.at(i).second.toSecsSinceEpoch()) + "\"}";
        }
        sunucu->ayarla("get_simple_data_table", j + "]}");
    }
    bool rehberAc() {
        // The guide must both consume G and open; its load is then waited for in real time, for up
        // to 5 s.
        if (!tus(Qt::Key_G) || !ekran->akisAcik()) return false;
        return QTest::qWaitFor([&] { return !ekran->akisYukleniyor(); }, 5000);
    }
    static QDateTime yerel(int ay, int gun, int saat, int dakika = 0) {
        // Local time, so day boundaries and day lengths follow the machine's time zone.
        return QDateTime(QDate(2026, ay, gun), QTime(saat, dakika));
    }

    void akisGunleri_data() {
        QTest::addColumn<QDateTime>("simdi");
        QTest::addColumn<Programlar>("programlar");
        QTest::addColumn<QStringList>("gunler");
        using Liste = Programlar;
        // "Now" is 20:00 on the first day of each row.
        const QDateTime aksam = yerel(12, 16, 20);
        // Only a programme on the next day gives a single chip, "Yarın".
        QTest::newRow("a guide that starts tomorrow")
            << aksam << Liste{{yerel(12, 17, 10), yerel(12, 17, 11)}} << QStringList{"Yarın"};
        Liste yediGun;
        for (int g = 0; g < 7; ++g)
            yediGun.append({yerel(12, 16 + g, 21), yerel(12, 16 + g, 22)});
        // Programmes at 21:00 on seven days give five chips: today, tomorrow and three named days.
        // The last two days are not offered.
        QTest::newRow("seven days give five chips")
            << aksam << yediGun
            << QStringList{"Bugün", "Yarın", "18 Aralık Cuma", "19 Aralık Cumartesi", "20 Aralık Pazar"};
        // A programme from 23:30 to 01:00 runs into the next day and gives both chips.
        QTest::newRow("over midnight: today and tomorrow")
            << aksam
            << Liste{{yerel(12, 16, 23, 30), yerel(12, 17, 1)}, {yerel(12, 17, 10), yerel(12, 17, 11)}}
            << QStringList{"Bugün", "Yarın"};
        // A programme that ended the day before gives no chip.
        QTest::newRow("only the past: no day")
            << aksam << Liste{{yerel(12, 15, 10), yerel(12, 15, 11)}} << QStringList{};
        // Calendar days in local time: the day after a 23-hour day is two days away, not "Yarın".
        QTest::newRow("23-hour day") << yerel(3, 28, 20)
                                     << Liste{{yerel(3, 29, 23, 30), yerel(3, 29, 23, 45)},
                                              {yerel(3, 30, 0, 30), yerel(3, 30, 1)}}
                                     << QStringList{"Yarın", "30 Mart Pazartesi"};
    }
    void akisGunleri() {
        QFETCH(QDateTime, simdi);
        QFETCH(Programlar, programlar);
        QFETCH(QStringList, gunler);
        tp->clock.setNow(simdi);
        Epg::_tum().clear();
        rehberVer(programlar);
        ac();
        QVERIFY(rehberAc());
        QStringList adlar;
        for (const QVariant& g : ekran->akisGunleriListesi())
            adlar << g.toString();
        QCOMPARE(adlar, gunler);
        // Each day lists the programmes that run on it; one over midnight on both.
        int toplam = 0;
        // Each chip must list at least one programme; the counts are summed across days.
        for (int i = 0; i < gunler.size(); ++i) {
            ekran->akisGunSec(i);
            toplam += ekran->akisProgramlari().size();
            QVERIFY(!ekran->akisProgramlari().isEmpty());
        }
        const bool geceYarisi = QTest::currentDataTag() == QByteArray("over midnight: today and tomorrow");
        // There is one programme per day, except in the midnight row, where the 23:30 programme is
        // on both days: 2 + 1 = 3.
        if (!gunler.isEmpty()) QCOMPARE(toplam, geceYarisi ? 3 : int(gunler.size()));
    }

    void gunUzunlugu_data() {
        QTest::addColumn<QDateTime>("simdi");
        QTest::addColumn<QDateTime>("bas");
        QTest::addColumn<QDateTime>("son");
        QTest::addColumn<int>("gun");
        QTest::addColumn<int>("sayi");
        // 25-hour day: a programme at 23:30 still belongs to it.
        QTest::newRow("25-hour day keeps its last hour")
            << yerel(10, 24, 20) << yerel(10, 25, 23, 30) << yerel(10, 25, 23, 50) << 0 << 1;
    }
    // Now is the evening before. The next day has programmes at 10:00 and 23:30, and its chip,
    // "Yarın", must list both: sayi + 1 = 2.
    void gunUzunlugu() {
        QFETCH(QDateTime, simdi);
        QFETCH(QDateTime, bas);
        QFETCH(QDateTime, son);
        QFETCH(int, gun);
        QFETCH(int, sayi);
        tp->clock.setNow(simdi);
        Epg::_tum().clear();
        rehberVer({{yerel(10, 25, 10), yerel(10, 25, 11)}, {bas, son}});
        ac();
        QVERIFY(rehberAc());
        ekran->akisGunSec(gun);
        QCOMPARE(ekran->akisGunleriListesi().value(0).toString(), QStringLiteral("Yarın"));
        QCOMPARE(ekran->akisProgramlari().size(), sayi + 1);
    }

    // Ten half-hour programmes from 18:00 to 23:00 and one at 09:00 the next day; "now" is 20:15.
    void akisGezinme() {
        tp->clock.setNow(yerel(12, 16, 20, 15));
        Epg::_tum().clear();
        QList<std::pair<QDateTime, QDateTime>> liste;
        for (int i = 0; i < 10; ++i)
            liste.append({yerel(12, 16, 18).addSecs(i * 1800), yerel(12, 16, 18).addSecs((i + 1) * 1800)});
        liste.append({yerel(12, 17, 9), yerel(12, 17, 10)});
        rehberVer(liste);
        ac();
        QSignalSpy konum(ekran.data(), &CanliEkran::akisKonumIstegi);
        QVERIFY(rehberAc());
        // On air 20:00-20:30 is the fifth row: the one before it (the fourth) at the top.
        QVERIFY(!konum.isEmpty());
        // The on-air programme, 20:00–20:30, has index 4 counting from 18:00 as 0, so the last
        // request asks for 3.
        QCOMPARE(konum.last().at(0).toInt(), 3);
        // Left on the first day stays there. Right moves to the second day and scrolls to its top,
        // a further Right stays on the last day, and category focus is untouched.
        QVERIFY(tus(Qt::Key_Left));
        QCOMPARE(ekran->akisGun(), 0);
        QVERIFY(tus(Qt::Key_Right));
        QCOMPARE(ekran->akisGun(), 1);
        QCOMPARE(konum.last().at(0).toInt(), 0);
        QVERIFY(tus(Qt::Key_Right));
        QCOMPARE(ekran->akisGun(), 1);
        QCOMPARE(ekran->katOdakta(), false);
        // Zapping with the panel open loads the new channel's guide.
        const int once = sunucu->sayi("get_simple_data_table");
        QVERIFY(tus(Qt::Key_PageDown));
        QVERIFY(ekran->akisYukleniyor() || sunucu->sayi("get_simple_data_table") > once);
        QVERIFY(QTest::qWaitFor([&] { return !ekran->akisYukleniyor(); }, 5000));
        QVERIFY(sunucu->sayi("get_simple_data_table") > once);
        // The new channel's guide opens on its first day.
        QCOMPARE(ekran->akisGun(), 0);
    }

    // With "Tümü", "1" and "2" hidden, nothing can play, so G opens no guide and says a channel is
    // needed first.
    void akisKanalsizken() {
        Duzen::ornek().katGizleDegis(Duzen::kTum);
        Duzen::ornek().katGizleDegis(QStringLiteral("1"));
        Duzen::ornek().katGizleDegis(QStringLiteral("2"));
        ac();
        QVERIFY(tus(Qt::Key_G));
        QVERIFY(!ekran->akisAcik());
        QCOMPARE(sonBildirim(), QStringLiteral("Önce bir kanal açın"));
    }

    // Deleting the channel 103 ("Çocuk TV", a favourite and watched) in one category: the notice, where it is
    // gone and where it stays, and the count the category menu offers to restore.
    void sil_data() {
        QTest::addColumn<QString>("kat");
        QTest::addColumn<QString>("bildirim");
        QTest::addColumn<QStringList>("yokOlan");
        QTest::addColumn<QStringList>("kalan");
        QTest::addColumn<int>("silinen");
        const QString silindi = QStringLiteral("Çocuk TV silindi (kategori menüsünden geri getirilebilir)");
        QTest::newRow("provider category: gone there and from all channels")
            << "1" << silindi << QStringList{"1", "__tum__"} << QStringList{"__fav__", "__son__"} << 1;
        QTest::newRow("all channels: gone there only")
            << "__tum__" << silindi << QStringList{"__tum__"} << QStringList{"1", "__fav__"} << 1;
        QTest::newRow("favourites: only no longer a favourite")
            << "__fav__"
            << "Favorilerden çıkarıldı" << QStringList{"__fav__"} << QStringList{"1", "__tum__", "__son__"}
            << 0;
        QTest::newRow("recently watched: only off that list")
            << "__son__"
            << "Son izlenenlerden çıkarıldı" << QStringList{"__son__"}
            << QStringList{"1", "__tum__", "__fav__"} << 0;
    }
    void sil() {
        QFETCH(QString, kat);
        QFETCH(QString, bildirim);
        QFETCH(QStringList, yokOlan);
        QFETCH(QStringList, kalan);
        QFETCH(int, silinen);
        // 103 becomes a favourite and is marked watched, so it is in "__fav__" and "__son__" as
        // well as in "1" and "Tümü".
        Duzen::ornek().favoriDegis(QStringLiteral("103"));
        Duzen::ornek().izlendi(QStringLiteral("103"));
        ac(); // plays 103, the last channel
        katSec(kat);
        const int yer = int(sidler().indexOf(QStringLiteral("103")));
        QVERIFY(yer >= 0);
        // Right-clicks the row, then chooses "sil" in the channel menu.
        ekran->kanalSagTiklandi(yer);
        ekran->menuSecildi(QStringLiteral("sil"));
        QCOMPARE(sonBildirim(), bildirim);
        // Only a deletion from a provider category or "Tümü" counts toward what the category menu
        // offers to restore.
        QCOMPARE(ekran->silinenSayisi(), silinen);
        // First the categories the channel must be gone from, then those it must stay in.
        for (const QString& k : yokOlan) {
            katSec(k);
            QVERIFY2(!sidler().contains(QStringLiteral("103")), qPrintable(k));
        }
        for (const QString& k : kalan) {
            katSec(k);
            QVERIFY2(sidler().contains(QStringLiteral("103")), qPrintable(k));
        }
    }

    void silVeGeriGetir() {
        ac();
        katSec(QStringLiteral("1"));
        // The cursor is now on row 2, channel 103.
        QVERIFY(tus(Qt::Key_Down));
        QVERIFY(tus(Qt::Key_Down));
        // Two rows in view, the second one at the top; new rows take the view back to its top, as a list view
        // does when its rows are made anew.
        ekran->boyutlar(1280, 400, 2 * CanliEkran::kSatirYuksekligi);
        ekran->kaydirildi(false, CanliEkran::kSatirYuksekligi);
        // Resets the scroll to 0 whenever the rows change, and is connected only for the Delete
        // press, so the screen has to restore its own scroll after this reset.
        const auto gorunum =
            connect(ekran, &CanliEkran::kanallarDegisti, this, [this] { ekran->kaydirildi(false, 0); });
        QVERIFY(tus(Qt::Key_Delete));
        disconnect(gorunum);
        // The cursor keeps its place and so lands on the next channel; the list stays where it was.
        ilerle(1);
        QCOMPARE(ekran->kanalKaydirma(), CanliEkran::kSatirYuksekligi);
        QCOMPARE(ekran->kanalSira(), 2);
        QCOMPARE(sidler().value(2), QStringLiteral("104"));
        // 14 − 1 = 13 channels are left in category 1.
        QCOMPARE(sidler().size(), 13);
        // The category's menu reports one deleted channel; "geri" puts it back where it was, at
        // index 2.
        ekran->katSagTiklandi(katYeri(QStringLiteral("1")));
        QCOMPARE(ekran->silinenSayisi(), 1);
        ekran->katMenuSecildi(QStringLiteral("geri"));
        QCOMPARE(sonBildirim(), QStringLiteral("Geri getirildi"));
        QCOMPARE(sidler().value(2), QStringLiteral("103"));
        QCOMPARE(ekran->silinenSayisi(), 0);
    }

    // Move mode in category 2 carries the channel under the cursor, 201, with Up and Down.
    void tasimaModu() {
        ac();
        katSec(QStringLiteral("2"));
        QVERIFY(tus(Qt::Key_T));
        QVERIFY(ekran->tasiyor());
        const QStringList ilk{"201", "202", "203"};
        // Up from the first place and down from the last do nothing.
        QVERIFY(tus(Qt::Key_Up));
        QCOMPARE(sidler(), ilk);
        QVERIFY(!ekran->siraVar());
        // Each Down swaps the channel with the next one: 202 201 203, then 202 203 201. The third
        // Down, at the end, does nothing, and the cursor stays at 2.
        QVERIFY(tus(Qt::Key_Down));
        QCOMPARE(sidler(), (QStringList{"202", "201", "203"}));
        QVERIFY(tus(Qt::Key_Down));
        QVERIFY(tus(Qt::Key_Down));
        QCOMPARE(sidler(), (QStringList{"202", "203", "201"}));
        QCOMPARE(ekran->kanalSira(), 2);
        // Return ends move mode and saves the order.
        QVERIFY(tus(Qt::Key_Return));
        QVERIFY(!ekran->tasiyor());
        QCOMPARE(sonBildirim(), QStringLiteral("Yeni sıra kaydedildi"));
        // A stored order offers the reset entry, which brings the catalogue order back.
        QVERIFY(ekran->siraVar());
        // The menu's "sifirla" entry removes the stored order.
        ekran->menuSecildi(QStringLiteral("sifirla"));
        QCOMPARE(sidler(), ilk);
        QCOMPARE(sonBildirim(), QStringLiteral("Sıra sıfırlandı"));
        QVERIFY(!ekran->siraVar());
    }

    // yeni is the gap to drop into, counted before the row is taken out: 0 → 3 puts 101 after 103,
    // at index 2, where the cursor goes.
    void birakma_data() {
        QTest::addColumn<int>("eski");
        QTest::addColumn<int>("yeni");
        QTest::addColumn<QStringList>("bas"); // the first four channels afterwards
        QTest::addColumn<int>("imlec");
        QTest::addColumn<bool>("bildirim");
        QTest::newRow("down: the place counts before the row is taken out")
            << 0 << 3 << QStringList{"102", "103", "101", "104"} << 2 << true;
        // 3 → 0 puts 104 first.
        QTest::newRow("up to the top") << 3 << 0 << QStringList{"104", "101", "102", "103"} << 0 << true;
        // Dropping at 2 or at 3 leaves row 2 where it is, stores nothing and shows no notice.
        QTest::newRow("onto its own place: silent")
            << 2 << 2 << QStringList{"101", "102", "103", "104"} << 0 << false;
        QTest::newRow("just below itself: silent")
            << 2 << 3 << QStringList{"101", "102", "103", "104"} << 0 << false;
        // 14 is the gap after the last of the 14 rows, so 101 ends at index 13.
        QTest::newRow("to the end") << 0 << 14 << QStringList{"102", "103", "104", "105"} << 13 << true;
        // 15 is past the end and is ignored.
        QTest::newRow("beyond the end: ignored")
            << 0 << 15 << QStringList{"101", "102", "103", "104"} << 0 << false;
    }
    void birakma() {
        QFETCH(int, eski);
        QFETCH(int, yeni);
        QFETCH(QStringList, bas);
        QFETCH(int, imlec);
        QFETCH(bool, bildirim);
        ac();
        katSec(QStringLiteral("1"));
        // Clears the notices from opening, so only the drop's own notice is compared.
        bildirimler.clear();
        ekran->kanalBirak(eski, yeni);
        QCOMPARE(sidler().mid(0, 4), bas);
        QCOMPARE(sidler().size(), 14);
        QCOMPARE(ekran->kanalSira(), imlec);
        QCOMPARE(ekran->siraVar(), bildirim);
        QCOMPARE(bildirimler, bildirim ? QStringList{"Yeni sıra kaydedildi"} : QStringList{});
    }

    // "Tümü" keeps no order: no move mode, no dragging there.
    void tumdeSiraYok() {
        ac();
        QCOMPARE(ekran->katId(), Duzen::kTum);
        const QStringList once = sidler();
        // "Tümü" is not movable: T, the menu's "tasi" entry and a drag all leave it unchanged and
        // show no notice.
        QVERIFY(!ekran->tasinabilir());
        QVERIFY(tus(Qt::Key_T));
        QVERIFY(!ekran->tasiyor());
        ekran->menuSecildi(QStringLiteral("tasi"));
        QVERIFY(!ekran->tasiyor());
        bildirimler.clear();
        ekran->kanalBirak(0, 3);
        QCOMPARE(sidler(), once);
        QVERIFY(bildirimler.isEmpty());
        katSec(QStringLiteral("2"));
        QVERIFY(ekran->tasinabilir());
    }

    // Hiding the shown category moves to the first category in the list; "gizle" on the favourites
    // leaves them listed.
    void kategoriGizle() {
        ac();
        const QString ilk = ekran->_kategorilerListesi().first().id;
        katSec(QStringLiteral("2"));
        ekran->katSagTiklandi(katYeri(QStringLiteral("2")));
        ekran->katMenuSecildi(QStringLiteral("gizle"));
        QCOMPARE(katYeri(QStringLiteral("2")), -1);
        QCOMPARE(ekran->katSira(), 0);
        QCOMPARE(ekran->katId(), ilk);
        QCOMPARE(sonBildirim(), QStringLiteral("Gizlendi (Ayarlar → Kategoriler)"));
        // The favourites cannot be hidden.
        ekran->katSagTiklandi(katYeri(Duzen::kFav));
        ekran->katMenuSecildi(QStringLiteral("gizle"));
        QVERIFY(katYeri(Duzen::kFav) >= 0);
    }

    void ara_data() {
        QTest::addColumn<bool>("tumGorunur");
        QTest::newRow("all channels shown: the search field") << true;
        QTest::newRow("all channels hidden: the search dialog") << false;
    }
    void ara() {
        QFETCH(bool, tumGorunur);
        if (!tumGorunur) Duzen::ornek().katGizleDegis(Duzen::kTum);
        ac();
        katSec(QStringLiteral("2"));
        QSignalSpy alan(ekran.data(), &CanliEkran::aramaOdakIstegi);
        QSignalSpy pencere(ekran.data(), &CanliEkran::aramaPenceresiIstegi);
        // With "Tümü" shown, Ctrl+F switches to it and asks for the field; with "Tümü" hidden, it
        // asks for a dialog, and the category stays "2".
        QVERIFY(tus(Qt::Key_F, {}, false, Qt::ControlModifier));
        QCOMPARE(alan.size(), tumGorunur ? 1 : 0);
        QCOMPARE(pencere.size(), tumGorunur ? 0 : 1);
        QCOMPARE(ekran->katId(), tumGorunur ? Duzen::kTum : QStringLiteral("2"));
        if (tumGorunur) return;
        // The dialog lowercases plainly (no folding) and lists in catalogue order.
        const auto adlar = [&](const QString& metin) {
            QStringList out;
            for (const QVariant& v : ekran->aramaPenceresiSonuclari(metin))
                out << v.value<Kanal>().sid;
            return out;
        };
        // The dialog lowercases "ÇOCUK" so it matches "Çocuk TV", but it does not fold "cocuk" to
        // it, unlike the field's search.
        QCOMPARE(adlar(QStringLiteral("ÇOCUK")), QStringList{"103"});
        QCOMPARE(adlar(QStringLiteral("cocuk")), QStringList{});
        // Empty text lists nothing; "spor" finds Spor 1 and Spor 3, not KIDS.
        QCOMPARE(adlar(QString()), QStringList{});
        QCOMPARE(adlar(QStringLiteral("spor")), (QStringList{"201", "203"}));
        // The chosen channel is located and played; nothing chosen changes nothing.
        ekran->aramaSonucu(QString());
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("101"));
        // With "Tümü" hidden, 113 is found in category 1 and plays there.
        ekran->aramaSonucu(QStringLiteral("113"));
        QCOMPARE(ekran->oynayanSid(), QStringLiteral("113"));
        QCOMPARE(ekran->katId(), QStringLiteral("1"));
    }

    // "duzenle" in a category's menu opens the settings on the categories tab.
    void kategorileriDuzenle() {
        ac();
        QSignalSpy odak(ekran.data(), &CanliEkran::odakIstegi);
        ekran->katSagTiklandi(katYeri(QStringLiteral("2")));
        ekran->katMenuSecildi(QStringLiteral("duzenle"));
        QPointer<AyarlarEkran> ayarlar = qobject_cast<AyarlarEkran*>(gezgin()->ust());
        QVERIFY(ayarlar);
        QCOMPARE(ayarlar->sekme(), int(AyarlarEkran::Kategoriler));
        // The list overlay stays while another screen lies on top.
        ilerle(5000);
        // The list would normally hide after 3 s, yet after 5 s it is still up.
        QVERIFY(!ekran->listeGizli());
        // A category hidden in the settings is gone when they close.
        Duzen::ornek().katGizleDegis(QStringLiteral("2"));
        const qsizetype odakOnce = odak.size();
        // Closing the settings puts the live screen back on top, and it asks for focus again.
        ayarlar->kapat();
        QTRY_COMPARE(gezgin()->ust(), static_cast<Ekran*>(ekran.data()));
        QTRY_VERIFY(odak.size() > odakOnce);
        QCOMPARE(katYeri(QStringLiteral("2")), -1);
    }

    // The info box's line: now and next from the short guide, provider text kept plain inside the styled
    // line; an ended programme leaves "Program bilgisi yok" until the next fetch, 10 minutes after the last.
    void bilgiKutusu() {
        // t0 is the manual clock's now. The first programme runs from 5 minutes before it to 5
        // minutes after it, so progress is exactly 0.5.
        const QDateTime t0 = tp->clock.now();
        sunucu->ayarla("get_short_epg",
                       kisaAkisJson({{"<b>Haber</b> & Co", t0.addSecs(-300), t0.addSecs(300)}}));
        ac();
        QVERIFY(QTest::qWaitFor([&] { return !ekran->kisaAkis().isEmpty(); }, 5000));
        QVERIFY(ekran->bilgiProgramVar());
        QCOMPARE(ekran->bilgiIlerleme(), 0.5);
        QString satir = ekran->bilgiSatiri();
        // Provider text is HTML-escaped: <, > and & become &lt;, &gt; and &amp;.
        QVERIFY2(satir.contains(QStringLiteral("19:55 &lt;b&gt;Haber&lt;/b&gt; &amp; Co")),
                 qPrintable(satir));
        QVERIFY(satir.contains(QStringLiteral("Şimdi")));
        QVERIFY(!satir.contains(QStringLiteral("<b>Haber")));
        // Without a following programme, the line has no "Sonra" part.
        QVERIFY(!satir.contains(QStringLiteral("Sonra")));

        sunucu->ayarla("get_short_epg", kisaAkisJson({{"Yeni", t0.addSecs(300), t0.addSecs(3600)},
                                                      {"Gece", t0.addSecs(3600), t0.addSecs(7200)}}));
        const int istek = sunucu->sayi("get_short_epg");
        // 9 min 50 s later the programme has ended but the 10-minute refresh has not come, so
        // there is no info and no new request.
        ilerle(9 * 60000 + 50000);
        QCOMPARE(ekran->bilgiSatiri(), QStringLiteral("Program bilgisi yok"));
        QVERIFY(!ekran->bilgiProgramVar());
        QCOMPARE(sunucu->sayi("get_short_epg"), istek);
        // The refresh at 10 minutes fetches; the answer comes in real time (the manual clock stands still, so
        // the request cannot time out).
        ilerle(10100);
        QVERIFY(QTest::qWaitFor([&] { return ekran->bilgiProgramVar(); }, 5000));
        satir = ekran->bilgiSatiri();
        // There are now two programmes: "Yeni", starting 5 minutes after t0, and "Gece", starting
        // an hour after, shown as now and next.
        QVERIFY2(satir.contains(QStringLiteral("20:05 Yeni")) &&
                     satir.contains(QStringLiteral("21:00 Gece")) && satir.contains(QStringLiteral("Sonra")),
                 qPrintable(satir));
    }

    // A reorder, a delete and a hide are in the preference files, and the next run of the program reads them.
    void duzenYenidenBaslayincaKalir() {
        // Preferences are written to files in a temporary directory.
        QTemporaryDir dizin;
        QVERIFY(dizin.isValid());
        auto tercihler = std::make_unique<FilePreferencesStore>(dizin.path());
        tp->services.preferences = tercihler.get();
        tp->install();
        auto ilkYukleme = Duzen::ornek().yukle(); // as the start-up does: binds the store to its file
        QVERIFY(drive(ilkYukleme, tp->clock));
        katalogYukle();
        Duzen::ornek().izlendi(QStringLiteral("201")); // "Son İzlenenler" is listed once it has channels
        ac();
        katSec(QStringLiteral("2"));
        // In category 2, move mode, one Down and Return give the order 202, 201, 203.
        QVERIFY(tus(Qt::Key_T));
        QVERIFY(tus(Qt::Key_Down));
        QVERIFY(tus(Qt::Key_Return));
        katSec(QStringLiteral("1"));
        // Deletes 103 from category 1.
        ekran->kanalSagTiklandi(int(sidler().indexOf(QStringLiteral("103"))));
        ekran->menuSecildi(QStringLiteral("sil"));
        QVERIFY(katYeri(Duzen::kSon) >= 0);
        // Hides "__son__", which is listed because 201 was watched.
        ekran->katSagTiklandi(katYeri(Duzen::kSon));
        ekran->katMenuSecildi(QStringLiteral("gizle"));
        QCOMPARE(katYeri(Duzen::kSon), -1);
        // The serialized layout, compared again after the reload.
        const QString kayit = Duzen::ornek().kayitMetni();
        ekran->kapat();
        QCoreApplication::processEvents();
        delete ekran.data();
        // sync writes everything to the files before a second store reads them.
        tercihler->sync();

        // A new process: new stores over the same files.
        auto yeni = std::make_unique<FilePreferencesStore>(dizin.path());
        tp->services.preferences = yeni.get();
        tp->install();
        auto yukleme = Duzen::ornek().yukle();
        QVERIFY(drive(yukleme, tp->clock));
        // The reloaded layout must serialize to the same text.
        QCOMPARE(Duzen::ornek().kayitMetni(), kayit);
        katalogYukle();
        ac();
        QCOMPARE(katYeri(Duzen::kSon), -1);
        katSec(QStringLiteral("2"));
        QCOMPARE(sidler(), (QStringList{"202", "201", "203"}));
        katSec(QStringLiteral("1"));
        QVERIFY(!sidler().contains(QStringLiteral("103")));
        QCOMPARE(ekran->silinenSayisi(), 1);
        ekran->kapat();
        QCoreApplication::processEvents();
        delete ekran.data();
        // Returns to the platform's in-memory store and loads a fresh catalogue, so cleanup and
        // the next tests run as usual.
        tp->services.preferences = &tp->preferences;
        tp->install();
        katalogYukle();
    }

    // With "Tümü", "1" and "2" hidden, the screen opens on the favourites, which are empty.
    // Nothing plays, and neither paging, recall nor a minute of time opens a stream.
    void bosKatalog() {
        Duzen::ornek().katGizleDegis(Duzen::kTum);
        Duzen::ornek().katGizleDegis(QStringLiteral("1"));
        Duzen::ornek().katGizleDegis(QStringLiteral("2"));
        ac();
        QCOMPARE(ekran->katId(), Duzen::kFav);
        QCOMPARE(ekran->kanalSayisi(), 0);
        QVERIFY(!ekran->oynuyor());
        QCOMPARE(acilisSayisi(), 0);
        QVERIFY(tus(Qt::Key_PageDown));
        QVERIFY(tus(Qt::Key_R));
        ilerle(60000);
        QCOMPARE(acilisSayisi(), 0);
    }
};

QTEST_MAIN(TstCanli)
#include "tst_canli.moc"
