// Prints figures; never fails on speed. Usage: bench_player [runs]  (needs an X display; ao=null).
// Channel change: open -> first drawn frame of ours against `mpv` itself (idle with its window open, driven
// over its IPC socket, loadfile -> playback-restart) and a bare libmpv client, on the demo provider's paced
// live MPEG-TS and HLS streams: the first channel on a new player and a change on a player that is playing.
#include "medya.h"
#include "mpvplayer.h"
#include "videosurface.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <clocale>
#include <ctime>
#include <mpv/client.h>

using namespace corvalis;

namespace {

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

int threadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QQuickWindow* makeWindow(QQmlEngine& engine, Player* p) {
    QQmlComponent c(&engine);
    c.setData("import QtQuick\nimport QtQuick.Window\nimport Corvalis.Video\n"
              "Window { width: 1280; height: 720; visible: true; color: \"black\"\n"
              "  VideoYuzeyi { objectName: \"yuzey\"; anchors.fill: parent } }",
              QUrl());
    auto* w = qobject_cast<QQuickWindow*>(c.create());
    if (!w) {
        qWarning() << c.errors();
        return nullptr;
    }
    QQmlProperty::write(w->findChild<QObject*>(QStringLiteral("yuzey")), QStringLiteral("player"),
                        QVariant::fromValue(p));
    return w;
}

// Ours: open -> first frame drawn by the video surface.
double oursFirstFrame(QQmlEngine& engine, const QString& url) {
    MpvPlayer p(PlayerConfig{}, nullptr);
    std::unique_ptr<QQuickWindow> w(makeWindow(engine, &p));
    (void)QTest::qWaitForWindowExposed(w.get());
    QTest::qWait(200);
    auto* c = w->findChild<VideoCizici*>();
    QElapsedTimer t;
    t.start();
    auto task = p.open(url, {{QStringLiteral("User-Agent"), QStringLiteral("Corvalis.Mac.1.8.0")}});
    if (!QTest::qWaitFor([&] { return c->cizilenKareler() > 0; }, 20000)) return -1;
    return t.nsecsElapsed() / 1e6;
}

// A bare libmpv client with the same defaults and no picture: open -> first frame decoded (playback-restart).
double bareFirstFrame(const QString& url) {
    mpv_handle* h = mpv_create();
    mpv_set_option_string(h, "vo", "null");
    mpv_set_option_string(h, "ao", "null");
    mpv_set_option_string(h, "idle", "yes");
    mpv_set_option_string(h, "cache", "yes");
    mpv_initialize(h);
    const QByteArray u = url.toUtf8();
    const char* cmd[] = {"loadfile", u.constData(), nullptr};
    QElapsedTimer t;
    t.start();
    mpv_command(h, cmd);
    double ms = -1;
    while (t.elapsed() < 20000) {
        mpv_event* e = mpv_wait_event(h, 1);
        if (e->event_id == MPV_EVENT_PLAYBACK_RESTART) {
            ms = t.nsecsElapsed() / 1e6;
            break;
        }
    }
    mpv_terminate_destroy(h);
    return ms;
}

// Ours without a surface: open -> playback-restart as seen by the UI thread (buffering ends).
double oursNoSurface(const QString& url) {
    PlayerConfig cfg;
    cfg.videoOutput = QStringLiteral("null");
    MpvPlayer p(cfg, nullptr);
    QElapsedTimer t;
    t.start();
    auto task = p.open(url);
    (void)QTest::qWaitFor([&] { return p.position() > 0 || (!p.buffering() && p.playing()); }, 20000);
    return t.nsecsElapsed() / 1e6;
}

// UI-thread CPU time per second of playback, with and without the surface.
double uiCpuPerSecond(QQmlEngine& engine, const QString& url, bool surface, int seconds) {
    MpvPlayer p(PlayerConfig{}, nullptr);
    std::unique_ptr<QQuickWindow> w(surface ? makeWindow(engine, &p) : nullptr);
    if (w) (void)QTest::qWaitForWindowExposed(w.get());
    auto task = p.open(url);
    (void)QTest::qWaitFor([&] { return p.position() > 0.5; }, 20000);
    const double cpu0 = threadCpuMs();
    const double pos0 = p.position();
    QTest::qWait(seconds * 1000);
    const double cpu = threadCpuMs() - cpu0;
    const double played = p.position() - pos0;
    return played > 0 ? cpu / played : -1;
}

// Our first drawn frame of the stream opened at `t`: a frame drawn after the player reported the new
// stream's playback start.
double oursOpen(MpvPlayer& p, QQuickWindow* w, VideoCizici* c, const QString& url) {
    QElapsedTimer t;
    t.start();
    std::atomic<bool> basladi{false};
    std::atomic<int> taban{-1};
    std::atomic<qint64> ns{-1};
    // Render thread: the first swap after the new stream started that carries a newly drawn frame.
    const auto takas = QObject::connect(
        w, &QQuickWindow::frameSwapped, w,
        [&] {
            if (!basladi || ns >= 0) return;
            const int k = c->cizilenKareler();
            int beklenen = -1;
            if (taban.compare_exchange_strong(beklenen, k)) return;
            if (k > taban) ns = t.nsecsElapsed();
        },
        Qt::DirectConnection);
    const auto yukleme = QObject::connect(&p, &Player::bufferingChanged, [&] {
        if (!p.buffering()) basladi = true;
    });
    auto task = p.open(url, {{QStringLiteral("User-Agent"), QStringLiteral("Corvalis.Mac.1.8.0")}});
    (void)QTest::qWaitFor([&] { return ns >= 0; }, 20000);
    QObject::disconnect(takas);
    QObject::disconnect(yukleme);
    return ns / 1e6;
}

struct Degisim {
    double ilk = -1;
    double degis = -1;
};

// Ours: a new player in a window opens the first channel; then, while it plays, the second.
Degisim oursChange(QQmlEngine& engine, const QString& url1, const QString& url2) {
    MpvPlayer p(PlayerConfig{}, nullptr);
    std::unique_ptr<QQuickWindow> w(makeWindow(engine, &p));
    (void)QTest::qWaitForWindowExposed(w.get());
    QTest::qWait(200);
    auto* c = w->findChild<VideoCizici*>();
    Degisim d;
    d.ilk = oursOpen(p, w.get(), c, url1);
    QTest::qWait(1500);
    d.degis = oursOpen(p, w.get(), c, url2);
    return d;
}

// A bare libmpv client, no picture: loadfile -> playback-restart, first and while playing.
Degisim bareChange(const QString& url1, const QString& url2) {
    mpv_handle* h = mpv_create();
    mpv_set_option_string(h, "vo", "null");
    mpv_set_option_string(h, "ao", "null");
    mpv_set_option_string(h, "idle", "yes");
    mpv_initialize(h);
    const auto ac = [&](const QString& url) {
        const QByteArray u = url.toUtf8();
        const char* cmd[] = {"loadfile", u.constData(), nullptr};
        QElapsedTimer t;
        t.start();
        mpv_command(h, cmd);
        while (t.elapsed() < 20000) {
            mpv_event* e = mpv_wait_event(h, 1);
            if (e->event_id == MPV_EVENT_PLAYBACK_RESTART) return t.nsecsElapsed() / 1e6;
        }
        return -1.0;
    };
    Degisim d;
    d.ilk = ac(url1);
    QElapsedTimer bekle;
    bekle.start();
    while (bekle.elapsed() < 1500)
        mpv_wait_event(h, 0.1);
    d.degis = ac(url2);
    mpv_terminate_destroy(h);
    return d;
}

// `mpv` itself: idle with its window open, driven over its IPC socket.
Degisim mpvChange(const QString& url1, const QString& url2) {
    Degisim d;
    QTemporaryDir dizin;
    const QString soket = dizin.filePath(QStringLiteral("mpv.sock"));
    QProcess mpv;
    mpv.start(QStringLiteral("mpv"),
              {QStringLiteral("--no-config"), QStringLiteral("--idle=yes"),
               QStringLiteral("--force-window=yes"), QStringLiteral("--ao=null"),
               QStringLiteral("--geometry=1280x720"), QStringLiteral("--input-ipc-server=") + soket});
    if (!mpv.waitForStarted(5000)) return d;
    QLocalSocket s;
    QElapsedTimer bas;
    bas.start();
    while (bas.elapsed() < 10000) {
        s.connectToServer(soket);
        if (s.waitForConnected(200)) break;
        QTest::qWait(50);
    }
    if (s.state() != QLocalSocket::ConnectedState) return d;
    QTest::qWait(1000); // the window is up and idle
    const auto ac = [&](const QString& url) {
        const QByteArray komut = QJsonDocument(QJsonObject{{QStringLiteral("command"),
                                                            QJsonArray{QStringLiteral("loadfile"), url}}})
                                     .toJson(QJsonDocument::Compact) +
                                 '\n';
        QElapsedTimer t;
        t.start();
        s.write(komut);
        s.flush();
        while (t.elapsed() < 20000) {
            if (!s.canReadLine() && !s.waitForReadyRead(100)) continue;
            while (s.canReadLine()) {
                const QJsonObject o = QJsonDocument::fromJson(s.readLine()).object();
                if (o.value(QStringLiteral("event")).toString() == QLatin1String("playback-restart"))
                    return t.nsecsElapsed() / 1e6;
            }
        }
        return -1.0;
    };
    d.ilk = ac(url1);
    QTest::qWait(1500);
    s.readAll();
    d.degis = ac(url2);
    s.write("{\"command\":[\"quit\"]}\n");
    s.flush();
    if (!mpv.waitForFinished(3000)) mpv.kill();
    return d;
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qputenv("CORVALIS_MPV_AO", "null");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    test::Medya medya{QCoreApplication::applicationDirPath() + QStringLiteral("/../test-media/player")};
    if (!medya.hazirla()) {
        qCritical("could not make the test media (ffmpeg)");
        return 1;
    }
    test::YerelSunucu sunucu(medya.dizin);
    const QString url = sunucu.adres(QStringLiteral("orgulu.ts"));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    std::vector<double> ours, bare, oursNull;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(oursFirstFrame(engine, url));
        bare.push_back(bareFirstFrame(url));
        oursNull.push_back(oursNoSurface(url));
    }
    printf("open -> first frame, local 720x576 MPEG-TS over HTTP, median of %d:\n", runs);
    printf("  corvalis player + video surface (first frame drawn): %8.1f ms\n", median(ours));
    printf("  corvalis player, no surface (first frame decoded):   %8.1f ms\n", median(oursNull));
    printf("  bare libmpv client (first frame decoded):             %8.1f ms\n", median(bare));

