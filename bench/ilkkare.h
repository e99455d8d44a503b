#pragma once
// The first frame of a newly opened stream, for the channel-change benchmarks. The engine's own events
// (a file started, was opened, its playback began) are read by a client of the same core on a thread of its
// own, so no UI-thread delay is counted; the surface's first new picture (not a redraw of the old one) is
// stamped on the render thread when it is swapped. All times are steady-clock nanoseconds.

#include "videosurface.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <mpv/client.h>
#include <mutex>
#include <thread>
#include <vector>

namespace corvalis::bench {

inline qint64 simdiNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One open, in ms from open() or loadfile: the old file stopped and the new one started (start-file), the
// new one opened and probed (file-loaded), its playback began (playback-restart), and its first new picture
// was swapped on screen; -1 for what was not seen.
struct Olcum {
    double acildi = -1; // the player's open() was called (bench_canli: after the screen's own work)
    double basladi = -1;
    double yuklendi = -1;
    double oynadi = -1;
    double resim = -1;
};

// Runs the event loop until `kosul` holds or `ms` pass, checking every millisecond. Unlike QTest::qWaitFor
// it never sleeps the UI thread, which would hold back the scene graph's next frame.
template <typename F> bool bekle(F kosul, int ms) {
    if (kosul()) return true;
    QEventLoop dongu;
    QTimer yokla, son;
    QObject::connect(&yokla, &QTimer::timeout, &dongu, [&] {
        if (kosul()) dongu.exit(0);
    });
    QObject::connect(&son, &QTimer::timeout, &dongu, [&] { dongu.exit(1); });
    yokla.setTimerType(Qt::PreciseTimer);
    yokla.start(1);
    son.setSingleShot(true);
    son.start(ms);
    return dongu.exec() == 0;
}

// Must go before the player that owns the core: the core's shutdown waits for every client of it.
class MotorGozcusu {
public:
    explicit MotorGozcusu(mpv_handle* core) : m_h(core ? mpv_create_client(core, "bench") : nullptr) {
        if (m_h) m_is = std::thread([this] { dinle(); });
    }
    ~MotorGozcusu() {
        if (!m_h) return;
        m_bitti = true;
        mpv_wakeup(m_h);
        m_is.join();
        mpv_destroy(m_h);
    }
    MotorGozcusu(const MotorGozcusu&) = delete;
    MotorGozcusu& operator=(const MotorGozcusu&) = delete;

    bool gecerli() const { return m_h != nullptr; }
    // The latest file's start, its opening done and its first playback start; -1 until they happen.
    qint64 basladi() const { return m_basladi; }
    qint64 oynadi() const { return m_oynadi; }
    qint64 yuklendi() const { return m_yuklendi; }

private:
    void dinle() {
        while (!m_bitti) {
            mpv_event* e = mpv_wait_event(m_h, -1);
            if (e->event_id == MPV_EVENT_START_FILE) {
                m_oynadi = -1;
                m_yuklendi = -1;
                m_basladi = simdiNs();
            } else if (e->event_id == MPV_EVENT_PLAYBACK_RESTART && m_basladi >= 0 && m_oynadi < 0) {
                m_oynadi = simdiNs();
            } else if (e->event_id == MPV_EVENT_FILE_LOADED && m_basladi >= 0 && m_yuklendi < 0) {
                m_yuklendi = simdiNs();
            } else if (e->event_id == MPV_EVENT_SHUTDOWN) {
                break;
            }
        }
    }

    mpv_handle* m_h;
    std::thread m_is;
    std::atomic<bool> m_bitti{false};
    std::atomic<qint64> m_basladi{-1};
    std::atomic<qint64> m_oynadi{-1};
    std::atomic<qint64> m_yuklendi{-1};
};

// Swap times of the frames that brought a new picture to the surface.
class ResimGozcusu {
public:
    ResimGozcusu(QQuickWindow* w, VideoCizici* c) : m_son(c->yeniResimler()) {
        m_baglanti = QObject::connect(
            w, &QQuickWindow::frameSwapped, w,
            [this, c] {
                const int n = c->yeniResimler();
                if (n == m_son) return;
                m_son = n;
                std::lock_guard kilit(m_kilit);
                m_zamanlar.push_back(simdiNs());
            },
            Qt::DirectConnection);
    }
    ~ResimGozcusu() { QObject::disconnect(m_baglanti); }
    ResimGozcusu(const ResimGozcusu&) = delete;
    ResimGozcusu& operator=(const ResimGozcusu&) = delete;

