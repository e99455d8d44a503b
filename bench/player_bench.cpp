// Prints figures; never fails on speed. Usage: bench_player [runs]  (needs an X display; ao=null).
#include "medya.h"
#include "mpvplayer.h"
#include "videosurface.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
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
