/*
 * Supplies the real-time Clock: a process-wide monotonic counter, QTimer-backed timers, and the
 * Clock helpers singleShot and delay, which build on whatever timer createTimer returns. Each
 * SystemClock notes the counter's reading when it is built, so its elapsedMs counts from its own
 * creation.
 */
#include "clock.h"

#include "awaitsignal.h"

#include <QElapsedTimer>
#include <QTimer>

namespace corvalis {

namespace {

QElapsedTimer& monotonic() {
    // Started on first use and shared by every SystemClock in the process.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

class SystemTimer : public Timer {
public:
    explicit SystemTimer(QObject* parent) : Timer(parent) {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
    }
    void start(int intervalMs) override {
        m_timer.setSingleShot(m_singleShot);
        // A negative interval is clamped to 0 instead of being passed to QTimer.
        m_timer.start(std::max(0, intervalMs));
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

QPointer<Timer> Clock::singleShot(int ms, QObject* context, std::function<void()> fn) {
    Timer* timer = createTimer(this).release();
    timer->setSingleShot(true);
    QPointer<QObject> guard(context);
    // The timer deletes itself once it fires; the guard is checked at firing time, so fn is
    // skipped if context died in the meantime.
    connect(timer, &Timer::timeout, this, [timer, guard, fn = std::move(fn)] {
        timer->deleteLater();
        if (guard) fn();
    });
    // If context goes first, the timer is deleted before it fires, and the returned QPointer
    // becomes null.
    if (context) connect(context, &QObject::destroyed, timer, &QObject::deleteLater);
    timer->start(ms);
    return timer;
}

QCoro::Task<> Clock::delay(int ms) {
    // Not owned by the frame: the coroutine resumes inside the timer's own emission.
    Timer* timer = createTimer().release();
    timer->setSingleShot(true);
    timer->start(ms);
    co_await untilSignal(timer, &Timer::timeout);
    // deleteLater rather than delete: this line runs inside the timer's own timeout emission.
    timer->deleteLater();
}

SystemClock::SystemClock(QObject* parent) : Clock(parent), m_origin(monotonic().elapsed()) {}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

qint64 SystemClock::elapsedMs() const {
    return monotonic().elapsed() - m_origin;
}

std::unique_ptr<Timer> SystemClock::createTimer(QObject* parent) {
    return std::make_unique<SystemTimer>(parent);
}

} // namespace corvalis