    // The first new picture swapped at or after `t`, or -1.
    qint64 ilk(qint64 t) const {
        std::lock_guard kilit(m_kilit);
        for (qint64 z : m_zamanlar)
            if (z >= t) return z;
        return -1;
    }

private:
    QMetaObject::Connection m_baglanti;
    int m_son; // render thread only, after construction
    mutable std::mutex m_kilit;
    std::vector<qint64> m_zamanlar;
};

// Opens with `ac` (which starts the open) and waits for the new file's playback and, with `resim`, its first
// new picture; times in ms from the call.
template <typename F>
Olcum olc(const MotorGozcusu& motor, const ResimGozcusu* resim, F ac, Player* oynatici = nullptr,
          int ms = 20000) {
    // open() turns buffering on at once: the moment the player was asked.
    qint64 acildi = -1;
    QMetaObject::Connection bag;
    if (oynatici)
        bag = QObject::connect(oynatici, &Player::bufferingChanged, [&acildi](bool b) {
            if (b && acildi < 0) acildi = simdiNs();
        });
    const qint64 t0 = simdiNs();
    ac();
    // The new file's first picture cannot come before the file is open: a frame the engine hands over while
    // the old file is being stopped is not counted.
    const auto hazir = [&] {
        const qint64 y = motor.yuklendi();
        return motor.basladi() >= t0 && y >= 0 && motor.oynadi() >= 0 && (!resim || resim->ilk(y) >= 0);
    };
    const bool tamam = bekle(hazir, ms);
    QObject::disconnect(bag);
    if (!tamam) return {};
    const auto fark = [t0](qint64 t) { return t >= 0 ? (t - t0) / 1e6 : -1.0; };
    Olcum o;
    o.acildi = fark(acildi);
    o.basladi = fark(motor.basladi());
    o.yuklendi = fark(motor.yuklendi());
    o.oynadi = fark(motor.oynadi());
    if (resim) o.resim = fark(resim->ilk(motor.yuklendi()));
    return o;
}

// The mpv program, idle with its window open, driven over its IPC socket: the peer of a channel change.
class MpvProgrami {
public:
    // `ek`: further command-line options, e.g. ours, to see what they cost the program itself.
    explicit MpvProgrami(const QString& ajan = {}, const QStringList& ek = {}) {
        const QString soket = m_dizin.filePath(QStringLiteral("mpv.sock"));
        QStringList secenekler{
            QStringLiteral("--no-config"),         QStringLiteral("--idle=yes"),
            QStringLiteral("--force-window=yes"),  QStringLiteral("--ao=null"),
            QStringLiteral("--geometry=1280x720"), QStringLiteral("--input-ipc-server=") + soket};
        if (!ajan.isEmpty()) secenekler << QStringLiteral("--user-agent=") + ajan;
        secenekler << ek;
        m_mpv.start(QStringLiteral("mpv"), secenekler);
        if (!m_mpv.waitForStarted(5000)) return;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            m_soket.connectToServer(soket);
            if (m_soket.waitForConnected(200)) break;
            QThread::msleep(50);
        }
        if (m_soket.state() != QLocalSocket::ConnectedState) return;
        QThread::msleep(1000); // the window is up and idle
        m_hazir = true;
    }
    ~MpvProgrami() {
        if (m_soket.state() == QLocalSocket::ConnectedState) {
            m_soket.write("{\"command\":[\"quit\"]}\n");
            m_soket.flush();
        }
        if (m_mpv.state() != QProcess::NotRunning && !m_mpv.waitForFinished(3000)) m_mpv.kill();
    }
    bool hazir() const { return m_hazir; }

    // loadfile -> start-file, file-loaded, playback-restart.
    Olcum ac(const QString& url) {
        Olcum o;
        if (!m_hazir) return o;
        m_soket.readAll();
        const QByteArray komut = QJsonDocument(QJsonObject{{QStringLiteral("command"),
                                                            QJsonArray{QStringLiteral("loadfile"), url}}})
                                     .toJson(QJsonDocument::Compact) +
                                 '\n';
        QElapsedTimer t;
        t.start();
        m_soket.write(komut);
        m_soket.flush();
        while (t.elapsed() < 20000) {
            if (!m_soket.canReadLine() && !m_soket.waitForReadyRead(100)) continue;
            while (m_soket.canReadLine()) {
                const QString olay = QJsonDocument::fromJson(m_soket.readLine())
                                         .object()
                                         .value(QStringLiteral("event"))
                                         .toString();
                const double ms = t.nsecsElapsed() / 1e6;
                if (olay == QLatin1String("start-file")) {
                    o = Olcum{};
                    o.basladi = ms;
                } else if (olay == QLatin1String("file-loaded") && o.basladi >= 0 && o.yuklendi < 0) {
                    o.yuklendi = ms;
                } else if (olay == QLatin1String("playback-restart") && o.basladi >= 0) {
                    o.oynadi = ms;
                    return o;
                }
            }
        }
        return {};
    }

private:
    QTemporaryDir m_dizin;
    QProcess m_mpv;
    QLocalSocket m_soket;
    bool m_hazir = false;
};

} // namespace corvalis::bench
