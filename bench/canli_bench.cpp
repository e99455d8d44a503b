// Live TV screen: with 50,000 channels, the time to open the screen, to rebuild the channel column and to
// filter "Tümü" per keystroke (against copying and folding the records on every keystroke); and, under an X
// display with the demo provider, the time from Enter on a channel to its first rendered frame through the
// whole screen, against the player alone and the mpv program on the same streams; then where a change of
// channel spends its time: the player with one engine choice changed at a time, and the mpv program with
// ours, side by side in every run; and the UI thread's longest stretch while the live screen and the radio
// screen open in a real window (the default catalogue and 50,000 channels), against the same window idle.
// Usage: bench_canli [runs] [acilis]. Prints figures (medians); never fails on speed. With "acilis" only the
// opening stretches are measured.
// BENCH_DEGISIK=ana,0,5 measures only the first table and the listed variants; BENCH_MPV_LOG=PREFIX writes
// every engine's full log (timestamped) next to PREFIX, for reading the stages of a change.

#include "anaekran.h"
#include "ayar.h"
#include "baslat.h"
#include "canliekran.h"
#include "demo/demoserver.h"
#include "dil.h"
#include "duzen.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "http.h"
#include "ilkkare.h"
#include "katlama.h"
#include "mpvplayer.h"
#include "radyoekran.h"
#include "testplatform.h"
#include "veri.h"
#include "videosurface.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <httplib.h>
#include <thread>

using namespace corvalis;

