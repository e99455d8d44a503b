// Seek to first new frame on a range-served movie: our player and video surface beside the mpv program, same
// file, same seek targets. Prints figures; never fails on speed.
// Usage: bench_oynatici [runs]  (needs an X display; bench/setup.sh installs the mpv program).
#include "demoserver.h"
#include "mpvplayer.h"
#include "videosurface.h"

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
#include <clocale>
#include <cstdio>

using namespace corvalis;

namespace {
// Length of the served movie in seconds; the same value goes to the demo provider and bounds the
// seek targets.
constexpr int kFilmSaniye = 300;
constexpr qint64 kOnbellek = 64LL * 1024 * 1024; // the player's cache with the default buffer setting
// Sent as the User-Agent header by both our player and the mpv program, so that both make their
// requests with the same header.
const char* kAjan = "Corvalis.Mac.1.8.0";

// Upper middle element for an even count; -1 for no samples, though yaz prints "no figure" before
// it gets here.
double ortanca(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Seek targets spread over the file, forwards and backwards, none twice.
std::vector<double> hedefler(int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i)
        out.push_back(20 + (i * 97) % (kFilmSaniye - 40) + 0.5);
    return out;
}

// Ours: MpvPlayer drawn by VideoYuzeyi, paused; from seek() to the first frame the surface draws.
std::vector<double> bizim(QQmlEngine& motor, const QString& adres, const std::vector<double>& hedef) {
    PlayerConfig c;
    c.cacheBytes = kOnbellek;
    MpvPlayer p(c, nullptr);
    QQmlComponent bilesen(&motor);
    bilesen.setData("import QtQuick\nimport QtQuick.Window\nimport Corvalis.Video\n"
                    "Window { width: 1280; height: 720; visible: true; color: \"black\"\n"
                    "  VideoYuzeyi { objectName: \"yuzey\"; anchors.fill: parent } }",
                    QUrl());
    std::unique_ptr<QQuickWindow> w(qobject_cast<QQuickWindow*>(bilesen.create()));
    if (!w) return {};
    // The surface is handed the player only after the window exists, through its QML property.
    QQmlProperty::write(w->findChild<QObject*>(QStringLiteral("yuzey")), QStringLiteral("player"),
                        QVariant::fromValue<Player*>(&p));
    (void)QTest::qWaitForWindowExposed(w.get());
    // The surface's renderer counts drawn frames; every timing below is read from that count.
    auto* cizici = w->findChild<VideoCizici*>();
    auto acilis = p.open(adres, {{QStringLiteral("User-Agent"), QString::fromLatin1(kAjan)}});
    // A drawn frame and a known duration mean the file is open and showing; after 30 s the run
    // gives no figures.
    if (!QTest::qWaitFor([&] { return cizici->cizilenKareler() > 0 && p.duration() > 0; }, 30000)) return {};
    p.pause();
    if (!QTest::qWaitFor([&] { return !p.playing(); }, 10000)) return {};
    // Seeks start from a paused player that has had time to settle, not from one still drawing its
    // opening frames.
    QTest::qWait(500);
    std::vector<double> sureler;
    for (double h : hedef) {
        // Baseline taken just before the seek, so the first increase is the first frame drawn
        // after it.
        const int once = cizici->cizilenKareler();
        QElapsedTimer t;
        t.start();
        p.seek(h);
        // A seek with no new frame within 20 s is dropped, so fewer samples than targets can come
        // back; yaz prints the real count.
        if (!QTest::qWaitFor([&] { return cizici->cizilenKareler() > once; }, 20000)) continue;
        sureler.push_back(t.nsecsElapsed() / 1e6);
        QTest::qWait(300);
    }
    // Released while the window and surface still exist.
    p.release();
    return sureler;
}

// The mpv program with the same cache and seek options, paused, driven through its JSON IPC: from the seek
// command to its playback-restart event (the first frame after the seek is shown).
class MpvProgrami {
public:
    // Starts paused with forward and back demuxer caches equal to our cache and exact seeks, so
    // both players seek under the same buffer limits.
    bool baslat(const QString& adres, const QString& soket) {
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QStringLiteral("mpv"),
                  {QStringLiteral("--no-config"), QStringLiteral("--pause"),
                   QStringLiteral("--keep-open=yes"), QStringLiteral("--ao=null"), QStringLiteral("--osc=no"),
                   QStringLiteral("--really-quiet"), QStringLiteral("--geometry=1280x720"),
                   QStringLiteral("--cache=yes"), QStringLiteral("--demuxer-max-bytes=%1").arg(kOnbellek),
                   QStringLiteral("--demuxer-max-back-bytes=%1").arg(kOnbellek),
                   QStringLiteral("--hr-seek=yes"), QStringLiteral("--hr-seek-framedrop=no"),
                   QStringLiteral("--http-header-fields=User-Agent: %1").arg(QString::fromLatin1(kAjan)),
                   QStringLiteral("--input-ipc-server=") + soket, adres});
        if (!m_p.waitForStarted(10000)) return false;
        // The socket appears some time after the process starts, so connecting is retried until it
        // answers or 20 s pass.
        if (!QTest::qWaitFor(
                [&] {
                    m_s.connectToServer(soket);
                    return m_s.waitForConnected(100);
                },
                20000))
            return false;
        komut({"observe_property", 1, "duration"});
        // The first playback-restart means the paused file's first frame is up; olay is polled
        // with no wait and qWaitFor repeats it.
        return QTest::qWaitFor([&] { return olay(QStringLiteral("playback-restart"), 0); }, 30000);
    }
    ~MpvProgrami() {
        // Asks mpv to quit, kills it after 3 s, then waits again so the killed process is
        // collected.
        if (m_s.state() == QLocalSocket::ConnectedState) komut({"quit"});
        if (!m_p.waitForFinished(3000)) m_p.kill();
        m_p.waitForFinished(2000);
    }
    void komut(const QJsonArray& args) {
        m_s.write(QJsonDocument(QJsonObject{{"command", args}}).toJson(QJsonDocument::Compact) + '\n');
        m_s.flush();
    }
    // Reads what arrived; true when the named event came.
    bool olay(const QString& ad, int bekleMs) {
        // Lines that are not the named event, including command replies, are read and dropped; a
        // half-arrived line stays buffered until canReadLine sees it complete.
        m_s.waitForReadyRead(bekleMs);
        while (m_s.canReadLine()) {
            const QJsonObject o = QJsonDocument::fromJson(m_s.readLine()).object();
            if (o.value(QStringLiteral("event")).toString() == ad) return true;
        }
        return false;
    }
    std::vector<double> olc(const std::vector<double>& hedef) {
        std::vector<double> sureler;
        QTest::qWait(500);
        // Anything still queued is drained first, so an earlier playback-restart is not taken for
        // this seek's.
        while (m_s.bytesAvailable() > 0)
            m_s.readAll();
        for (double h : hedef) {
            QElapsedTimer t;
            t.start();
            // absolute+exact matches the --hr-seek=yes setting, like our seek to an exact time.
            komut({"seek", h, "absolute+exact"});
            bool geldi = false;
            while (!geldi && t.elapsed() < 20000)
                geldi = olay(QStringLiteral("playback-restart"), 5);
            if (geldi) sureler.push_back(t.nsecsElapsed() / 1e6);
            QTest::qWait(300);
            while (m_s.bytesAvailable() > 0)
                m_s.readAll();
        }
        return sureler;
    }

private:
    QProcess m_p;
    QLocalSocket m_s;
};

