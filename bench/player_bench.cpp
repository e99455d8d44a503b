// Prints figures; never fails on speed. Usage: bench_player [runs]  (needs an X display; ao=null).
// Channel change: open -> first drawn frame of ours against `mpv` itself (idle with its window open, driven
// over its IPC socket, loadfile -> playback-restart) and a bare libmpv client, on the demo provider's paced
// live MPEG-TS and HLS streams: the first channel on a new player and a change on a player that is playing.
#include "ilkkare.h"
#include "medya.h"
#include "mpvplayer.h"
#include "videosurface.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <clocale>
#include <ctime>
#include <functional>
#include <mpv/client.h>

using namespace corvalis;

namespace {

// Returns the CPU time the calling thread has used so far, in milliseconds. Called from the UI
// thread, the difference of two calls counts only that thread's work and leaves out mpv's own
// threads.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Counts the entries under /proc/self/task, one per live thread of this process, so counts taken
// before and after a player show the threads it leaves behind.
int threadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Takes the vector by value, so sorting leaves the caller's data alone. An empty list gives -1,
// and an even count takes the upper middle: {40, 10, 30, 20} sorts to {10, 20, 30, 40} and returns
// v[2] = 30. Runs that returned -1 are included and sort to the low end.
double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Builds a visible 1280x720 window from inline QML and hands the player to its one video item. The
// caller owns the returned window; on a QML error the errors are printed and nullptr comes back.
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
    // The lookup relies on the objectName set in the QML text above, and this write is what ties
    // the item to this player.
    QQmlProperty::write(w->findChild<QObject*>(QStringLiteral("yuzey")), QStringLiteral("player"),
                        QVariant::fromValue(p));
    return w;
}

// Ours: open -> first frame drawn by the video surface.
double oursFirstFrame(QQmlEngine& engine, const QString& url) {
    // The player is declared before the window, so on return the window and its surface are
    // destroyed first and the player last.
    MpvPlayer p(PlayerConfig{}, nullptr);
    std::unique_ptr<QQuickWindow> w(makeWindow(engine, &p));
    (void)QTest::qWaitForWindowExposed(w.get());
    // The same 200 ms settle as in oursChange, so the timer below does not include bringing up the
    // surface.
    QTest::qWait(200);
    auto* c = w->findChild<VideoCizici*>();
    QElapsedTimer t;
    t.start();
    // The returned task is kept in a local, so it stays alive across the wait below.
    auto task = p.open(url, {{QStringLiteral("User-Agent"), QStringLiteral("Corvalis.Mac.1.8.0")}});
    // Polls for up to 20 s until the drawer reports a new picture; a timeout is reported as -1.
    if (!bench::bekle([&] { return c->yeniResimler() > 0; }, 20000)) return -1;
    // Fractional milliseconds from nanoseconds, e.g. 412345678 ns gives 412.345678 ms.
    return t.nsecsElapsed() / 1e6;
}

// A bare libmpv client with the same defaults and no picture: open -> first frame decoded (playback-restart).
double bareFirstFrame(const QString& url) {
    // Options are set before mpv_initialize, as libmpv requires. idle keeps the core running with
    // no file, so the loadfile below has a core to act on.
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
        // With a 1 s timeout the wait returns an empty event when nothing happens, so the 20 s
        // deadline is checked at least once a second. Only the first playback-restart counts.
        mpv_event* e = mpv_wait_event(h, 1);
        if (e->event_id == MPV_EVENT_PLAYBACK_RESTART) {
            ms = t.nsecsElapsed() / 1e6;
            break;
        }
    }
    // The core is destroyed whether or not the event came; after a timeout ms stays -1.
    mpv_terminate_destroy(h);
    return ms;
}

// Ours without a surface: open -> playback-restart as seen by the UI thread (buffering ends).
double oursNoSurface(const QString& url) {
    PlayerConfig cfg;
    // A null video output lets the player decode with no window or surface.
    cfg.videoOutput = QStringLiteral("null");
    MpvPlayer p(cfg, nullptr);
    QElapsedTimer t;
    t.start();
    auto task = p.open(url);
    (void)QTest::qWaitFor([&] { return p.position() > 0 || (!p.buffering() && p.playing()); }, 20000);
    // Timing stops once the wait returns, whether its condition was met or the 20 s limit was
    // reached.
    return t.nsecsElapsed() / 1e6;
}