namespace {

// A benchmark that cannot reach its state has no figure to print.
void zorunlu(bool tamam) {
    if (!tamam) qFatal("bench: timed out waiting for the benchmark state");
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string kanallarJson(int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) {
        s += i ? "," : "";
        s += "{\"num\":" + std::to_string(i + 1) + ",\"name\":\"TR: Kanal " + std::to_string(i) +
             (i % 5 == 0   ? " Çocuk"
              : i % 5 == 1 ? " İZMİR"
                           : " HD") +
             "\",\"stream_type\":\"live\",\"stream_id\":" + std::to_string(100000 + i) +
             ",\"stream_icon\":\"http://logo.example.com/" + std::to_string(i) +
             ".png\",\"epg_channel_id\":\"k" + std::to_string(i) + "\",\"category_id\":\"" +
             std::to_string(i % 300) + "\"}";
    }
    return s + "]";
}

std::string kategorilerJson() {
    std::string s = "[";
    for (int i = 0; i < 300; ++i)
        s += std::string(i ? "," : "") + "{\"category_id\":\"" + std::to_string(i) +
             "\",\"category_name\":\"Kategori " + std::to_string(i) + "\"}";
    return s + "]";
}

int tumYeri(CanliEkran* e) {
    for (int i = 0; i < e->_kategorilerListesi().size(); ++i)
        if (e->_kategorilerListesi().at(i).id == Duzen::kTum) return i;
    return -1;
}

// Columns with 50,000 channels (controller, fake player).
void sutunlar(int runs) {
    TestPlatform p;
    SystemClock saat;
    NetworkHttp http(&saat);
    FakePlayerFactory oynaticilar;
    p.services.clock = &saat;
    p.services.http = &http;
    p.services.players = &oynaticilar;
    p.install();
    httplib::Server sunucu;
    const std::string kanallar = kanallarJson(50000), kategoriler = kategorilerJson();
    sunucu.Get("/player_api.php", [&](const httplib::Request& r, httplib::Response& res) {
        const std::string a = r.get_param_value("action");
        // The account answer (no action) must accept the account, or nothing is loaded.
        res.set_content(a == "get_live_streams"      ? kanallar
                        : a == "get_live_categories" ? kategoriler
                        : a.empty()                  ? R"({"user_info":{"username":"u","auth":1}})"
                                                     : "[]",
                        "application/octet-stream");
    });
    const int port = sunucu.bind_to_any_port("127.0.0.1");
    std::thread is([&] { sunucu.listen_after_bind(); });
    // The operator's guide is asked of this server too (never of the built-in address).
    qputenv("TAVRIK_PANEL", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
    auto yukleme = Veri::ornek().yukle(
        {{"domain", QStringLiteral("http://127.0.0.1:%1").arg(port)}, {"username", "u"}, {"password", "p"}});
    zorunlu(QTest::qWaitFor([&] { return yukleme.isReady(); }, 60000));
    std::printf("channels loaded: %lld\n", (long long)Veri::ornek().kanallar().size());
    if (Veri::ornek().kanallar().isEmpty()) qFatal("bench: the catalogue did not load");

    std::vector<double> acma, kurma, tus, tusEski, tumTus;
    const QString metin = QStringLiteral("kanal 4999");
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        auto* e = new CanliEkran;
        gezgin()->it(e);
        acma.push_back(t.nsecsElapsed() / 1e6);
        const int tum = tumYeri(e);
        // Rebuilding the 50,000-row column (after a layout change).
        e->katTiklandi(tum == 0 ? 1 : 0);
        Duzen::ornek().kaydet();
        t.restart();
        e->katTiklandi(tum);
        kurma.push_back(t.nsecsElapsed() / 1e6);
        // Typing a search, one keystroke at a time, then deleting it.
        for (int i = 1; i <= metin.size(); ++i) {
            t.restart();
            e->_sorguDegis(metin.left(i));
            tus.push_back(t.nsecsElapsed() / 1e6);
        }
        for (int i = metin.size() - 1; i >= 0; --i) {
            t.restart();
            e->_sorguDegis(metin.left(i));
            tus.push_back(t.nsecsElapsed() / 1e6);
        }
        // Peer: every keystroke copies the category's records and folds every name.
        for (int i = 1; i <= metin.size(); ++i) {
            t.restart();
            const QList<Kanal> gorunur = Veri::ornek().gorunurKanallar();
            QList<Kanal> hepsi;
            for (int y : Duzen::ornek().kanalYerleri(Duzen::kTum, gorunur))
                hepsi.append(gorunur.at(y));
            const QString aranan = kucuk(metin.left(i));
            QList<Kanal> sonuc;
            for (const Kanal& k : hepsi)
                if (kucuk(k.ad).contains(aranan)) sonuc.append(k);
            tusEski.push_back(t.nsecsElapsed() / 1e6);
        }
        e->kapat();
        QCoreApplication::processEvents();
        delete e;
    }
    std::printf("open the screen (50k channels, controller):      median %.2f ms (target < 150 ms)\n",
                median(acma));
    std::printf("rebuild the \"Tümü\" column (50k rows):            median %.2f ms\n", median(kurma));
    std::printf(
        "filter \"Tümü\" per keystroke:                      median %.3f ms, worst %.3f ms (target < 4 ms)\n",
        median(tus), *std::max_element(tus.begin(), tus.end()));
    std::printf("peer: copy records + fold names per keystroke:   median %.3f ms\n", median(tusEski));
    // Guide requests of the screens opened above finish before their platform goes.
    QTest::qWait(3000);
    sunucu.stop();
    is.join();
    Veri::ornek()._sifirla();
}

QQuickItem* bul(QQuickItem* kok, const char* ad) {
    if (!kok) return nullptr;
    if (kok->objectName() == QLatin1String(ad)) return kok;
    for (QQuickItem* c : kok->childItems())
        if (QQuickItem* b = bul(c, ad)) return b;
    return nullptr;
}

// How long a channel plays before the change: 1.5 s and a part that differs from run to run, the same for
// every side. The old stream stops only once its pending read returns, when the next piece of the paced
// stream comes: a fixed pause would catch every side at its own fixed point of the send schedule.
int oynamaMs(int r) {
    return 1500 + (r * 37) % 160;
}

// One way of making the player, or the mpv program, for the search of where a channel change spends its
// time: each changes one thing against the player made as the live screen makes it.
struct Degisik {
    const char* ad = "";
    // Engine properties set after the live screen's own (a later value of the same name wins).
    QList<QPair<QString, QString>> ayarlar;
    bool canli = true;   // the live screen's engine properties first
    bool durdur = false; // the old file stopped with `stop` before the open
    bool ajan = true;    // the provider user agent sent with the open
    bool donanim = true; // hardware decoding asked of the video surface, as the default settings do
    QPair<int, int> kanallar{0, 0}; // other channels than the main table's (from, to)
    bool mpv = false;               // the mpv program instead, with `mpvSecenekleri`
    QStringList mpvSecenekleri;
    std::vector<bench::Olcum> olcumler;
};

// A fresh player (or mpv program) plays `once` for a while, then changes to `sonra`: that change is measured.
// A window filled by a video surface, as the screens draw pictures.
void yuzeyPenceresi(QQmlComponent& c) {
    c.setData("import QtQuick\nimport QtQuick.Window\nimport Corvalis.Video\n"
              "Window { width: 1280; height: 760; visible: true; color: \"black\"\n"
              "  VideoYuzeyi { objectName: \"yuzey\"; anchors.fill: parent } }",
              QUrl());
}

PlayerConfig oynaticiAyari() {
    PlayerConfig ayar;
    ayar.cacheBytes = qint64(Ayar::ornek().tampon()) * 1048576;
    ayar.logLevel = QStringLiteral("error");
    return ayar;
}

// The engine options the live screen gives its player.
void canliAyarla(MpvPlayer& oynatici) {
    oynatici.setEngineProperty(QStringLiteral("network-timeout"), QStringLiteral("10"));
    oynatici.setEngineProperty(QStringLiteral("stream-lavf-o"), CanliEkran::canliAkisSecenekleri());
    oynatici.setEngineProperty(QStringLiteral("demuxer-lavf-o"), CanliEkran::canliLavfSecenekleri());
}

// With BENCH_MPV_LOG=PREFIX every engine writes its full log to PREFIX-N-R.log (variant N, run R).
bench::Olcum degisikOlc(QQmlEngine& engine, const Degisik& d, const QString& once, const QString& sonra,
                        const QMap<QString, QString>& ua, const QString& gunluk, int oynama) {
    if (d.mpv) {
        QStringList secenekler = d.mpvSecenekleri;
        if (!gunluk.isEmpty()) secenekler << QStringLiteral("--log-file=") + gunluk + QStringLiteral(".log");
        bench::MpvProgrami mpv(ua.first(), secenekler);
        if (!mpv.hazir() || mpv.ac(once).oynadi < 0) return {};
        QTest::qWait(oynama);
        return mpv.ac(sonra);
    }
    QQmlComponent c(&engine);
    yuzeyPenceresi(c);
    MpvPlayer oynatici(oynaticiAyari(), nullptr);
    if (d.canli) canliAyarla(oynatici);
    for (const auto& [ad, deger] : d.ayarlar)
        oynatici.setEngineProperty(ad, deger);
    if (!gunluk.isEmpty())
        oynatici.setEngineProperty(QStringLiteral("log-file"), gunluk + QStringLiteral(".log"));
    const QMap<QString, QString> basliklar = d.ajan ? ua : QMap<QString, QString>{};
    bench::Olcum o;
    std::unique_ptr<QQuickWindow> w(qobject_cast<QQuickWindow*>(c.create()));
    if (w) {
        QObject* yuzey = w->findChild<QObject*>(QStringLiteral("yuzey"));
        QQmlProperty::write(yuzey, QStringLiteral("donanim"), d.donanim);
        QQmlProperty::write(yuzey, QStringLiteral("player"), QVariant::fromValue<Player*>(&oynatici));
        (void)QTest::qWaitForWindowExposed(w.get());
        auto* cizici = w->findChild<VideoCizici*>();
        oynatici.open(once, basliklar);
        if (bench::bekle([&] { return cizici->yeniResimler() > 0; }, 20000)) {
            bench::MotorGozcusu motor(oynatici.core().get());
            bench::ResimGozcusu resim(w.get(), cizici);
            QTest::qWait(oynama);
            o = bench::olc(
                motor, &resim,
                [&] {
                    if (d.durdur) oynatici.stop();
                    oynatici.open(sonra, basliklar);
                },
                &oynatici);
        }
        oynatici.release();
    }
    return o;
}

// Enter on a channel -> first frame of it, through the whole screen / the player alone / mpv.
void ilkKare(int runs) {
    DemoServer demo;
    // No operator message: its dialog would take the keys 8 s after the start.
    if (!demo.start({QStringLiteral("--channels"), QStringLiteral("40"), QStringLiteral("--no-messages")})) {
        std::printf("first frame: demo provider did not start\n");
        return;
    }
    qputenv("TAVRIK_PANEL", demo.base().toUtf8());
    const QList<int> kanallar{1, 4, 6, 8, 9};
    auto adres = [&](int id) { return demo.base() + QStringLiteral("/live/demo/demo/%1.ts").arg(id); };
    const QMap<QString, QString> ua{{QStringLiteral("User-Agent"), QStringLiteral("Corvalis.Mac.1.8.0")}};
    // Warm-up: the demo provider makes each channel's media on first use.
    for (int id : kanallar)
        demo.get(QUrl(adres(id)), {{"Range", "bytes=0-1000"}}, 30000);

    TestPlatform p;
    SystemClock saat;
    NetworkHttp http(&saat);
    MpvPlayerFactory oynaticilar(&p.wakeLock);
    p.services.clock = &saat;
    p.services.http = &http;
    p.services.players = &oynaticilar;
    p.install();

    // BENCH_DEGISIK=0,3,... measures only those variants of the search below (by their place in the list),
    // with "ana" also the table above.
    const QStringList secilen =
        qEnvironmentVariable("BENCH_DEGISIK").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const bool anaTablo = secilen.isEmpty() || secilen.contains(QStringLiteral("ana"));
    const QString gunlukOnEki = qEnvironmentVariable("BENCH_MPV_LOG");

    // Through the screen.
    std::vector<bench::Olcum> ekran;
    if (anaTablo) {
        auto* window = new QQuickWindow;
        window->resize(1280, 760);
        auto start = baslat(p.services, window);
        zorunlu(QTest::qWaitFor([&] { return start.isReady(); }, 20000));
        auto yukleme =
            Veri::ornek().yukle({{"domain", demo.base()}, {"username", "demo"}, {"password", "demo"}});
        zorunlu(QTest::qWaitFor([&] { return yukleme.isReady(); }, 20000));
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
        auto* e = new CanliEkran;
        gezgin()->degistir(e);
        VideoCizici* cizici = nullptr;
        zorunlu(QTest::qWaitFor(
            [&] {
                QQuickItem* v = bul(window->contentItem(), "video");
                cizici = v ? v->property("cizici").value<VideoCizici*>() : nullptr;
                return cizici && cizici->yeniResimler() > 0;
            },
            20000));
        auto* oynatici = qobject_cast<MpvPlayer*>(cizici->player());
        zorunlu(oynatici != nullptr);
        if (!gunlukOnEki.isEmpty())
            oynatici->setEngineProperty(QStringLiteral("log-file"),
                                        gunlukOnEki + QStringLiteral("-ekran.log"));
        bench::MotorGozcusu motor(oynatici->core().get());
        bench::ResimGozcusu resim(window, cizici);
        for (int r = 0; r < runs; ++r) {
            QTest::qWait(oynamaMs(r)); // the playing channel runs for a while, as when a viewer zaps
            // The cursor on a channel that is not playing, then Enter.
            const QString hedef = QString::number(kanallar.at(r % kanallar.size()));
            if (!e->_konumla(hedef)) break;
            if (e->oynayanSid() == hedef)
                e->_konumla(QString::number(kanallar.at((r + 1) % kanallar.size())));
            const bench::Olcum o = bench::olc(
                motor, &resim, [&] { e->tus(Qt::Key_Return, 0, QString(), false); }, oynatici);
            if (o.resim < 0) break;
            ekran.push_back(o);
        }
        e->kapat();
        QTest::qWait(500);
        delete window;
    }

    // The player alone, in a window with its video surface, reused the same way.
    std::vector<bench::Olcum> yalniz;
    if (anaTablo) {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent c(&engine);
        yuzeyPenceresi(c);
        // Made the way the screen makes its player, so that only the screen's own work differs.
        MpvPlayer oynatici(oynaticiAyari(), nullptr);
        canliAyarla(oynatici);
        if (!gunlukOnEki.isEmpty())
            oynatici.setEngineProperty(QStringLiteral("log-file"),
                                       gunlukOnEki + QStringLiteral("-yalniz.log"));
        std::unique_ptr<QQuickWindow> w(qobject_cast<QQuickWindow*>(c.create()));
        if (w) {
            QQmlProperty::write(w->findChild<QObject*>(QStringLiteral("yuzey")), QStringLiteral("player"),
                                QVariant::fromValue<Player*>(&oynatici));
            (void)QTest::qWaitForWindowExposed(w.get());
            auto* cizici = w->findChild<VideoCizici*>();
            oynatici.open(adres(kanallar.last()), ua);
            zorunlu(QTest::qWaitFor([&] { return cizici->yeniResimler() > 0; }, 20000));
            {
                bench::MotorGozcusu motor(oynatici.core().get());
                bench::ResimGozcusu resim(w.get(), cizici);
                for (int r = 0; r < runs; ++r) {
                    QTest::qWait(oynamaMs(r));
                    const bench::Olcum o = bench::olc(
                        motor, &resim, [&] { oynatici.open(adres(kanallar.at(r % kanallar.size())), ua); },
                        &oynatici);
                    if (o.resim < 0) break;
                    yalniz.push_back(o);
                }
            }
            oynatici.release();
        }
    }

    // The mpv program, idle with its window open, zapping the same way over its IPC socket.
    std::vector<bench::Olcum> mpvOlcum;
    if (anaTablo) {
        bench::MpvProgrami mpv(ua.first(), gunlukOnEki.isEmpty()
                                               ? QStringList{}
                                               : QStringList{QStringLiteral("--log-file=") + gunlukOnEki +
                                                             QStringLiteral("-mpv.log")});
        if (mpv.hazir() && mpv.ac(adres(kanallar.last())).oynadi > 0)
            for (int r = 0; r < runs; ++r) {
                QTest::qWait(oynamaMs(r));
                const bench::Olcum o = mpv.ac(adres(kanallar.at(r % kanallar.size())));
                if (o.oynadi < 0) break;
                mpvOlcum.push_back(o);
            }
    }
    const auto orta = [](const std::vector<bench::Olcum>& v, double bench::Olcum::*alan) {
        std::vector<double> x;
        for (const bench::Olcum& o : v)
            x.push_back(o.*alan);
        return median(x);
    };
    const auto ms = [](double v) { return v > 0 ? QByteArray::number(v, 'f', 1) : QByteArray("-"); };
    std::printf(
        "channel change on a playing channel (live MPEG-TS), medians in ms from Enter / open / loadfile to "
        "the engine's events and to the first new picture on screen:\n");
    std::printf("  %-26s %11s %11s %11s %11s %11s %6s\n", "", "open()", "start-file", "file-loaded",
                "restart", "picture", "runs");
    const auto satir = [&](const char* ad, const std::vector<bench::Olcum>& v) {
        std::printf(
            "  %-26s %11s %11s %11s %11s %11s %6zu\n", ad, ms(orta(v, &bench::Olcum::acildi)).constData(),
            ms(orta(v, &bench::Olcum::basladi)).constData(), ms(orta(v, &bench::Olcum::yuklendi)).constData(),
            ms(orta(v, &bench::Olcum::oynadi)).constData(), ms(orta(v, &bench::Olcum::resim)).constData(),
            v.size());
    };
    satir("Enter, whole screen", ekran);
    satir("open, player alone", yalniz);
    if (mpvOlcum.empty())
        std::printf("  mpv program: not run (not installed: bench/setup.sh)\n");
    else
        satir("mpv program (IPC, window)", mpvOlcum);
    const double e = orta(ekran, &bench::Olcum::resim), y = orta(yalniz, &bench::Olcum::resim),
                 m = orta(mpvOlcum, &bench::Olcum::oynadi);
    if (e > 0 && y > 0)
        std::printf("screen / player alone, picture: %+.1f %% (target within 10 %%)\n", 100.0 * (e - y) / y);
    if (e > 0 && m > 0)
        std::printf("screen picture / mpv restart: %.2f x; screen restart / mpv restart: %.2f x\n", e / m,
                    orta(ekran, &bench::Olcum::oynadi) / m);

    // Where the time goes: one thing changed at a time against the player made as the screen makes it, each
    // on a fresh player (or mpv program) that played a channel for a while, all in turn in every run.
    const QString akis = CanliEkran::canliAkisSecenekleri();
    const QString ts = QStringLiteral("/tmp");
    const auto ayar = [](const char* ad, const QString& deger) {
        return QList<QPair<QString, QString>>{{QString::fromLatin1(ad), deger}};
    };
    std::vector<Degisik> degisikler;
    const auto ekle = [&](const char* ad, QList<QPair<QString, QString>> ayarlar = {}) -> Degisik& {
        degisikler.push_back(Degisik{});
        degisikler.back().ad = ad;
        degisikler.back().ayarlar = std::move(ayarlar);
        return degisikler.back();
    };
    const QString tampon = QString::number(Ayar::ornek().tampon()) + QStringLiteral("MiB");
    ekle("player as the screen's");
    ekle("  network-timeout 5", ayar("network-timeout", QStringLiteral("5")));
    ekle("  no stream-lavf-o", ayar("stream-lavf-o", QString()));
    ekle("  stream-lavf-o w/o reconnect",
         ayar("stream-lavf-o",
              QStringLiteral("reconnect_streamed=1,reconnect_on_network_error=1,reconnect_delay_max=4")));
    ekle("  stream-lavf-o w/o on_network_error",
         ayar("stream-lavf-o", QStringLiteral("reconnect=1,reconnect_streamed=1,reconnect_delay_max=4")));
    ekle("  demuxer-lavf-o every player's", ayar("demuxer-lavf-o", defaultDemuxerLavfOptions()));
    ekle("  no demuxer-lavf-o", ayar("demuxer-lavf-o", QString()));
    ekle("  cache-on-disk no", ayar("cache-on-disk", QStringLiteral("no")));
    ekle("  mpv's demuxer buffer sizes",
         {{QStringLiteral("demuxer-max-bytes"), QStringLiteral("150MiB")},
          {QStringLiteral("demuxer-max-back-bytes"), QStringLiteral("50MiB")}});
    ekle("  old file stopped first").durdur = true;
    ekle("  no user agent").ajan = false;
    ekle("  hwdec no").donanim = false;
    ekle("  no scripts (ytdl hook)", ayar("ytdl", QStringLiteral("no")));
    ekle("  channels 1 -> 2 (bench_player's)").kanallar = {1, 2};
    {
        Degisik& d = ekle("player with mpv's defaults",
                          {{QStringLiteral("cache-on-disk"), QStringLiteral("no")},
                           {QStringLiteral("demuxer-max-bytes"), QStringLiteral("150MiB")},
                           {QStringLiteral("demuxer-max-back-bytes"), QStringLiteral("50MiB")}});
        d.canli = false;
        d.donanim = false;
    }
    const auto program = [&](const char* ad, QStringList secenekler) -> Degisik& {
        Degisik& d = ekle(ad);
        d.mpv = true;
        d.mpvSecenekleri = std::move(secenekler);
        return d;
    };
    program("mpv program", {});
    program("  + our live options",
            {QStringLiteral("--network-timeout=10"), QStringLiteral("--stream-lavf-o=") + akis,
             QStringLiteral("--demuxer-lavf-o=") + CanliEkran::canliLavfSecenekleri()});
    program("  + cache-on-disk",
            {QStringLiteral("--cache-on-disk=yes"), QStringLiteral("--cache-dir=") + ts});
    program("  + our buffer sizes", {QStringLiteral("--demuxer-max-bytes=") + tampon,
                                     QStringLiteral("--demuxer-max-back-bytes=") + tampon});
    program("  + hwdec auto-safe", {QStringLiteral("--hwdec=auto-safe")});
    program("  channels 1 -> 2", {}).kanallar = {1, 2};
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        for (int r = 0; r < runs; ++r)
            for (Degisik& d : degisikler) {
                if (!secilen.isEmpty() && !secilen.contains(QString::number(&d - degisikler.data())))
                    continue;
                const QString once =
                    adres(d.kanallar.first ? d.kanallar.first : kanallar.at((r + 1) % kanallar.size()));
                const QString sonra =
                    adres(d.kanallar.first ? d.kanallar.second : kanallar.at(r % kanallar.size()));
                const QString gunluk = qEnvironmentVariableIsSet("BENCH_MPV_LOG")
                                           ? qEnvironmentVariable("BENCH_MPV_LOG") +
                                                 QStringLiteral("-%1-%2").arg(&d - degisikler.data()).arg(r)
                                           : QString();
                const bench::Olcum o = degisikOlc(engine, d, once, sonra, ua, gunluk, oynamaMs(r));
                if (o.oynadi > 0) d.olcumler.push_back(o);
            }
    }
    std::printf(
        "\nwhere a change of channel spends its time: one thing changed at a time, each on a fresh player or "
        "mpv program that played a channel for 1.5 s, medians in ms from open / loadfile:\n");
    std::printf("  %-36s %11s %11s %11s %11s %6s %9s\n", "", "start-file", "file-loaded", "restart",
                "picture", "runs", "/ mpv");
    double mpvRestart = -1;
    for (const Degisik& d : degisikler)
        if (d.mpv && d.kanallar.first == 0 && d.mpvSecenekleri.isEmpty())
            mpvRestart = orta(d.olcumler, &bench::Olcum::oynadi);
    for (const Degisik& d : degisikler) {
        const double r = orta(d.olcumler, &bench::Olcum::oynadi);
        std::printf("  %-36s %11s %11s %11s %11s %6zu %9s\n", d.ad,
                    ms(orta(d.olcumler, &bench::Olcum::basladi)).constData(),
                    ms(orta(d.olcumler, &bench::Olcum::yuklendi)).constData(), ms(r).constData(),
                    ms(orta(d.olcumler, &bench::Olcum::resim)).constData(), d.olcumler.size(),
                    r > 0 && mpvRestart > 0
                        ? QByteArray::number(r / mpvRestart, 'f', 2).append(" x").constData()
                        : "-");
    }
}