void yaz(const char* ad, const std::vector<double>& v) {
    if (v.empty()) {
        std::printf("  %-34s no figure\n", ad);
        return;
    }
    std::printf("  %-34s median %7.1f ms  (n=%zu, min %.1f, max %.1f)\n", ad, ortanca(v), v.size(),
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // libmpv refuses to create a player unless numeric formatting uses the C locale.
    std::setlocale(LC_NUMERIC, "C");
    qputenv("CORVALIS_MPV_AO", "null");
    // At least 5 seeks; the default is 7, and a non-numeric argument gives 0 and so 5.
    const int n = std::max(5, argc > 1 ? std::atoi(argv[1]) : 7);

    DemoServer sunucu;
    if (!sunucu.start({QStringLiteral("--movie-seconds"), QString::number(kFilmSaniye)})) {
        std::fprintf(stderr, "demo provider did not start\n");
        return 1;
    }
    const QString adres = QStringLiteral("%1/movie/demo/demo/1000001.mkv").arg(sunucu.base());
    // The whole file is fetched once with a 300 s limit; anything but status 200 ends the run.
    if (sunucu.get(QUrl(adres), {}, 300000).status != 200) {
        std::fprintf(stderr, "movie not served\n");
        return 1;
    }
    const std::vector<double> hedef = hedefler(n);
    std::printf("seek to first new frame, paused, %d s H.264 movie over HTTP with range requests, %d seeks\n",
                kFilmSaniye, n);

    QQmlEngine motor;
    motor.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Ours runs first and its player is released before the mpv program is started.
    yaz("ours (MpvPlayer + VideoYuzeyi)", bizim(motor, adres, hedef));

    // Without the mpv program only our figure is printed and the exit status stays 0.
    if (QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty()) {
        std::printf("  %-34s skipped: the mpv program is missing (run bench/setup.sh)\n", "mpv");
        return 0;
    }
    QTemporaryDir dizin;
    MpvProgrami mpv;
    if (!mpv.baslat(adres, dizin.filePath(QStringLiteral("mpv.sock")))) {
        std::printf("  %-34s skipped: mpv did not start playing\n", "mpv");
        return 0;
    }
    yaz("mpv program (playback-restart)", mpv.olc(hedef));
    return 0;
}