// UI-thread CPU time per second of playback, with and without the surface.
double uiCpuPerSecond(QQmlEngine& engine, const QString& url, bool surface, int seconds) {
    // Returns UI-thread CPU milliseconds per second of media actually played. For example, 40 ms
    // of CPU while the position moves 8.0 s gives 5.0 ms/s, and no movement gives -1. Start-up is
    // left out by waiting until the position passes 0.5 s.
    MpvPlayer p(PlayerConfig{}, nullptr);
    std::unique_ptr<QQuickWindow> w(surface ? makeWindow(engine, &p) : nullptr);
    if (w) (void)QTest::qWaitForWindowExposed(w.get());
    auto task = p.open(url);
    (void)QTest::qWaitFor([&] { return p.position() > 0.5; }, 20000);
    const double cpu0 = threadCpuMs();
    const double pos0 = p.position();
    // qWait runs the event loop, so the player's UI-thread handlers execute inside the sampled
    // interval and are counted in the CPU figure.
    QTest::qWait(seconds * 1000);
    const double cpu = threadCpuMs() - cpu0;
    const double played = p.position() - pos0;
    return played > 0 ? cpu / played : -1;
}

const QMap<QString, QString> kAjan{{QStringLiteral("User-Agent"), QStringLiteral("Corvalis.Mac.1.8.0")}};

using bench::Olcum;

// Hands the open to bench::olc as a lambda, together with the engine watcher and the picture
// watcher, which is null without a surface. task lives outside the lambda, so the open's task
// stays alive until olc returns.
Olcum oursOpen(MpvPlayer& p, const bench::MotorGozcusu& motor, const bench::ResimGozcusu* resim,
               const QString& url) {
    QCoro::Task<bool> task;
    return bench::olc(motor, resim, [&] { task = p.open(url, kAjan); });
}

// One run of a channel-change case: ilk is the first channel on a new player, and degis is the
// second channel opened while the first plays.
struct Degisim {
    Olcum ilk;
    Olcum degis;
};

// Ours: a new player opens the first channel; then, while it plays, the second. With `yuzey` in a window
// with its video surface (hardware decoding as `donanim`), else with no video output at all; `ayar` is set
// on the engine before the first open.
Degisim oursChange(QQmlEngine& engine, const QString& url1, const QString& url2, bool yuzey,
                   bool donanim = true, const QList<QPair<QString, QString>>& ayar = {}) {
    PlayerConfig cfg;
    if (!yuzey) cfg.videoOutput = QStringLiteral("null");
    MpvPlayer p(cfg, nullptr);
    std::unique_ptr<QQuickWindow> w(yuzey ? makeWindow(engine, &p) : nullptr);
    std::unique_ptr<bench::ResimGozcusu> resim;
    if (w) {
        // The hardware-decoding choice reaches the surface before the window is exposed, ahead of
        // its first frame.
        QQmlProperty::write(w->findChild<QObject*>(QStringLiteral("yuzey")), QStringLiteral("donanim"),
                            donanim);
        (void)QTest::qWaitForWindowExposed(w.get());
        QTest::qWait(200); // the surface's render context is up and the engine draws into it
        // The picture watcher is attached only after the settle wait, to the window and its
        // drawer.
        resim = std::make_unique<bench::ResimGozcusu>(w.get(), w->findChild<VideoCizici*>());
    }
    // Each setting is applied in order and waited for up to 5 s before the first open, so both
    // opens of the case run with it.
    for (const auto& [ad, deger] : ayar) {
        auto t = p.setEngineProperty(ad, deger);
        (void)QTest::qWaitFor([&] { return t.isReady(); }, 5000);
    }
    Degisim d;
    {
        // The engine watcher is scoped to the two opens, so it is gone before the picture watcher
        // and the player.
        bench::MotorGozcusu motor(p.core().get());
        d.ilk = oursOpen(p, motor, resim.get(), url1);
        // The 1.5 s of playback between opens matches bareChange and mpvChange, and makes the
        // second open a change on a playing player.
        QTest::qWait(1500);
        d.degis = oursOpen(p, motor, resim.get(), url2);
    }
    // The picture watcher ends here, while the window and drawer it was built on still exist.
    resim.reset();
    return d;
}