// How late a 5 ms timer on the UI thread fires at most while it runs: the thread's longest stretch of work
// without a look at its events (what the host's heartbeat counts, finer). Stretches over 30 ms are kept with
// their start, for the timeline.
class Nabiz {
public:
    static constexpr int kAralikMs = 5;
    struct Aralik {
        double bas, ms;
    };
    Nabiz() {
        m_zamanlayici.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_zamanlayici, &QTimer::timeout, [this] { vur(); });
    }
    void basla() {
        m_enUzun = 0;
        m_son = 0;
        m_uzunlar.clear();
        m_sure.start();
        m_zamanlayici.start(kAralikMs);
    }
    double bitir() {
        m_zamanlayici.stop();
        vur(); // a stretch still running counts too
        return m_enUzun / 1e6;
    }
    const std::vector<Aralik>& uzunlar() const { return m_uzunlar; }
    qint64 baslangicNs() const { return m_sure.isValid() ? bench::simdiNs() - m_sure.nsecsElapsed() : 0; }

private:
    void vur() {
        const qint64 simdi = m_sure.nsecsElapsed();
        const qint64 gec = simdi - m_son - qint64(kAralikMs) * 1000000;
        if (gec > 30000000) m_uzunlar.push_back({m_son / 1e6, gec / 1e6});
        m_enUzun = std::max(m_enUzun, gec);
        m_son = simdi;
    }
    QTimer m_zamanlayici;
    QElapsedTimer m_sure;
    qint64 m_son = 0;
    qint64 m_enUzun = 0;
    std::vector<Aralik> m_uzunlar;
};

