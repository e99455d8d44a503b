/*
 * A simulated clock and its timers share private state as friends. Each timer reads the clock's
 * elapsed time and sequence counter when started, and the clock reads each timer's due time,
 * interval and sequence when advancing.
 */
#pragma once

#include "clock.h"

#include <QList>
#include <QPointer>

namespace corvalis {

// A clock that only moves when a test says so. advance() fires due timers in order of their due time.
class ManualClock : public Clock {
    Q_OBJECT
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 12, 16), QTime(20, 0)),
                         QObject* parent = nullptr);
    QDateTime now() const override;
    qint64 elapsedMs() const override { return m_elapsed; }
    std::unique_ptr<Timer> createTimer(QObject* parent = nullptr) override;

    void advance(qint64 ms);
    void setNow(const QDateTime& now);
    int activeTimers() const;

private:
    friend class ManualTimer;
    // Simulated milliseconds since construction; only advance() moves it.
    qint64 m_elapsed = 0;
    QDateTime m_start;
    // Shared counter that orders timers falling due at the same millisecond.
    quint64 m_sequence = 0;
    QList<QPointer<class ManualTimer>> m_timers;
};

class ManualTimer : public Timer {
    Q_OBJECT
public:
    ManualTimer(ManualClock* clock, QObject* parent);
    ~ManualTimer() override;
    void start(int intervalMs) override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

private:
    friend class ManualClock;
    ManualClock* m_clock;
    bool m_active = false;
    qint64 m_due = 0;
    int m_interval = 0;
    quint64 m_sequence = 0;
};

} // namespace corvalis