// A bare libmpv client, no picture: loadfile -> playback-restart, first and while playing.
// With `duraklat` the core starts paused and is unpaused right after each loadfile, as ours does.
Degisim bareChange(const QString& url1, const QString& url2, bool duraklat = false) {
    // Uses the same options as bareFirstFrame except for cache. With duraklat, pause is set before
    // initialisation, so each file starts paused.
    mpv_handle* h = mpv_create();
    mpv_set_option_string(h, "vo", "null");
    mpv_set_option_string(h, "ao", "null");
    mpv_set_option_string(h, "idle", "yes");
    if (duraklat) mpv_set_option_string(h, "pause", "yes");
    mpv_initialize(h);
    // Times one open from loadfile. A start-file resets the record and sets basladi, the first
    // file-loaded after it sets yuklendi, and the playback-restart after it sets oynadi and ends
    // the wait. Events that come before this call's start-file are ignored, and negative fields
    // count as unset.
    const auto ac = [&](const QString& url) {
        const QByteArray u = url.toUtf8();
        const char* cmd[] = {"loadfile", u.constData(), nullptr};
        QElapsedTimer t;
        t.start();
        // The async command returns at once, so the unpause follows loadfile without waiting for
        // its reply.
        mpv_command_async(h, 0, cmd);
        if (duraklat) {
            int hayir = 0;
            mpv_set_property_async(h, 0, "pause", MPV_FORMAT_FLAG, &hayir);
        }
        Olcum o;
        while (t.elapsed() < 20000) {
            const mpv_event* e = mpv_wait_event(h, 1);
            const double ms = t.nsecsElapsed() / 1e6;
            if (e->event_id == MPV_EVENT_START_FILE) {
                o = Olcum{};
                o.basladi = ms;
            } else if (e->event_id == MPV_EVENT_FILE_LOADED && o.basladi >= 0 && o.yuklendi < 0) {
                o.yuklendi = ms;
            } else if (e->event_id == MPV_EVENT_PLAYBACK_RESTART && o.basladi >= 0) {
                o.oynadi = ms;
                return o;
            }
        }
        // No restart within 20 s returns an empty record.
        return Olcum{};
    };
    Degisim d;
    d.ilk = ac(url1);
    QElapsedTimer bekle;
    bekle.start();
    // Drains events for 1.5 s while the first file plays, so its leftover events are consumed
    // before the second measurement starts.
    while (bekle.elapsed() < 1500)
        mpv_wait_event(h, 0.1);
    d.degis = ac(url2);
    mpv_terminate_destroy(h);
    return d;
}