// BENCH_IZ=1: the scene graph's long steps (sync with the UI thread held, render, over 20 ms), to tell a
// busy UI thread from one held by the render thread.
class SahneIzi {
public:
    explicit SahneIzi(QQuickWindow* w) {
        if (!qEnvironmentVariableIsSet("BENCH_IZ")) return;
        const auto bas = [this](qint64& t) { t = bench::simdiNs(); };
        const auto son = [this](const qint64& t, const char* ad) {
            const qint64 n = bench::simdiNs();
            if (n - t > 20000000) {
                std::lock_guard k(m_kilit);
                m_olaylar.push_back({t, (n - t) / 1e6, ad});
            }
        };
        m_baglar << QObject::connect(
                        w, &QQuickWindow::beforeSynchronizing, w, [=, this] { bas(m_sync); },
                        Qt::DirectConnection)
                 << QObject::connect(
                        w, &QQuickWindow::afterSynchronizing, w, [=, this] { son(m_sync, "sync"); },
                        Qt::DirectConnection)
                 << QObject::connect(
                        w, &QQuickWindow::beforeRendering, w, [=, this] { bas(m_render); },
                        Qt::DirectConnection)
                 << QObject::connect(
                        w, &QQuickWindow::frameSwapped, w, [=, this] { son(m_render, "render"); },
                        Qt::DirectConnection);
    }
    ~SahneIzi() {
        for (const auto& b : m_baglar)
            QObject::disconnect(b);
    }
    // Prints the steps since `t0` with the UI thread's long stretches, then forgets them.
    void yaz(qint64 t0, const std::vector<Nabiz::Aralik>& uzunlar) {
        if (!qEnvironmentVariableIsSet("BENCH_IZ")) return;
        std::lock_guard k(m_kilit);
        for (const auto& a : uzunlar)
            std::printf("    ui stretch at %7.1f ms: %6.1f ms\n", a.bas, a.ms);
        for (const auto& o : m_olaylar)
            if (o.t >= t0) std::printf("    %-6s at %7.1f ms: %6.1f ms\n", o.ad, (o.t - t0) / 1e6, o.ms);
        m_olaylar.clear();
    }

private:
    struct Olay {
        qint64 t;
        double ms;
        const char* ad;
    };
    QList<QMetaObject::Connection> m_baglar;
    qint64 m_sync = 0, m_render = 0;
    std::mutex m_kilit;
    std::vector<Olay> m_olaylar;
};

