// Live TV screen: with 50,000 channels, the time to open the screen, to rebuild the channel column and to
// filter "Tümü" per keystroke (against copying and folding the records on every keystroke); and, under an X
// display with the demo provider, the time from Enter on a channel to its first rendered frame through the
// whole screen, against the player alone and the mpv program on the same streams.
// Usage: bench_canli [runs]. Prints figures (medians); never fails on speed.

#include "ayar.h"
#include "baslat.h"
#include "canliekran.h"
#include "demo/demoserver.h"
#include "dil.h"
#include "duzen.h"
#include "fakeplayer.h"
#include "gezgin.h"
#include "http.h"
#include "katlama.h"
#include "mpvplayer.h"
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

    // Through the screen.
    std::vector<double> ekranMs;
    {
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
        QQuickItem* cizici = nullptr;
        zorunlu(QTest::qWaitFor(
            [&] {
                QQuickItem* v = bul(window->contentItem(), "video");
                cizici = v ? v->property("cizici").value<QQuickItem*>() : nullptr;
                return cizici && cizici->property("cizilenKareler").toInt() > 0;
            },
            20000));
        for (int r = 0; r < runs && cizici; ++r) {
            e->tus(Qt::Key_Space, 0, QString(), false); // pause: no frame comes until the new channel's
            QTest::qWait(400);
            const int once = cizici->property("cizilenKareler").toInt();
            // The cursor on a channel that is not playing, then Enter.
            const QString hedef = QString::number(kanallar.at(r % kanallar.size()));
            if (!e->_konumla(hedef)) break;
            if (e->oynayanSid() == hedef)
                e->_konumla(QString::number(kanallar.at((r + 1) % kanallar.size())));
            QElapsedTimer t;
            t.start();
            e->tus(Qt::Key_Return, 0, QString(), false);
            if (!QTest::qWaitFor([&] { return cizici->property("cizilenKareler").toInt() > once; }, 20000))
                break;
            ekranMs.push_back(t.nsecsElapsed() / 1e6);
        }
        e->kapat();
        QTest::qWait(500);
        delete window;
    }

    // The player alone, in a window with its video surface, reused the same way.
    std::vector<double> oynaticiMs;
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent c(&engine);
        c.setData("import QtQuick\nimport QtQuick.Window\nimport Corvalis.Video\n"
                  "Window { width: 1280; height: 760; visible: true; color: \"black\"\n"
                  "  VideoYuzeyi { objectName: \"yuzey\"; anchors.fill: parent } }",
                  QUrl());
        MpvPlayer oynatici(PlayerConfig{}, nullptr);
        std::unique_ptr<QQuickWindow> w(qobject_cast<QQuickWindow*>(c.create()));
        if (w) {
            QQmlProperty::write(w->findChild<QObject*>(QStringLiteral("yuzey")), QStringLiteral("player"),
                                QVariant::fromValue<Player*>(&oynatici));
            (void)QTest::qWaitForWindowExposed(w.get());
            auto* cizici = w->findChild<VideoCizici*>();
            oynatici.open(adres(kanallar.last()), ua);
            zorunlu(QTest::qWaitFor([&] { return cizici->cizilenKareler() > 0; }, 20000));
            for (int r = 0; r < runs; ++r) {
                oynatici.playOrPause();
                QTest::qWait(400);
                const int once = cizici->cizilenKareler();
                QElapsedTimer t;
                t.start();
                oynatici.open(adres(kanallar.at(r % kanallar.size())), ua);
                if (!QTest::qWaitFor([&] { return cizici->cizilenKareler() > once; }, 20000)) break;
                oynaticiMs.push_back(t.nsecsElapsed() / 1e6);
            }
            oynatici.release();
        }
    }

    // The mpv program: start to the first decoded frame and exit (process start included).
    std::vector<double> mpvMs;
    for (int r = 0; r < runs; ++r) {
        QProcess mpv;
        QElapsedTimer t;
        t.start();
        mpv.start(QStringLiteral("mpv"),
                  {QStringLiteral("--no-config"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null"),
                   QStringLiteral("--frames=1"), QStringLiteral("--really-quiet"),
                   QStringLiteral("--user-agent=Corvalis.Mac.1.8.0"),
                   adres(kanallar.at(r % kanallar.size()))});
        if (!mpv.waitForFinished(30000) || mpv.exitCode() != 0) break;
        mpvMs.push_back(t.nsecsElapsed() / 1e6);
    }
    const double ekran = median(ekranMs), yalniz = median(oynaticiMs);
    std::printf("Enter -> first frame, whole screen:   median %.1f ms (%zu runs)\n", ekran, ekranMs.size());
    std::printf("open -> first frame, player alone:    median %.1f ms (%zu runs)\n", yalniz,
                oynaticiMs.size());
    std::printf("mpv program, start -> first frame:    median %.1f ms (%zu runs)\n", median(mpvMs),
                mpvMs.size());
    if (ekran > 0 && yalniz > 0)
        std::printf("screen / player alone: %.1f %% (target within 10 %%)\n",
                    100.0 * (ekran - yalniz) / yalniz);
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qputenv("CORVALIS_MPV_AO", "null");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvalis-bench-bus");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 7;
    Dil::ornek().kur(QStringLiteral("tr"));
    sutunlar(runs);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        ilkKare(runs);
    else
        std::printf("first frame: skipped (no X display)\n");
    return 0;
}
