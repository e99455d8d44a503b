#include "heartbeat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvalis {
namespace {

constexpr int kIntervalMs = 20;
constexpr qint64 kStallMs = 100;
constexpr qint64 kWindowMs = 5000;

std::atomic<bool> g_stackPrinted{false};

void printStack(int) {
    void* frames[48];
    const int n = backtrace(frames, 48);
    char head[64] = "corvalis-heartbeat: stack of ";
    pthread_getname_np(pthread_self(), head + std::strlen(head), 16);
    std::strcat(head, "\n");
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, head, std::strlen(head));
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    g_stackPrinted = true;
}

// Signals one thread to print its stack and waits until it has, so that two stacks never interleave.
void sampleThread(pid_t tid) {
    g_stackPrinted = false;
    if (::syscall(SYS_tgkill, ::getpid(), tid, SIGPROF) != 0) return;
    for (int i = 0; i < 100 && !g_stackPrinted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The calling thread's CPU time: it grows only while the thread runs, not while it waits or other threads and
// processes have the CPU.
qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

Heartbeat::Heartbeat(QQuickWindow* window, bool stacks) {
    m_clock.start();
    m_lastBeatNs = m_clock.nsecsElapsed();
    m_lastCpuNs = threadCpuNs();
    // afterAnimating is the UI thread's last step before it asks the render thread to sync the next frame and
    // blocks; the render thread's sync runs from beforeSynchronizing to afterSynchronizing; the UI thread's
    // next event is its first step after the block.
    QObject::connect(
        window, &QQuickWindow::afterAnimating, window, [this] { m_syncAskedNs = m_clock.nsecsElapsed(); },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [this] { m_syncStartNs = m_clock.nsecsElapsed(); }, Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window, [this] { m_syncEndNs = m_clock.nsecsElapsed(); },
        Qt::DirectConnection);
    QCoreApplication::instance()->installEventFilter(this);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { beat(); });
    m_timer.start(kIntervalMs);
    if (stacks) startSampler();
}

bool Heartbeat::eventFilter(QObject*, QEvent*) {
    if (m_syncAskedNs.load(std::memory_order_relaxed) >= 0) resumed();
    return false;
}

// The UI thread's first event after it asked for a sync: it has been blocked since it asked.
void Heartbeat::resumed() {
    const qint64 asked = m_syncAskedNs.exchange(-1);
    const qint64 start = m_syncStartNs.exchange(-1);
    const qint64 end = m_syncEndNs.exchange(-1);
    if (asked < 0 || start < asked || end < start) return; // not a sync of this window's loop
    const qint64 now = m_clock.nsecsElapsed();
    m_renderWaitNs += (start - asked) + (now - end);
    m_syncNs += end - start;
}

Heartbeat::~Heartbeat() {
    if (m_sampler.joinable()) {
        m_stop = true;
        m_sampler.join();
    }
    std::fprintf(stderr,
                 "corvalis-heartbeat: beats=%lld longest_ms=%lld stalls_over_100ms=%d longest_own_ms=%lld "
                 "own_stalls_over_100ms=%d longest_sync_ms=%lld longest_cpu_ms=%lld\n",
                 m_beats, m_run.late, m_stalls, m_run.own, m_ownStalls, m_longestSync, m_run.cpu);
}

void Heartbeat::beat() {
    const qint64 nowNs = m_clock.nsecsElapsed();
    const qint64 cpuNs = threadCpuNs();
    const qint64 cpu = (cpuNs - m_lastCpuNs) / 1000000;
    m_lastCpuNs = cpuNs;
    const qint64 late = (nowNs - m_lastBeatNs) / 1000000 - kIntervalMs;
    m_lastBeatNs = nowNs;
    m_beatAtMs = nowNs / 1000000;
    if (m_syncAskedNs >= 0) resumed();
    const qint64 waited = m_renderWaitNs / 1000000;
    const qint64 sync = m_syncNs / 1000000;
    m_renderWaitNs = 0;
    m_syncNs = 0;
    const qint64 own = std::max<qint64>(0, late - waited);
    m_longestSync = std::max(m_longestSync, sync);
    ++m_beats;
    m_run.take(late, own, cpu);
    m_window.take(late, own, cpu);
    // Wall-clock time, so that a test can tell which of its phases a line fell in.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_windowStart == 0) m_windowStart = now;
    if (now - m_windowStart >= kWindowMs) {
        std::fprintf(stderr,
                     "corvalis-heartbeat: window_start_ms=%lld window_end_ms=%lld longest_ms=%lld "
                     "longest_own_ms=%lld longest_cpu_ms=%lld\n",
                     m_windowStart, now, m_window.late, m_window.own, m_window.cpu);
        m_windowStart = now;
        m_window = {};
    }
    if (late > kStallMs) {
        ++m_stalls;
        if (own > kStallMs) ++m_ownStalls;
        std::fprintf(stderr,
                     "corvalis-heartbeat: stall_ms=%lld ended_at_ms=%lld render_wait_ms=%lld own_ms=%lld "
                     "sync_ms=%lld cpu_ms=%lld\n",
                     late, now, waited, own, sync, cpu);
    }
}

void Heartbeat::startSampler() {
    struct sigaction action = {};
    action.sa_handler = printStack;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPROF, &action, nullptr);
    void* warm[1];
    backtrace(warm, 1); // loads the unwinder here rather than inside the handler
    const pid_t ui = static_cast<pid_t>(::syscall(SYS_gettid));
    m_sampler = std::thread([this, ui] {
        qint64 lastSample = 0;
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const qint64 now = m_clock.elapsed();
            if (now - m_beatAtMs < kIntervalMs + 60 || now - lastSample < 40) continue;
            lastSample = now;
            sampleThread(ui);
            // The render thread, whose frames the UI thread waits for.
            const QDir tasks(QStringLiteral("/proc/self/task"));
            for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
                if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("QSGRenderThread"))
                    sampleThread(tid.toInt());
            }
        }
    });
}

} // namespace corvalis