    // Channel change on the demo provider's paced live streams.
    QProcess saglayici;
    saglayici.start(QCoreApplication::applicationDirPath() + QStringLiteral("/corvalis-demo-provider"),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--no-messages")});
    QString taban;
    if (saglayici.waitForStarted(5000)) {
        QElapsedTimer t;
        t.start();
        while (taban.isEmpty() && t.elapsed() < 120000) {
            saglayici.waitForReadyRead(500);
            while (saglayici.canReadLine()) {
                const QString satir = QString::fromUtf8(saglayici.readLine());
                const qsizetype i = satir.indexOf(QLatin1String("url="));
                if (satir.startsWith(QLatin1String("READY")) && i >= 0) taban = satir.mid(i + 4).trimmed();
            }
        }
    }
    if (taban.isEmpty()) {
        printf("channel change: the demo provider did not start; skipped\n");
    } else {
        const bool mpvVar = !QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty();
        for (const QString bicim : {QStringLiteral("ts"), QStringLiteral("m3u8")}) {
            const QString u1 = taban + QStringLiteral("/live/demo/demo/1.") + bicim;
            const QString u2 = taban + QStringLiteral("/live/demo/demo/2.") + bicim;
            std::vector<double> oIlk, oDeg, bIlk, bDeg, mIlk, mDeg;
            for (int i = 0; i < runs; ++i) {
                const Degisim o = oursChange(engine, u1, u2);
                const Degisim b = bareChange(u1, u2);
                oIlk.push_back(o.ilk);
                oDeg.push_back(o.degis);
                bIlk.push_back(b.ilk);
                bDeg.push_back(b.degis);
                if (mpvVar) {
                    const Degisim m = mpvChange(u1, u2);
                    mIlk.push_back(m.ilk);
                    mDeg.push_back(m.degis);
                }
            }
            const char* ad = bicim == QLatin1String("ts") ? "live MPEG-TS" : "live HLS";
            printf("channel change, %s, median of %d (target: ours <= 1.05 x mpv):\n", ad, runs);
            const auto satir = [&](const char* durum, double biz, double bare, double m) {
                if (mpvVar)
                    printf("  %-34s ours %7.1f ms   mpv (IPC) %7.1f ms = %.2f x   bare libmpv %7.1f ms\n",
                           durum, biz, m, m > 0 ? biz / m : 0.0, bare);
                else
                    printf("  %-34s ours %7.1f ms   bare libmpv %7.1f ms   (mpv not installed: "
                           "bench/setup.sh; peer skipped)\n",
                           durum, biz, bare);
            };
            satir("first channel on a new player", median(oIlk), median(bIlk), median(mIlk));
            satir("change on a playing player", median(oDeg), median(bDeg), median(mDeg));
        }
        saglayici.terminate();
        saglayici.waitForFinished(5000);
    }

    printf("UI-thread CPU per second of playback:\n");
    printf("  with video surface (1280x720 window): %6.1f ms/s\n", uiCpuPerSecond(engine, url, true, 8));
    printf("  player only:                          %6.1f ms/s\n", uiCpuPerSecond(engine, url, false, 8));

    const int threadsBefore = threadCount();
    {
        MpvPlayer p(PlayerConfig{}, nullptr);
        std::unique_ptr<QQuickWindow> w(makeWindow(engine, &p));
        (void)QTest::qWaitForWindowExposed(w.get());
        auto task = p.open(url);
        (void)QTest::qWaitFor([&] { return w->findChild<VideoCizici*>()->cizilenKareler() > 5; }, 20000);
        printf("while playing: threads %d (before %d), render contexts %d, cores %d\n", threadCount(),
               threadsBefore, liveMpvRenderContexts(), liveMpvCores());
        QElapsedTimer t;
        t.start();
        p.release();
        const double releaseMs = t.nsecsElapsed() / 1e6;
        t.restart();
        w.reset();
        printf("UI thread: release %.2f ms, then closing the window (scene graph + render context) %.2f ms\n",
               releaseMs, t.nsecsElapsed() / 1e6);
    }
    (void)QTest::qWaitFor([] { return liveMpvRenderContexts() == 0; }, 10000);
    const bool down = waitForMpvTeardown(10000);
    QTest::qWait(200);
    printf("after release: threads %d (before %d), render contexts %d, cores %d, teardown finished %s\n",
           threadCount(), threadsBefore, liveMpvRenderContexts(), liveMpvCores(), down ? "yes" : "no");
    return 0;
}