// `mpv` itself: idle with its window open, driven over its IPC socket.
Degisim mpvChange(const QString& url1, const QString& url2) {
    Degisim d;
    bench::MpvProgrami mpv;
    d.ilk = mpv.ac(url1);
    QTest::qWait(1500);
    d.degis = mpv.ac(url2);
    return d;
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // Set before any player exists, so every player in this run uses the null audio output.
    qputenv("CORVALIS_MPV_AO", "null");
    QGuiApplication app(argc, argv);
    // Set after QGuiApplication, whose constructor takes the locale from the environment; libmpv
    // needs the C numeric locale.
    std::setlocale(LC_NUMERIC, "C");
    // Defaults to 5 runs. A zero, negative or non-numeric argument (atoi gives 0) is raised to 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    test::Medya medya{QCoreApplication::applicationDirPath() + QStringLiteral("/../test-media/player")};
    // The media is made under ../test-media/player beside the binary; failure ends the run with
    // exit code 1.
    if (!medya.hazirla()) {
        qCritical("could not make the test media (ffmpeg)");
        return 1;
    }
    test::YerelSunucu sunucu(medya.dizin);
    const QString url = sunucu.adres(QStringLiteral("orgulu.ts"));
    QQmlEngine engine;
    // Lets the inline QML in makeWindow resolve its Corvalis.Video import from resources.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    std::vector<double> ours, bare, oursNull;
    // The three variants alternate within each run, so drift over time touches all of them alike.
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
    // Port 0 lets the provider pick its own port; the base URL is then read from its output.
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
        // Ours as the app runs it, then ours with one engine choice set back to mpv's own default, then the
        // peers; every run measures them all in turn.
        struct Durum {
            const char* ad;
            std::function<Degisim(const QString&, const QString&)> olc;
            std::vector<Degisim> olcumler;
        };
        const QList<QPair<QString, QString>> diskYok{{QStringLiteral("cache-on-disk"), QStringLiteral("no")}};
        const QList<QPair<QString, QString>> lavfYok{{QStringLiteral("demuxer-lavf-o"), QString()}};
        const QList<QPair<QString, QString>> tamponVarsayilan{
            {QStringLiteral("demuxer-max-bytes"), QStringLiteral("150MiB")},
            {QStringLiteral("demuxer-max-back-bytes"), QStringLiteral("50MiB")}};
        std::vector<Durum> durumlar;
        // Cases are appended in print order. The ratio lines below rely on front() being the first
        // case added and back() being the mpv case, which holds only when mpvVar is true.
        const auto ekle = [&](const char* ad, std::function<Degisim(const QString&, const QString&)> olc) {
            durumlar.push_back(Durum{ad, std::move(olc), {}});
        };
        ekle("ours, surface (hwdec auto-safe)",
             [&](const QString& a, const QString& b) { return oursChange(engine, a, b, true); });
        ekle("ours, surface, hwdec no",
             [&](const QString& a, const QString& b) { return oursChange(engine, a, b, true, false); });
        ekle("ours, no video output",
             [&](const QString& a, const QString& b) { return oursChange(engine, a, b, false); });
        ekle("  same, cache-on-disk no", [&](const QString& a, const QString& b) {
            return oursChange(engine, a, b, false, true, diskYok);
        });
        ekle("  same, no demuxer-lavf-o", [&](const QString& a, const QString& b) {
            return oursChange(engine, a, b, false, true, lavfYok);
        });
        ekle("  same, mpv's demuxer buffer sizes", [&](const QString& a, const QString& b) {
            return oursChange(engine, a, b, false, true, tamponVarsayilan);
        });
        ekle("bare libmpv, no video output",
             [](const QString& a, const QString& b) { return bareChange(a, b); });
        ekle("  same, started paused + unpause",
             [](const QString& a, const QString& b) { return bareChange(a, b, true); });
        if (mpvVar)
            ekle("mpv program (IPC, window)",
                 [](const QString& a, const QString& b) { return mpvChange(a, b); });
        for (const QString& bicim : {QStringLiteral("ts"), QStringLiteral("m3u8")}) {
            const QString u1 = taban + QStringLiteral("/live/demo/demo/1.") + bicim;
            const QString u2 = taban + QStringLiteral("/live/demo/demo/2.") + bicim;
            // Records are cleared per format, so the medians do not mix MPEG-TS and HLS runs.
            for (Durum& d : durumlar)
                d.olcumler.clear();
            // Runs are the outer loop, so each run measures every case once in turn.
            for (int i = 0; i < runs; ++i)
                for (Durum& d : durumlar)
                    d.olcumler.push_back(d.olc(u1, u2));
            // Median of one field, chosen by member pointer, over every run of a case, for either
            // the first open or the change.
            const auto orta = [](const Durum& d, bool degis, double Olcum::*alan) {
                std::vector<double> v;
                for (const Degisim& o : d.olcumler)
                    v.push_back((degis ? o.degis : o.ilk).*alan);
                return median(v);
            };
            // Non-positive values print as "-", so failed or missing medians show as a dash;
            // 123.456 prints as "123.5".
            const auto ms = [](double v) { return v > 0 ? QByteArray::number(v, 'f', 1) : QByteArray("-"); };
            const char* ad = bicim == QLatin1String("ts") ? "live MPEG-TS" : "live HLS";
            for (const bool degis : {false, true}) {
                printf(
                    "channel change, %s, %s, median of %d runs, ms from open/loadfile to the engine's events "
                    "and to the first new picture swapped on screen:\n",
                    ad, degis ? "change on a playing player" : "first channel on a new player", runs);
                printf("  %-36s %11s %11s %11s %11s\n", "", "start-file", "file-loaded", "restart",
                       "picture");
                for (const Durum& d : durumlar)
                    printf("  %-36s %11s %11s %11s %11s\n", d.ad,
                           ms(orta(d, degis, &Olcum::basladi)).constData(),
                           ms(orta(d, degis, &Olcum::yuklendi)).constData(),
                           ms(orta(d, degis, &Olcum::oynadi)).constData(),
                           ms(orta(d, degis, &Olcum::resim)).constData());
                if (mpvVar) {
                    // m is mpv's restart, b our restart in the first case and r our drawn picture.
                    // For example, b = 420 and m = 400 give 1.05; a missing value prints 0.00.
                    const double m = orta(durumlar.back(), degis, &Olcum::oynadi);
                    const double b = orta(durumlar.front(), degis, &Olcum::oynadi);
                    const double r = orta(durumlar.front(), degis, &Olcum::resim);
                    printf(
                        "  ours / mpv restart (target <= 1.05): %.2f x; our picture / mpv restart: %.2f x\n",
                        m > 0 && b > 0 ? b / m : 0.0, m > 0 && r > 0 ? r / m : 0.0);
                } else {
                    printf("  (mpv not installed: bench/setup.sh; peer skipped)\n");
                }
            }
        }
        saglayici.terminate();
        saglayici.waitForFinished(5000);
    }

    printf("UI-thread CPU per second of playback:\n");
    // Each call opens its own player and samples 8 s of playback.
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
        // Release is timed alone on the UI thread, then the window close separately; the player
        // object itself is destroyed at the end of the block.
        p.release();
        const double releaseMs = t.nsecsElapsed() / 1e6;
        t.restart();
        w.reset();
        printf("UI thread: release %.2f ms, then closing the window (scene graph + render context) %.2f ms\n",
               releaseMs, t.nsecsElapsed() / 1e6);
    }
    (void)QTest::qWaitFor([] { return liveMpvRenderContexts() == 0; }, 10000);
    const bool down = waitForMpvTeardown(10000);
    // Gives exiting threads 200 ms to leave /proc/self/task before the final count.
    QTest::qWait(200);
    printf("after release: threads %d (before %d), render contexts %d, cores %d, teardown finished %s\n",
           threadCount(), threadsBefore, liveMpvRenderContexts(), liveMpvCores(), down ? "yes" : "no");
    return 0;
}
