// The UI thread's heartbeat for tests (CORVALIS_HEARTBEAT): how late a 20 ms timer fires on the UI thread.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>

class QQuickWindow;

namespace corvalis {

// Each stall over 100 ms is printed when it ends, the longest lateness of every 5 s window when the window
// closes (so a test can take the longest of its own phase), the longest one at exit.
//
// In the threaded render loop the UI thread is blocked while the render thread syncs each frame's scene: it
// first waits for the render thread to finish the frame before, and when a window is exposed it also waits
// for the new frame to be drawn. Under a software renderer a frame may take hundreds of milliseconds while
// the renderer compiles the shaders of a new kind of item. Those waits are counted apart ("render_wait"), so
// the figures tell the UI thread's own work ("own") from the renderer's. The sync itself (the scene's items
// handing their changes to the scene graph, new glyphs rasterised) is work for the interface and stays in
// "own"; it is also shown alone ("sync"). "cpu" is the CPU time the UI thread used between two beats: on a
// machine whose cores are all busy, the thread also waits to be scheduled, which "own" counts and "cpu" does
// not.
//
// CORVALIS_HEARTBEAT=stacks also prints, every 40 ms of a stall over 60 ms, the stacks of the UI thread and
// of the render thread, to tell what a stall was spent in.
class Heartbeat : public QObject {
public:
    Heartbeat(QQuickWindow* window, bool stacks);
    ~Heartbeat();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The longest of each figure over a stretch of beats (the whole run, or one window).
    struct Peaks {
        qint64 late = 0;
        qint64 own = 0;
        qint64 cpu = 0;
        void take(qint64 l, qint64 o, qint64 c) {
            late = std::max(late, l);
            own = std::max(own, o);
            cpu = std::max(cpu, c);
        }
    };
    void beat();
    void resumed();
    void startSampler();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastBeatNs = 0;
    // Nanoseconds on m_clock; -1 when unset. Written by one thread while the other is blocked.
    std::atomic<qint64> m_syncAskedNs{-1};
    std::atomic<qint64> m_syncStartNs{-1};
    std::atomic<qint64> m_syncEndNs{-1};
    qint64 m_renderWaitNs = 0;
    qint64 m_syncNs = 0;
    std::atomic<qint64> m_beatAtMs{0};
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
    qint64 m_beats = 0;
    Peaks m_run;
    Peaks m_window;
    qint64 m_windowStart = 0;
    qint64 m_longestSync = 0;
    qint64 m_lastCpuNs = 0;
    int m_stalls = 0;
    int m_ownStalls = 0;
};

} // namespace corvalis