double yuklenme() {
    double y[3] = {-1, -1, -1};
    if (getloadavg(y, 3) < 1) return -1;
    return y[0];
}

// The video surface of the screen's own player (a leaving view may still hold another one).
VideoCizici* ciziciBul(QQuickItem* kok, Player* oynatici) {
    if (!kok || !oynatici) return nullptr;
    if (kok->objectName() == QLatin1String("video")) {
        auto* c = kok->property("cizici").value<VideoCizici*>();
        if (c && c->player() == oynatici) return c;
    }
    for (QQuickItem* c : kok->childItems())
        if (VideoCizici* b = ciziciBul(c, oynatici)) return b;
    return nullptr;
}

// One child process: the UI thread's longest stretch while the live screen opens over the home screen and
// plays its first channel (until its first picture and 1.5 s more), then while the radio screen opens (3 s),
// first in a process that has not shown them yet (as a user meets them), then once more; the same window
// idle over the home screen is the peer. Prints one line for the parent.
int acilisCocugu(const QString& taban) {
    TestPlatform p;
    SystemClock saat;
    NetworkHttp http(&saat);
    MpvPlayerFactory oynaticilar(&p.wakeLock);
    p.services.clock = &saat;
    p.services.http = &http;
    p.services.players = &oynaticilar;
    p.install();
    qputenv("TAVRIK_PANEL", taban.toUtf8());
    auto* window = new QQuickWindow;
    window->resize(1280, 760);
    auto start = baslat(p.services, window);
    zorunlu(QTest::qWaitFor([&] { return start.isReady(); }, 20000));
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    auto yukleme = Veri::ornek().yukle({{"domain", taban}, {"username", "demo"}, {"password", "demo"}});
    zorunlu(QTest::qWaitFor([&] { return yukleme.isReady(); }, 120000));
    gezgin()->degistir(new AnaEkran);
    bench::bekle([] { return false; }, 4000); // the home screen's posters load
    SahneIzi iz(window);
    Nabiz nabiz;
    nabiz.basla();
    bench::bekle([] { return false; }, 3000);
    const double bos = nabiz.bitir();
    iz.yaz(nabiz.baslangicNs(), {});

    const auto canli = [&] {
        nabiz.basla();
        auto* e = new CanliEkran;
        gezgin()->it(e);
        const bool resim = bench::bekle(
            [&] {
                VideoCizici* c = ciziciBul(window->contentItem(), e->oynatici());
                return c && c->yeniResimler() > 0;
            },
            20000);
        bench::bekle([] { return false; }, 1500);
        const double ms = nabiz.bitir();
        if (!resim) std::printf("  live screen: no picture within 20 s\n");
        if (qEnvironmentVariableIsSet("BENCH_IZ")) std::printf("  live screen: %.1f ms\n", ms);
        iz.yaz(nabiz.baslangicNs(), nabiz.uzunlar());
        e->kapat();
        bench::bekle([] { return false; }, 2500);
        return ms;
    };
    const auto radyo = [&] {
        nabiz.basla();
        auto* e = new RadyoEkran;
        gezgin()->it(e);
        bench::bekle([] { return false; }, 3000);
        const double ms = nabiz.bitir();
        if (qEnvironmentVariableIsSet("BENCH_IZ")) std::printf("  radio screen: %.1f ms\n", ms);
        iz.yaz(nabiz.baslangicNs(), nabiz.uzunlar());
        e->kapat();
        bench::bekle([] { return false; }, 2500);
        return ms;
    };
    const double canli1 = canli(), radyo1 = radyo(), canli2 = canli(), radyo2 = radyo();
    std::printf("ACILIS %lld %.1f %.1f %.1f %.1f %.1f\n", (long long)Veri::ornek().kanallar().size(), bos,
                canli1, radyo1, canli2, radyo2);
    std::fflush(stdout);
    gezgin()->cikar(gezgin()->ekranlar().first());
    bench::bekle([] { return false; }, 1000);
    delete window;
    return 0;
}

// The opening stretches over `runs` child processes (after one that warms the demo provider's media and the
// caches), with the demo provider's default catalogue and with 50,000 channels.
void acilis(int runs) {
    for (const int kanalSayisi : {0, 50000}) {
        DemoServer demo;
        QStringList secenekler{QStringLiteral("--no-messages")};
        if (kanalSayisi > 0) secenekler << QStringLiteral("--channels") << QString::number(kanalSayisi);
        if (!demo.start(secenekler)) {
            std::printf("opening: demo provider did not start\n");
            return;
        }
        std::vector<double> bos, canli1, radyo1, canli2, radyo2;
        long long kanallar = 0;
        for (int r = 0; r <= runs; ++r) {
            QProcess cocuk;
            cocuk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            cocuk.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--acilis-cocugu"), demo.base()});
            if (!cocuk.waitForFinished(300000)) {
                cocuk.kill();
                cocuk.waitForFinished();
            }
            const QList<QByteArray> satirlar = cocuk.readAllStandardOutput().split('\n');
            for (const QByteArray& satir : satirlar) {
                if (!satir.startsWith("ACILIS ")) {
                    if (!satir.isEmpty()) std::printf("%s\n", satir.constData());
                    continue;
                }
                const QList<QByteArray> x = satir.split(' ');
                if (x.size() < 7 || r == 0) continue;
                kanallar = x.at(1).toLongLong();
                bos.push_back(x.at(2).toDouble());
                canli1.push_back(x.at(3).toDouble());
                radyo1.push_back(x.at(4).toDouble());
                canli2.push_back(x.at(5).toDouble());
                radyo2.push_back(x.at(6).toDouble());
            }
        }
        if (bos.empty()) {
            std::printf("opening: no run finished\n");
            continue;
        }
        const auto enCok = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
        std::printf(
            "UI thread's longest stretch, %lld channels (load average %.1f), medians of %zu processes in "
            "ms:\n",
            kanallar, yuklenme(), bos.size());
        const auto satir = [&](const char* ad, const std::vector<double>& v, bool hedef) {
            std::printf("  %-52s median %7.1f  worst %7.1f%s\n", ad, median(v), enCok(v),
                        hedef ? "  (target < 100)" : "");
        };
        satir("idle home screen, 3 s (peer)", bos, false);
        satir("live screen opens first, to its picture + 1.5 s", canli1, true);
        satir("radio screen opens first, 3 s", radyo1, true);
        satir("live screen opens again", canli2, true);
        satir("radio screen opens again", radyo2, true);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qputenv("CORVALIS_MPV_AO", "null");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-bench-bus");
    QGuiApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--acilis-cocugu") {
        Dil::ornek().kur(QStringLiteral("tr"));
        return acilisCocugu(QString::fromUtf8(argv[2]));
    }
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 7;
    const bool yalnizAcilis = argc > 2 && QByteArray(argv[2]) == "acilis";
    Dil::ornek().kur(QStringLiteral("tr"));
    const bool ekranVar = QGuiApplication::platformName() != QLatin1String("offscreen");
    // The columns run without a view: before any start-up gives the screen stack one.
    if (!yalnizAcilis && !qEnvironmentVariableIsSet("BENCH_DEGISIK")) sutunlar(runs);
    if (ekranVar && !qEnvironmentVariableIsSet("BENCH_DEGISIK"))
        acilis(runs);
    else if (!ekranVar)
        std::printf("opening: skipped (no X display)\n");
    if (yalnizAcilis) return 0;
    if (ekranVar)
        ilkKare(runs);
    else
        std::printf("first frame: skipped (no X display)\n");
    return 0;
}
